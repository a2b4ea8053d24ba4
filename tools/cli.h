// What every tool's command line shares: --help prints the usage on standard output and
// --version "NAME VERSION", each with exit status 0; a wrong call prints what is wrong and the
// usage on standard error, with status 2. Words after "--" are never the tool's own.
#pragma once

#include <string>

// Whether argv asks for --help or --version; then that is printed.
bool asked(int argc, char** argv, const char* name, const char* usage);

// A wrong call: "NAME: why" and the usage on standard error. Returns 2.
int wrongcall(const char* name, const std::string& why, const char* usage);
