// Whole files through stdio, for every tool: each call moves every byte and closes the stream
// with its error checked. Each returns 0, or the errno of the step that failed (EIO where the
// library set none), so that a message can name the file and the cause.
#pragma once

#include <cstdio>
#include <string>

// Writes the whole of text to f and closes it. f may be standard output.
int putall(FILE* f, const std::string& text);

// Closes f, which has been written: an earlier failed write counts as the close's failure.
int closed(FILE* f);

// Creates or empties path and writes the whole of text to it, byte for byte.
int writeall(const char* path, const std::string& text);

// The whole of the file at path.
int readall(const char* path, std::string* text);
