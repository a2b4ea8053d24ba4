// What every tool's command line shares. Options are parsed as GNU getopt_long parses them:
// --opt=value and --opt value, -n5 and -n 5, a long option's unambiguous abbreviation, and
// "--" ends them. --help prints the usage on standard output and --version "NAME VERSION",
// each with status 0; a wrong call prints "NAME: why" and how to get help on standard error,
// as GNU's tools do.
#pragma once

#include <getopt.h>

#include <cstdio>

#include <initializer_list>
#include <string>
#include <vector>

struct cli {
  const char* tool;
  const char* usage;
  int wrong = 2;       // the status of a wrong call
  bool common = true;  // --help and --version
};

// What nextopt returns besides an option's key: the end of the options (optind then stands
// at the first operand), or a stop, with *status the status to exit with.
enum { optend = -1, optstop = -2 };

// The next option of argv, from shorts (getopt's letters, ':' after one that takes a value)
// and longs (ended by a zero entry; --help and --version are added). Its value is in optarg.
// A short option's key is its letter; a long option's is 0x100 or more.
// With permute false the options end at the first operand, as for a COMMAND and its words.
int nextopt(const cli& c, int argc, char** argv, const char* shorts, const option* longs, bool permute, int* status);

// The entry of a table ended by a zero entry whose key is key, or whose name is name; null
// where none is.
const option* keyed(const option* longs, int key);
const option* named(const option* longs, const std::string& name);

// Option tables, each ended by a zero entry, joined into one.
std::vector<option> joined(std::initializer_list<const option*> tables);

// A wrong call: "NAME: why" and "Try 'NAME --help' for more information." on standard error.
// Returns c.wrong.
int wrongcall(const cli& c, const std::string& why);

// A plain decimal whole number from lo to hi: an optional '-' and digits, nothing else.
bool wholenumber(const char* s, long long lo, long long hi, long long* v);
// A plain decimal number from lo to hi: digits with an optional fraction, such as 2 or 0.5.
bool decimal(const char* s, double lo, double hi, double* v);

// A failure in the one shape of every tool, "NAME: what: why" on standard error. Returns status.
int complain(const cli& c, const std::string& what, const std::string& why, int status);

// Runs body as the tool's main: a lack of memory anywhere in it ends the tool with "TOOL: out
// of memory" and status, as any other failure to go on is told, never with an abort. A failed
// allocation of operator new ends the process at once, also for a nothrow new.
int guarded(const char* tool, int status, int (*body)(int, char**), int argc, char** argv);

// The name of a file for a message: "<stdin>" for "-", as GCC names standard input.
std::string filelabel(const char* file);
