// One call of tolvaric-package read into its settings: the options, recorded and new, each
// checked, the domain and its subtasks, and the time limit that the slowest solution needs.
#include "settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>

#include "title.h"
#include "testset.h"

namespace {

// The keys start at 0x100, above every character code, so none can be mistaken for the '?' or ':'
// that getopt_long returns for a fault. takeoption() compares a key with these before it offers
// the key to the domain's options, so a key shared with domainopts would hide the domain option.
enum { formatkey = 0x100, seedkey, forcekey, timekey, slowkey, testkey, titlekey, subtaskkey };

// The usage, its formats read from their rows.
std::string usage() {
  std::vector<std::string> names;
  for (int k = 0; k < nformats; k++) names.push_back(formats[k].name);
  std::string format = "  --format " + joinwords(names, "|");
  // The help text starts at column 28. "  --format legacy|2025-09" is 25 characters, so 3 blanks
  // follow; a longer list of names still gets one, so that the two never run together.
  format += std::string(format.size() < 28 ? 28 - format.size() : 1, ' ');
  return std::string("Usage: tolvaric-package [OPTIONS] [DOMAIN OPTIONS] DIR\n"
                     "Writes a problem package into DIR, whose name is the problem's short name: ") +
         formats[0].name + " for\n" + formats[0].client + " (the default), " + formats[1].name + " for " + formats[1].client +
         ". The tests are drawn from the seed, 1 by\n"
         "default, within the domain, the default one of tolvaric-val unless narrowed or widened:\n" +
         domainusage + "Options:\n" + format + "the package's format, " + formats[0].name + " by default\n"
    "  --seed S                  the seed that the tests are drawn from, 1 by default\n"
    "  --time-limit S            the time limit in seconds (2025-09: what --slowest needs unless\n"
    "                            given; legacy: .timelimit, otherwise the judge derives it)\n"
    "  --slowest F               the package holds with an accepted solution up to F times\n"
    "                            slower than the solver, 40 by default: a slow plant goes in\n"
    "                            only where a test makes it run past the limit that F needs\n"
    "  --test FILE               a test of your own, named as FILE less .in (x.in is the test x);\n"
    "                            kept by --force\n"
    "  --title TEXT              the problem's name in problem.yaml and the statement; DIR's\n"
    "                            name by default, which stays the short name\n"
    "  --subtask 'POINTS [OPTS]'\n"
    "                            a group of tests worth POINTS, within the package's domain\n"
    "                            narrowed by OPTS, the domain options; repeated, in order, one\n"
    "                            without OPTS last. Makes a legacy scoring problem whose partial\n"
    "                            solutions each score the groups that their fault spares\n"
    "  --force                   replace the package that tolvaric-package wrote in DIR before,\n"
    "                            made again from the options it recorded, each given anew\n"
    "                            replacing its own; the setter's own files and edits are kept\n";
}

// The domain's options, then the tool's own.
std::vector<option> options() {
  // getopt_long reads its table up to a row with a null name, so the all-null row must stay last
  // and a new option goes above it.
  static const option own[] = {{"format", required_argument, nullptr, formatkey},
                               {"seed", required_argument, nullptr, seedkey},
                               {"force", no_argument, nullptr, forcekey},
                               {"time-limit", required_argument, nullptr, timekey},
                               {"slowest", required_argument, nullptr, slowkey},
                               {"test", required_argument, nullptr, testkey},
                               {"title", required_argument, nullptr, titlekey},
                               {"subtask", required_argument, nullptr, subtaskkey},
                               {nullptr, 0, nullptr, 0}};
  return joined({domainopts, own});
}

// The solver's time on the domain's largest tests: solversecs at the default domain's most
// points, less as n log n where the domain holds fewer, down to about the process's own start.
double solvertime(const domain& d) {
  // At least 2 points are counted, since n * log2(n) is 0 at 1 and not a number at 0.
  const double n = std::max(d.nmax, 2), full = 65533;
  // The share of the full time is held between 0.05 and 1. With nmax 32768 it is 32768 * 15 over
  // about 1048500, near 0.47; with nmax 1000 it would be under 0.01 and is raised to 0.05. A
  // domain beyond 65533 points counts as no slower than the default one.
  return solversecs * std::min(1.0, std::max(0.05, n * std::log2(n) / (full * std::log2(full))));
}

}  // namespace

// The limit that an accepted run of s.slowest times the solver's needs on bt's rule (twice the
// slowest run), in whole seconds up, as bt's time_resolution of 1 s asks.
double neededlimit(const settings& s) { return std::max(1.0, std::ceil(2 * s.slowest * solvertime(s.d) - 1e-9)); }

