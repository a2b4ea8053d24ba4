// What one call of tolvaric-package asks for: the formats it can write, its options read into
// settings (under --force after those that made the earlier package), and the time limits
// that they imply. A wrong call is said here, in the tool's one shape, and ends the run.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "cli.h"
#include "domain.h"

struct content;
struct settings;

struct file {
  std::string path, text;
  bool link = false;  // text is the target of a relative link
};

// A package format, as the usage, the checks of a call and the layout read it.
struct format {
  const char* name;       // as --format names it
  const char* client;     // the judge tool that reads it
  bool scoring;           // --subtask makes a scoring problem of it
  bool derivedlimit;      // its judge derives the limit from the slowest accepted run, unless pinned
  bool btstatement;       // the statement in bt's Input and Output environments, samples at \nextsample
  const char* checker;    // the output validator's folder
  const char* statement;  // the statement's file
  const char* untitled;   // what its client's LaTeX takes as markup in problem.yaml's name: no title holds it
  std::vector<file> (*layout)(const settings&, const content&);
};
extern const format formats[];  // the default first
extern const int nformats;

// A group of tests within a narrower domain, worth its points as a whole.
struct subtask {
  long long points = 0;
  std::string words;               // as given, for messages
  std::vector<std::string> flags;  // its own options, which follow the package's
  domain d;
};

struct settings {
  const format* fmt = &formats[0];
  uint64_t seed = 1;
  std::string seedtext = "1";
  bool force = false;
  domain d;
  std::vector<std::string> flags;  // the domain's options, as the validator takes them
  std::string dir, name;
  std::string title;  // the problem's name for people, DIR's name unless --title
  std::string timetext;  // as written into the package: given, or what slowest needs
  double timelimit = 0;
  bool timeset = false;
  double slowest = 40;  // the slowest accepted solution the limits allow, as a factor of the solver's time
  std::vector<file> hand;  // the setter's own tests: name and text
  std::vector<subtask> subtasks;  // any makes the problem a scoring one
  long long total = 0;            // their points
  std::vector<std::string> choices;  // the options that made it, as words, for --force to make it again
  std::set<std::string> unplanted;   // the plants that the setter deleted, which stay out
};

extern cli c;  // the tool's name and usage, for every message; callwords() sets the usage

// complain()'s status 2: a package that cannot be written.
int fail(const std::string& what, const std::string& why);

std::string joinwords(const std::vector<std::string>& w, const char* sep);

// The call's options, each as one word of its full name, "--name=value" or "--name", in order,
// and its DIR. Returns -1, or the status of a call that ends here (--help, a wrong call).
int callwords(int argc, char** argv, std::vector<std::string>* words, std::string* dir);

// An option's name in its word, "--name" or "--name=value".
std::string optname(const std::string& w);

// An option's word as a shell takes it back: its value quoted where it holds more than one word.
std::string shownword(const std::string& w);

// An option's word in the manifest, one line: its backslashes and line feeds escaped.
std::string escaped(const std::string& w);
std::string unescaped(const std::string& e);

// The earlier package's options joined to the call's, which replace any of the same name (all
// of its --subtask options where one is given); changes says what changed from what.
std::vector<std::string> remade(const std::vector<std::string>& was, const std::vector<std::string>& given,
                                std::vector<std::string>* changes);

// Whether an option's word, "--name" or "--name=value", names an option of the tool's.
bool isoption(const std::string& word);

// Reads the words of callwords(), or of remade(), and DIR into *s, and each --test's name and
// file into *tests. Returns -1, or the status of a call refused here, which it has said.
int readsettings(const std::vector<std::string>& words, const std::string& dir, settings* s,
                 std::vector<std::pair<std::string, std::string>>* tests);

// A hand-made test's name: FILE's name without .in, as judges name test files; false where it
// is no such name or one of the package's own tests.
bool testname(const std::string& path, std::string* name);

// The limit that an accepted solution s.slowest times slower than the solver needs, in whole
// seconds, 1 at least.
double neededlimit(const settings& s);

// The seconds on this project's machines that a slow plant must take on a test that catches
// it: past problemtools' margin (10 times the slowest accepted run) over an accepted run of
// s.slowest times the solver's time on the domain's largest tests, and past 2.5 times the
// limit, pinned or reckoned.
double plantsecs(const settings& s);

// The report's word on the time limit: what it is, and what an accepted solution of
// s.slowest times the solver's time needs.
std::string limitline(const settings& s);
