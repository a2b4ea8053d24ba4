// The picture that tolvaric-show --svg draws of a prepared job and one placement of its best
// rectangle: the whole job shaded by how many points each cell holds, beside a close view of
// the rectangle where every point is drawn and the covered ones stand out. One SVG document.
#pragma once

#include <string>

#include "placement.h"
#include "points.h"

// A job without points is drawn as its title alone, naming sides a and b unless they are
// negative, unknown.
std::string picture(const points& j, const placement& p, int a, int b);

// The sides that the job file at path names after a count of 0, which the reader does not read,
// for the picture's title; false where the file names none.
bool emptysides(const char* path, int* a, int* b);