namespace {

// Reads --subtask's words into a subtask of s: 0, or 1 for a wrong call and 2 for a domain that
// leaves the package's or that no file meets, with *why.
int subtaskof(const std::string& words, settings& s, std::string* why) {
  // The words are split at white space alone: quotes mean nothing here, so no value of a subtask's
  // option can hold a blank.
  std::vector<std::string> w;
  std::istringstream in(words);
  for (std::string x; in >> x;) w.push_back(x);
  subtask st;
  st.words = words;
  // The minus sign is refused apart from the range, because -0 has a value within it.
  if (w.empty() || !wholenumber(w[0].c_str(), 0, 1000000000, &st.points) || w[0][0] == '-')
    return *why = "the points are a whole number from 0 to 1000000000, then the subtask's domain options", 1;
  // A subtask without options covers the whole domain. Looking at the last one taken is enough,
  // since this test has already run for each one before it.
  if (!s.subtasks.empty() && s.subtasks.back().flags.empty())
    return *why = "follows a subtask of the whole domain, which must come last", 1;
  // getopt_long skips the first entry as the program's name. The others point into the strings of
  // w, so w must not change while argv or optarg is in use.
  std::vector<char*> argv = {const_cast<char*>("--subtask")};
  for (size_t i = 1; i < w.size(); i++) argv.push_back(&w[i][0]);
  argv.push_back(nullptr);
  domainargs args;
  // Replaying the package's options makes the subtask's own options apply on top of them. s.flags
  // holds "--nmax" and its value as two entries, so an option with an argument uses up the next
  // entry too, and substr(2) takes off the dashes for the lookup.
  for (size_t i = 0; i < s.flags.size(); i++) {  // the package's options first, each one of the domain's
    const option* o = named(domainopts, s.flags[i].substr(2));
    args.take(o->val, o->has_arg ? s.flags[++i].c_str() : nullptr, why);
  }
  // The scan of the whole call has used the same getopt globals, and setting optind to 0 makes
  // glibc start afresh. With opterr at 0 getopt prints nothing, which leaves *why as the only
  // message.
  optind = 0;
  opterr = 0;
  // The "+" stops the scan at the first word that is no option, and the ":" makes a missing value
  // come back as ':' instead of '?', so that the two faults get their own words.
  for (int k; (k = getopt_long((int)argv.size() - 1, argv.data(), "+:", domainopts, nullptr)) != -1;) {
    if (k == '?' || k == ':') {
      std::string word = argv[optind - 1];
      return *why = word.substr(0, word.find('=')) + (k == ':' ? ": needs a value" : ": is not a domain option"), 1;
    }
    // take() can accept the key as its own and still report a bad value in *why, so both are
    // tested.
    if (!args.take(k, optarg, why) || !why->empty()) return 1;
    // The flag is stored under the table's name, so an abbreviation that getopt_long accepted is
    // written out in full.
    const option* o = keyed(domainopts, k);
    st.flags.push_back(std::string("--") + o->name);
    if (o->has_arg) st.flags.push_back(optarg);
  }
  if (optind < (int)argv.size() - 1) return *why = std::string("'") + argv[optind] + "' is not an option", 1;
  if (!args.done(&st.d, why)) return 1;
  // This reads s.d, so the package's own domain must be complete before any subtask is read;
  // settled() sees to that order.
  if (!narrows(st.d, s.d, why)) return *why = "its domain leaves the package's: " + *why, 2;
  if (!meetable(st.d, why)) return 2;
  // s changes only here, after every check, so a refused subtask adds neither points nor an entry.
  s.total += st.points;
  s.subtasks.push_back(st);
  return 0;
}

}  // namespace

cli c{"tolvaric-package", ""};  // its usage made in main, where a lack of memory is told

int fail(const std::string& what, const std::string& why) { return complain(c, what, why, 2); }

std::string joinwords(const std::vector<std::string>& w, const char* sep) {
  std::string s;
  // The separator depends on what s holds so far, not on the position: with ",", the words "a" and
  // "" give "a,", while "" and "a" give just "a".
  for (const std::string& x : w) s += (s.empty() ? "" : sep) + x;
  return s;
}

std::string escaped(const std::string& w) {
  std::string e;
  // The backslash is escaped too, so that a typed backslash followed by n can be told from a line
  // feed: the first becomes two backslashes and n, the second one backslash and n.
  for (char ch : w) e += ch == '\\' ? "\\\\" : ch == '\n' ? "\\n" : std::string(1, ch);
  return e;
}
std::string unescaped(const std::string& e) {
  std::string w;
  // After a backslash, n gives a line feed and any other character stands for itself. A lone
  // backslash at the very end has nothing to escape and is kept.
  for (size_t i = 0; i < e.size(); i++) w += e[i] == '\\' && i + 1 < e.size() ? (e[++i] == 'n' ? '\n' : e[i]) : e[i];
  return w;
}

