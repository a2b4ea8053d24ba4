#include "cli.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#ifndef TOLVARIC_VERSION
#error "TOLVARIC_VERSION is set by the build, from the project's version"
#endif

namespace {

enum { keyhelp = 0x7ffe, keyversion };  // above every tool's own keys

}  // namespace

int nextopt(const cli& c, int argc, char** argv, const char* shorts, const option* longs, bool permute, int* status) {
  // Built without the heap, so that a call under a tight memory limit still gets its word.
  static const option common[] = {{"help", no_argument, nullptr, keyhelp}, {"version", no_argument, nullptr, keyversion}};
  static option all[64];
  size_t n = 0;
  for (const option* o = longs; o && o->name && n < 61; o++) all[n++] = *o;
  for (int i = 0; c.common && i < 2; i++) all[n++] = common[i];
  all[n] = option{nullptr, 0, nullptr, 0};
  // '+' stops at the first operand; ':' reports a missing value apart from an unknown option.
  char letters[64];
  std::snprintf(letters, sizeof letters, "%s:%s", permute ? "" : "+", shorts);
  opterr = 0;
  int k = getopt_long(argc, argv, letters, all, nullptr);
  if (k == keyhelp) return std::fputs(c.usage, stdout), *status = 0, optstop;
  if (k == keyversion) return std::printf("%s %s\n", c.tool, TOLVARIC_VERSION), *status = 0, optstop;
  if (k != '?' && k != ':') return k;
  // The option at fault, as written: a long one by its name, a short one by its letter.
  std::string word = optopt && optopt < 0x100 ? std::string("-") + (char)optopt : argv[optind - 1];
  word = word.substr(0, word.find('='));
  // A key that names a long option: the one written, or the one its abbreviation stands for,
  // where two options share the key.
  std::string full;
  for (size_t i = 0; i < n; i++)
    if (optopt >= 0x100 && all[i].val == optopt &&
        (full.empty() || (word.size() > 2 && std::strncmp(all[i].name, word.c_str() + 2, word.size() - 2) == 0)))
      full = std::string("--") + all[i].name;
  if (!full.empty()) word = full;
  int like = 0;
  for (size_t i = 0; i < n; i++) like += word.size() > 2 && std::strncmp(all[i].name, word.c_str() + 2, word.size() - 2) == 0;
  *status = wrongcall(c, k == ':'            ? word + ": needs a value"
                         : optopt >= 0x100 ? word + ": takes no value"
                         : like > 1        ? "ambiguous option " + word
                                           : "unknown option " + word);
  return optstop;
}

namespace {

// Text for a message: a control character, which a terminal would act on or hide, as \xNN.
std::string visible(const std::string& s) {
  std::string v;
  for (unsigned char ch : s) {
    char b[8];
    std::snprintf(b, sizeof b, "\\x%02x", ch);
    v += ch < ' ' || ch == 127 ? b : std::string(1, (char)ch);
  }
  return v;
}

}  // namespace

int complain(const cli& c, const std::string& what, const std::string& why, int status) {
  std::fprintf(stderr, "%s: %s: %s\n", c.tool, visible(what).c_str(), visible(why).c_str());
  return status;
}

const option* keyed(const option* longs, int key) {
  for (const option* o = longs; o->name; o++)
    if (o->val == key) return o;
  return nullptr;
}

const option* named(const option* longs, const std::string& name) {
  for (const option* o = longs; o->name; o++)
    if (name == o->name) return o;
  return nullptr;
}

std::vector<option> joined(std::initializer_list<const option*> tables) {
  std::vector<option> all;
  for (const option* t : tables)
    for (; t->name; t++) all.push_back(*t);
  all.push_back({nullptr, 0, nullptr, 0});
  return all;
}

int wrongcall(const cli& c, const std::string& why) {
  std::fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", c.tool, visible(why).c_str(), c.tool);
  return c.wrong;
}

bool wholenumber(const char* s, long long lo, long long hi, long long* v) {
  const char* d = s + (*s == '-');
  if (!*d || std::strspn(d, "0123456789") != std::strlen(d)) return false;
  errno = 0;
  long long m = std::strtoll(s, nullptr, 10);
  if (errno || m < lo || m > hi) return false;
  *v = m;
  return true;
}

bool decimal(const char* s, double lo, double hi, double* v) {
  size_t whole = std::strspn(s, "0123456789");
  const char* f = s + whole;
  if (*f == '.') f += 1 + std::strspn(f + 1, "0123456789");
  if (!whole || *f || f[-1] == '.') return false;
  *v = std::strtod(s, nullptr);
  return *v >= lo && *v <= hi;
}

std::string filelabel(const char* file) { return std::strcmp(file, "-") == 0 ? "<stdin>" : file; }

namespace {

const char* guardedtool = nullptr;  // set by guarded(); constant, so set before any static object
int guardedstatus = 2;

// Where memory runs out so early that not even the exception can be made, as under a tight
// address-space limit: said and ended here, with no allocation.
[[noreturn]] void nomemory() {
#ifdef __GLIBC__
  const char* before = program_invocation_short_name;  // before main, the program's own name
#else
  const char* before = "tolvaric";
#endif
  std::fprintf(stderr, "%s: out of memory\n", guardedtool ? guardedtool : before);
  std::_Exit(guardedstatus);
}

// Before every other static object, some of which allocate (the plants' table, the usage), so
// that memory running out even there is told.
struct earlyhandler {
  earlyhandler() { std::set_new_handler(nomemory); }
};
earlyhandler early __attribute__((init_priority(101)));

}  // namespace

int guarded(const char* tool, int status, int (*body)(int, char**), int argc, char** argv) {
  guardedtool = tool, guardedstatus = status;
  std::set_new_handler(nomemory);
  try {
    return body(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: out of memory\n", tool);
    return status;
  }
}
