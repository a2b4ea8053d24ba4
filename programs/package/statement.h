// The problem's statement in LaTeX, written from the domain and the content: the task, the
// input with its bounds, the output, the subtask table, and the first sample drawn and explained.
#pragma once

#include <string>

#include "content.h"
#include "settings.h"
#include "title.h"

// The problem's statement: every bound in math mode, the rule on sums and the product only
// where it can bind, and the layout that s's format's client reads.
std::string statement(const settings& s, const content& p);
