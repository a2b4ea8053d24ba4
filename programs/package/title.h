// A problem's title: what the statement sets it in (T1's letters as they stand, Cyrillic and
// Greek from fonts that the clients' TeX holds), and what a title may be.
#pragma once

#include <string>

// Why title cannot be the problem's, as --title's message says it; "" where it can be: one line
// of UTF-8 text, not empty, without control characters (a tab is white space), of letters that
// the statement's fonts can set.
std::string titlefault(const std::string& title);

// A title as the statement sets it: ASCII escaped, what T1 holds as it stands, Cyrillic and
// Greek from their fonts by slot. False, with *bad the first character that no font of the
// clients holds, for any other.
bool titletex(const std::string& title, std::string* tex, std::string* bad);

// The declarations of the fonts that titletex's Cyrillic and Greek runs select, for the text
// before the title: neither client lets a problem add to the preamble.
const char* titlefonts();

// Text as LaTeX sets it, its special characters escaped: the title's ASCII, and every other
// text of the statement and the solution slides.
std::string latex(const std::string& text);