std::string shownword(const std::string& w) {
  size_t eq = w.find('=');
  if (eq == std::string::npos || w.find_first_of(" \t'\"\\$`", eq) == std::string::npos) return w;
  std::string q = w.substr(0, eq + 1) + "'";
  // Nothing can be escaped inside single quotes in a shell, so a quote in the value closes them,
  // adds an escaped quote and opens them again: --title=it's becomes --title='it'\''s'.
  for (char ch : w.substr(eq + 1)) q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return q + "'";
}

std::string optname(const std::string& w) { return w.substr(0, w.find('=')); }

bool isoption(const std::string& word) {
  std::vector<option> longs = options();
  // The prefix is tested first because substr(2) throws on a word shorter than two characters.
  return word.rfind("--", 0) == 0 && named(longs.data(), optname(word).substr(2)) != nullptr;
}

int callwords(int argc, char** argv, std::vector<std::string>* words, std::string* dir) {
  // c.usage keeps only a pointer, so the text is static and outlives this call for later messages.
  static const std::string text = usage();
  c.usage = text.c_str();
  std::vector<option> longs = options();
  for (int k, status; (k = nextopt(c, argc, argv, "", longs.data(), true, &status)) != optend;) {
    if (k == optstop) return status;
    const option* o = keyed(longs.data(), k);
    // The word is rebuilt from the table, so a value given apart or after "=" yields the same
    // "--name=value". That single shape is what optname() and remade() split at the first "=".
    words->push_back(std::string("--") + o->name + (o->has_arg ? std::string("=") + optarg : ""));
  }
  if (argc - optind != 1) return wrongcall(c, argc == optind ? "needs DIR" : "takes one DIR");
  *dir = argv[optind];
  return -1;
}

std::vector<std::string> remade(const std::vector<std::string>& was, const std::vector<std::string>& given,
                                std::vector<std::string>* changes) {
  std::set<std::string> anew;
  for (const std::string& w : given) anew.insert(optname(w));
  std::vector<std::string> words;
  std::map<std::string, std::vector<std::string>> before, after;
  // Recorded words whose name is given again go to before, the rest keep their order in words.
  // Recorded --seed=1, --subtask=30 and --subtask=70 with a new --subtask=100 give --seed=1,
  // --subtask=100, and the report shows '30', '70' before and '100' now.
  for (const std::string& w : was) (anew.count(optname(w)) ? before[optname(w)] : words).push_back(w);
  for (const std::string& w : given) words.push_back(w), after[optname(w)].push_back(w);
  auto values = [](const std::vector<std::string>& ws) {
    std::string v;
    for (const std::string& w : ws) v += (v.empty() ? "'" : ", '") + (w.find('=') == std::string::npos ? "" : w.substr(w.find('=') + 1)) + "'";
    return v;
  };
  // The lists are compared whole and in order, so an option given again with the same values is
  // not reported, while subtasks put in another order are.
  for (const auto& [name, ws] : before)
    if (ws != after[name]) changes->push_back("changed " + name + ": " + values(ws) + " before, " + values(after[name]) + " now");
  for (const auto& [name, ws] : after)  // new to the package: a flag, or a value it took by default
    if (!before.count(name) && name != "--force" && name != "--test")
      changes->push_back("added " + name + (ws[0].find('=') == std::string::npos ? "" : ": " + values(ws)));
  return words;
}

