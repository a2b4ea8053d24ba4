// A problem's title: its fonts' tables, how the statement sets it, and what a title may be.
#include "title.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

std::string latex(const std::string& text) {
  std::string t;
  for (char ch : text) {
    if (std::strchr("#$%&_{}", ch))
      t += std::string("\\") + ch;
    else if (ch == '\\')
      t += "\\textbackslash{}";
    else if (ch == '~')
      t += "\\textasciitilde{}";
    else if (ch == '^')
      t += "\\textasciicircum{}";
    else
      t += ch;
  }
  return t;
}

namespace {

// The letters beyond T1 that the statement sets from fonts that the clients' Debian TeX holds
// as Type 1 (wncyr, Cyrillic, and cbfonts, Greek), declared in the text itself, as neither
// client lets a problem add to the preamble: each code point with its slot in the font.
const std::pair<unsigned, int> cyrillic[] = {
    {0x401, 19},  {0x402, 6},   {0x404, 5},   {0x405, 22},  {0x406, 4},   {0x408, 74},  {0x409, 1},   {0x40A, 0},
    {0x40B, 7},   {0x40F, 2},   {0x410, 65},  {0x411, 66},  {0x412, 86},  {0x413, 71},  {0x414, 68},  {0x415, 69},
    {0x416, 17},  {0x417, 90},  {0x418, 73},  {0x419, 18},  {0x41A, 75},  {0x41B, 76},  {0x41C, 77},  {0x41D, 78},
    {0x41E, 79},  {0x41F, 80},  {0x420, 82},  {0x421, 83},  {0x422, 84},  {0x423, 85},  {0x424, 70},  {0x425, 72},
    {0x426, 67},  {0x427, 81},  {0x428, 88},  {0x429, 87},  {0x42A, 95},  {0x42B, 89},  {0x42C, 94},  {0x42D, 3},
    {0x42E, 16},  {0x42F, 23},  {0x430, 97},  {0x431, 98},  {0x432, 118}, {0x433, 103}, {0x434, 100}, {0x435, 101},
    {0x436, 25},  {0x437, 122}, {0x438, 105}, {0x439, 26},  {0x43A, 107}, {0x43B, 108}, {0x43C, 109}, {0x43D, 110},
    {0x43E, 111}, {0x43F, 112}, {0x440, 114}, {0x441, 115}, {0x442, 116}, {0x443, 117}, {0x444, 102}, {0x445, 104},
    {0x446, 99},  {0x447, 113}, {0x448, 120}, {0x449, 119}, {0x44A, 127}, {0x44B, 121}, {0x44C, 126}, {0x44D, 11},
    {0x44E, 24},  {0x44F, 31},  {0x451, 27},  {0x452, 14},  {0x454, 13},  {0x455, 30},  {0x456, 12},  {0x458, 106},
    {0x459, 9},   {0x45A, 8},   {0x45B, 15},  {0x45F, 10},
};
const std::pair<unsigned, int> greek[] = {
    {0x391, 65},  {0x392, 66},  {0x393, 71},  {0x394, 68},  {0x395, 69},  {0x396, 90},  {0x397, 72},  {0x398, 74},
    {0x399, 73},  {0x39A, 75},  {0x39B, 76},  {0x39C, 77},  {0x39D, 78},  {0x39E, 88},  {0x39F, 79},  {0x3A0, 80},
    {0x3A1, 82},  {0x3A3, 83},  {0x3A4, 84},  {0x3A5, 85},  {0x3A6, 70},  {0x3A7, 81},  {0x3A8, 89},  {0x3A9, 87},
    {0x3B1, 97},  {0x3B2, 98},  {0x3B3, 103}, {0x3B4, 100}, {0x3B5, 101}, {0x3B6, 122}, {0x3B7, 104}, {0x3B8, 106},
    {0x3B9, 105}, {0x3BA, 107}, {0x3BB, 108}, {0x3BC, 109}, {0x3BD, 110}, {0x3BE, 120}, {0x3BF, 111}, {0x3C0, 112},
    {0x3C1, 114}, {0x3C2, 99},  {0x3C3, 115}, {0x3C4, 116}, {0x3C5, 117}, {0x3C6, 102}, {0x3C7, 113}, {0x3C8, 121},
    {0x3C9, 119},
};
// Greek's small vowels with a tonos: the font's ligature of the accent, slot 39, and the vowel.
const std::pair<unsigned, unsigned> tonos[] = {{0x3AC, 0x3B1}, {0x3AD, 0x3B5}, {0x3AE, 0x3B7}, {0x3AF, 0x3B9},
                                               {0x3CC, 0x3BF}, {0x3CD, 0x3C5}, {0x3CE, 0x3C9}};
// What T1 and inputenc's utf8 set as they stand, beyond ASCII.
const std::pair<unsigned, unsigned> latin[] = {
    {0xA0, 0xA1},     {0xA3, 0xA3},     {0xAB, 0xAB},     {0xAD, 0xAD},     {0xBB, 0xBB},     {0xBF, 0xD6},
    {0xD8, 0xF6},     {0xF8, 0x125},    {0x128, 0x137},   {0x139, 0x13E},   {0x141, 0x148},   {0x14A, 0x165},
    {0x168, 0x17E},   {0x1C4, 0x1D4},   {0x1E2, 0x1E3},   {0x1E6, 0x1EB},   {0x1F0, 0x1F0},   {0x1F4, 0x1F5},
    {0x218, 0x21B},   {0x232, 0x233},   {0x2010, 0x2015}, {0x2018, 0x201A}, {0x201C, 0x201E}, {0x2039, 0x203A},
};
const char fontsetup[] =
    "\\DeclareFontFamily{U}{tolvaricyr}{}\\DeclareFontShape{U}{tolvaricyr}{m}{n}{<-> wncyr10}{}%\n"
    "\\DeclareFontShape{U}{tolvaricyr}{bx}{n}{<-> wncyb10}{}\\DeclareFontShape{U}{tolvaricyr}{b}{n}{<-> wncyb10}{}%\n"
    "\\DeclareFontFamily{U}{tolvarigrk}{}\\DeclareFontShape{U}{tolvarigrk}{m}{n}{<-> grmn1000}{}%\n"
    "\\DeclareFontShape{U}{tolvarigrk}{bx}{n}{<-> grxn1000}{}\\DeclareFontShape{U}{tolvarigrk}{b}{n}{<-> grxn1000}{}%\n";

// The slot of cp in one of the tables, or -1.
int slotof(const std::pair<unsigned, int>* t, size_t n, unsigned cp) {
  for (size_t i = 0; i < n; i++)
    if (t[i].first == cp) return t[i].second;
  return -1;
}

// Whether s is well-formed UTF-8: no stray or missing continuation bytes, no overlong form, no
// surrogate, nothing past U+10FFFF.
bool utf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char b = s[i];
    int more = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    if (more < 0 || s.size() - i <= (size_t)more) return false;
    unsigned long cp = more ? b & (0x3F >> more) : b;
    for (int k = 1; k <= more; k++) {
      unsigned char n = s[i + k];
      if ((n >> 6) != 2) return false;
      cp = cp << 6 | (n & 0x3F);
    }
    static const unsigned long least[] = {0, 0x80, 0x800, 0x10000};
    if (cp < least[more] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += more + 1;
  }
  return true;
}

}  // namespace

