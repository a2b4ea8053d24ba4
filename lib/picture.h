// The picture that tolvaric-show --svg draws of a prepared job and one placement of its best
// rectangle: the whole job shaded by how many points each cell holds, beside a close view of
// the rectangle where every point is drawn and the covered ones stand out. One SVG document.
#pragma once

#include <string>

#include "placement.h"
#include "points.h"

std::string picture(const points& j, const placement& p, int a, int b);