namespace {

// One option of the call, key k with its value v, into s, args, the subtasks' words and the
// setter's tests: -1 where it is taken, else the status of its wrong call.
int takeoption(int k, const char* v, settings& s, domainargs& args, std::vector<std::string>* subtasks,
               std::vector<std::pair<std::string, std::string>>* tests) {
  std::string why;
  if (k == formatkey) {
    std::vector<std::string> names;
    for (int f = 0; f < nformats; f++) names.push_back(formats[f].name);
    // The default is cleared first, so that an unknown name leaves null and is refused instead of
    // quietly keeping the earlier format.
    s.fmt = nullptr;
    for (int f = 0; f < nformats; f++)
      if (v == names[f]) s.fmt = &formats[f];
    if (!s.fmt) return wrongcall(c, std::string("--format: '") + v + "' is neither " + joinwords(names, " nor "));
  } else if (k == seedkey) {
    s.seedtext = v;
    s.seed = seedof(v);
  } else if (k == forcekey) {
    s.force = true;
  } else if (k == timekey) {
    // The range given to decimal() includes 0, so zero is refused by a test of its own.
    if (!decimal(v, 0, 3600, &s.timelimit) || s.timelimit <= 0)
      return wrongcall(c, std::string("--time-limit: '") + v + "' is not a number of seconds above 0, at most 3600");
    // The text is kept as typed, and it is the text that goes into the package: 2.50 is written as
    // 2.50. timeset stops settled() from reckoning a limit over it.
    s.timetext = v, s.timeset = true;
  } else if (k == slowkey) {
    if (!decimal(v, 1, 100000, &s.slowest))
      return wrongcall(c, std::string("--slowest: '") + v + "' is not a number from 1 to 100000");
  } else if (k == testkey) {
    std::string name;
    if (!testname(v, &name))
      return wrongcall(c, std::string("--test: '") + v + "': a test is named by its file, less .in: lowercase letters, "
                          "digits, - and _, and no name of the package's own tests");
    // The directory is no part of a test's name, so a/x.in and b/x.in would both be the test x and
    // are refused.
    for (const auto& [other, path] : *tests)
      if (other == name) return wrongcall(c, "--test: '" + path + "' and '" + v + "' are both the test " + name);
    tests->push_back({name, v});
  } else if (k == subtaskkey) {
    subtasks->push_back(v);
  } else if (k == titlekey) {
    s.title = v;
    if (std::string fault = titlefault(s.title); !fault.empty()) return wrongcall(c, "--title: " + fault);
  } else if (args.take(k, v, &why)) {
    if (!why.empty()) return wrongcall(c, why);
    const option* o = keyed(domainopts, k);
    // Name and value go in as separate entries, the shape that subtaskof() walks and that the
    // layouts hand to the validator.
    s.flags.push_back(std::string("--") + o->name);
    if (o->has_arg) s.flags.push_back(v);
  }
  return -1;
}

// DIR, and what holds once the whole call is read: the seed, the title against the format, the
// time limit, the domain and the subtasks. -1, or the status of the fault.
int settled(settings& s, const std::string& dirword, domainargs& args, const std::vector<std::string>& subtasks) {
  std::string why;
  // The domain comes first, because neededlimit() and subtaskof() below both read s.d.
  if (!args.done(&s.d, &why)) return wrongcall(c, why);
  // Both words go into the generator's command, which splits at white space.
  bool word = !s.seedtext.empty();
  for (unsigned char ch : s.seedtext) word &= ch > ' ' && ch < 127 && !std::strchr("\"'\\#{}:", ch);
  if (!word) return wrongcall(c, "--seed: a seed of the package is one word of letters, digits and signs");
  s.dir = dirword;
  while (s.dir.size() > 1 && s.dir.back() == '/') s.dir.pop_back();
  // Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole word is taken.
  // "out/abc/" gives "abc"; "/" gives an empty name, which is refused.
  s.name = s.dir.substr(s.dir.rfind('/') + 1);
  bool shortname = !s.name.empty();
  for (char ch : s.name) shortname &= (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
  if (!shortname) return wrongcall(c, "DIR's name '" + s.name + "' is not a short name: lowercase letters and digits");
  if (s.title.empty()) s.title = s.name;
  // The title is checked against the format only now, since --title may come before --format in
  // the call.
  if (size_t at = s.title.find_first_of(s.fmt->untitled); at != std::string::npos)
    return wrongcall(c, std::string("--title: ") + s.fmt->client + " sets the title as LaTeX, where '" + s.title[at] +
                            "' is markup: the " + s.fmt->name + " format takes no title with any of " + s.fmt->untitled);
  if (!s.timeset) {
    char b[32];
    // The assignment inside the argument sets the number and the text together. The limit is in
    // whole seconds, so one decimal loses nothing: a need of 3.2 s is rounded up to 4 and written
    // as 4.0.
    std::snprintf(b, sizeof b, "%.1f", s.timelimit = neededlimit(s));
    s.timetext = b;
  }
  if (!meetable(s.d, &why)) return fail("the domain", why);
  if (!subtasks.empty() && !s.fmt->scoring)
    return wrongcall(c, std::string("--subtask: the ") + s.fmt->name + " format has no scoring package here, as " + s.fmt->client +
                            " cannot check one yet; use --format " + formats[0].name);
  for (const std::string& words : subtasks) {
    int e = subtaskof(words, s, &why);
    if (e == 1) return wrongcall(c, "--subtask '" + words + "': " + why);
    if (e == 2) return fail("--subtask '" + words + "'", why);
  }
  return -1;
}

}  // namespace

int readsettings(const std::vector<std::string>& words, const std::string& dir, settings* out,
                 std::vector<std::pair<std::string, std::string>>* tests) {
  settings& s = *out;
  // All are read as one call: the recorded ones first, then the call's, then DIR.
  std::vector<std::string> call = {"tolvaric-package"};
  call.insert(call.end(), words.begin(), words.end());
  // The "--" ends the options, so a DIR that starts with a dash is still read as DIR.
  call.insert(call.end(), {"--", dir});
  std::vector<char*> callv;
  for (std::string& w : call) callv.push_back(&w[0]);
  callv.push_back(nullptr);
  int argc = (int)call.size();
  char** argv = callv.data();
  optind = 0;  // a new scan
  std::vector<option> longs = options();
  // --force belongs to one call only, and the setter's tests return through handtests() from the
  // earlier package, so neither is recorded among the choices.
  for (const std::string& w : words)
    if (w != "--force" && optname(w) != "--test") s.choices.push_back(w);
  if (s.choices.empty()) s.choices.push_back("");  // made with no options: said so, for a remake
  domainargs args;
  std::vector<std::string> subtasks;
  for (int k, status; (k = nextopt(c, argc, argv, "", longs.data(), true, &status)) != optend;) {
    if (k == optstop) return status;
    if (int st = takeoption(k, optarg, s, args, &subtasks, tests); st >= 0) return st;
  }
  if (argc - optind != 1) return wrongcall(c, argc == optind ? "needs DIR" : "takes one DIR");
  // argv[optind] is read before settled() runs, which matters because subtaskof() resets optind
  // for its own scans.
  return settled(s, argv[optind], args, subtasks);
}

bool testname(const std::string& path, std::string* name) {
  std::string base = path.substr(path.rfind('/') + 1);
  // The size test leaves a file called just ".in" whole, and its leading dot then gets it refused.
  if (base.size() > 3 && base.compare(base.size() - 3, 3, ".in") == 0) base.resize(base.size() - 3);
  bool ok = !base.empty() && base[0] != '-' && base[0] != '.';
  for (char ch : base) ok &= (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_';
  *name = base;
  // Tests are filed by name under data/, so a setter's test with the name of a generated one could
  // claim the same path.
  for (int k = 0; k < nrandoms; k++) ok &= base != randoms[k].name;
  return ok && casenamed(base) < 0;
}

double plantsecs(const settings& s) {
  // This needs s.timelimit, so it holds only after readsettings(). If the slowest accepted run
  // takes 0.8 s, the reckoned limit is 2 s and the result is the larger of 8 and 5, so 8; a limit
  // pinned at 10 s raises it to 25.
  return std::max(10 * s.slowest * solvertime(s.d), 2.5 * s.timelimit);  // the limit's floor of 1 s counts
}

std::string limitline(const settings& s) {
  char b[400], f[32];
  std::snprintf(f, sizeof f, "%g", s.slowest);
  double need = neededlimit(s);
  // A derived limit is told first, as there s.timelimit is only this tool's own reckoning. Of the
  // two cases with a given limit, the one below the need must be tested before the general one,
  // which would also match it.
  if (s.fmt->derivedlimit && !s.timeset)
    std::snprintf(b, sizeof b,
                  "time limit: problemtools derives 5 times the slowest accepted run, %.0f s for one %s times slower "
                  "than the solver (--slowest)",
                  std::max(1.0, std::round(5 * s.slowest * solvertime(s.d))), f);
  else if (s.timeset && s.timelimit < need)
    std::snprintf(b, sizeof b, "time limit: %s s as given, below the %.1f s that a solution %s times slower than the solver needs",
                  s.timetext.c_str(), need, f);
  else if (s.timeset)
    std::snprintf(b, sizeof b, "time limit: %s s as given; a solution %s times slower than the solver needs %.1f s",
                  s.timetext.c_str(), f, need);
  else
    std::snprintf(b, sizeof b, "time limit: %s s, what a solution %s times slower than the solver needs (--slowest)",
                  s.timetext.c_str(), f);
  std::string t = b;
  // What the clients would find out later, said now.
  if (s.fmt->derivedlimit && s.timeset)
    t += "\n  the limit is written to .timelimit, which verifyproblem does not read: give it -t " + s.timetext;
  if (s.slowest < pythonslowest)
    t += "\n  a plain Python solution runs up to " + std::to_string(pythonslowest + 20) +
         " times slower than the solver: --slowest " + std::to_string(pythonslowest) + " holds one";
  return t;
}