const char* titlefonts() { return fontsetup; }

std::string titlefault(const std::string& title) {
  bool line = !title.empty() && title.find_first_of("\n\r") == std::string::npos, plain = true;
  for (unsigned char ch : title) plain &= (ch >= ' ' || ch == '\t') && ch != 127;  // a tab is white space
  if (!line) return "a title is one line of text, not empty";
  if (!plain) return "a title holds no control characters";
  if (!utf8(title)) return "a title is UTF-8 text, as problem.yaml and the statement are";
  std::string tex, bad;
  if (!titletex(title, &tex, &bad)) return bad + " is no letter that the statement's fonts can set: Latin, Cyrillic and Greek are";
  return "";
}

bool titletex(const std::string& title, std::string* tex, std::string* bad) {
  tex->clear();
  std::string run;  // the font of the letters being set: "" none, else its family
  auto to = [&](const std::string& family) {
    if (family == run) return;
    if (!run.empty()) *tex += "}";
    if (!family.empty()) *tex += "{\\fontencoding{U}\\fontfamily{" + family + "}\\selectfont ";
    run = family;
  };
  for (size_t i = 0; i < title.size();) {
    unsigned char b = title[i];
    int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    unsigned cp = len == 1 ? b : b & (0x3F >> (len - 1));
    for (int k = 1; k < len; k++) cp = cp << 6 | (title[i + k] & 0x3F);
    std::string ch = title.substr(i, len);
    i += len;
    int cy = slotof(cyrillic, std::size(cyrillic), cp), gr = slotof(greek, std::size(greek), cp);
    for (auto [accented, vowel] : tonos)
      if (cp == accented) gr = 1000 + slotof(greek, std::size(greek), vowel);
    if (cy >= 0) {
      to("tolvaricyr"), *tex += "\\char" + std::to_string(cy) + " ";
    } else if (gr >= 0) {
      to("tolvarigrk"), *tex += (gr >= 1000 ? "\\char39 \\char" + std::to_string(gr - 1000) : "\\char" + std::to_string(gr)) + " ";
    } else if (cp == ' ' || cp == '\t') {
      *tex += run.empty() ? " " : "\\ ";  // within a run a space would only end the last number
    } else {
      bool set = cp < 0x80;
      for (auto [lo, hi] : latin) set |= cp >= lo && cp <= hi;
      if (!set) {
        char u[16];
        std::snprintf(u, sizeof u, "U+%04X", cp);
        return *bad = "'" + ch + "' (" + u + ")", false;
      }
      to(""), *tex += cp < 0x80 ? latex(ch) : ch;
    }
  }
  to("");
  return true;
}
