// The problem's statement in LaTeX, written from the domain and the content: the task, the
// input with its bounds, the output, the subtask table, and the first sample drawn and explained.
#pragma once

#include <string>

#include "content.h"
#include "settings.h"

// The problem's statement: every bound in math mode, the rule on sums and the product only
// where it can bind, and the layout that s's format's client reads.
std::string statement(const settings& s, const content& p);

// A title as the statement sets it: ASCII escaped, what T1 holds as it stands, Cyrillic and
// Greek from their fonts by slot. False, with *bad the first character that no font of the
// clients holds, for any other.
bool titletex(const std::string& title, std::string* tex, std::string* bad);

// Text as LaTeX sets it, its special characters escaped.
std::string latex(const std::string& text);
