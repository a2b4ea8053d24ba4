// tolvaric-package: writes a problem package that judges build and run as it stands: the
// validator, the checker and the solver each as one source, planted wrong solutions, a
// statement, and a test set drawn from a seed within the domain, each test with its answer.
// Exit status: 0 written, 2 a wrong call or a package that could not be written; then nothing
// of the new package is left behind, and an earlier package in DIR stands as it was.
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli.h"
#include "points.h"
#include "gen.h"
#include "job.h"
#include "placement.h"
#include "tree.h"
#include "plantrun.h"
#include "reach.h"
#include "sha512.h"
#include "testset.h"
#include "val.h"

extern const char onefile_tolvaric[], onefile_check[], onefile_val[], onefile_gen[], onefile_visualizer[], planted[],
    example[];

static const std::string usage = std::string(
    "Usage: tolvaric-package [OPTIONS] [DOMAIN OPTIONS] DIR\n"
    "Writes a problem package into DIR, whose name is the problem's short name: legacy for\n"
    "problemtools (the default), 2025-09 for BAPCtools. The tests are drawn from the seed, 1 by\n"
    "default, within the domain, the default one of tolvaric-val unless narrowed or widened:\n") +
    domainusage +
    "Options:\n"
    "  --format legacy|2025-09   the package's format, legacy by default\n"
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
    "  --subtask 'POINTS [OPTS]' a group of tests worth POINTS, within the package's domain\n"
    "                            narrowed by OPTS, the domain options; repeated, in order, one\n"
    "                            without OPTS last. Makes a legacy scoring problem whose partial\n"
    "                            solutions each score the groups that their fault spares\n"
    "  --force                   replace the package that tolvaric-package wrote in DIR before,\n"
    "                            made again from the options it recorded, each given anew\n"
    "                            replacing its own; the setter's own files and edits are kept\n";

namespace {

namespace fs = std::filesystem;

const cli c{"tolvaric-package", usage.c_str()};
const char manifest[] = ".tolvaric-package";        // what the tool wrote, with a hash of each
const char edited[] = ".tolvaric-package-edited";  // the setter's edits of files the tool rewrote
const char nolink[] = "is a link: --force goes through no link; remove it first";

struct file {
  std::string path, text;
  bool link = false;  // text is the target of a relative link
};

// A group of tests within a narrower domain, worth its points as a whole.
struct subtask {
  long long points = 0;
  std::string words;               // as given, for messages
  std::vector<std::string> flags;  // its own options, which follow the package's
  domain d;
};

struct settings {
  bool legacy = true;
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
};

std::string joinwords(const std::vector<std::string>& w, const char* sep) {
  std::string s;
  for (const std::string& x : w) s += (s.empty() ? "" : sep) + x;
  return s;
}

// A YAML string in double quotes: every byte as it stands, control bytes escaped and UTF-8 as
// it is written.
std::string quoted(const std::string& s) {
  std::string q = "\"";
  for (unsigned char ch : s) {
    char b[8];
    if (ch == '"' || ch == '\\')
      q += '\\', q += (char)ch;
    else if (ch == '\n')
      q += "\\n";
    else if (ch == '\r')
      q += "\\r";
    else if (ch < ' ' || ch == 127)
      std::snprintf(b, sizeof b, "\\x%02X", ch), q += b;
    else
      q += (char)ch;
  }
  return q + "\"";
}

// FNV-1a, to tell a file that the setter edited from the one the tool wrote.
std::string hashof(const std::string& text) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char ch : text) h = (h ^ ch) * 0x100000001b3ULL;
  char b[20];
  std::snprintf(b, sizeof b, "%016llx", (unsigned long long)h);
  return b;
}

int fail(const std::string& what, const std::string& why) { return complain(c, what, why, 2); }

// ---- What the package holds, whatever its format ----

struct test {
  std::string name, text;
  testjob job;
  int count = 0;
  enum { sample, cased, drawn, hand } kind = cased;
  std::string command;  // the generator's words, for drawn and cased tests
};

// The secret tests of one domain: the package's whole one, or a subtask's.
struct group {
  std::string folder;  // below data/secret: none without subtasks, else subtaskK
  const subtask* st = nullptr;
  domain d;
  std::vector<std::string> flags;  // the domain's options, as the validator takes them
  std::vector<test> tests;
  // The tests of other groups that it holds too, as links to their one copy: every test of a
  // group whose domain lies within its own, and each setter's test that its domain holds.
  std::vector<std::pair<const group*, const test*>> also;
};

struct planting {
  const plant* pl;
  std::string by;       // the tests that catch it
  bool partial = false;  // passes some subtasks and loses the rest
  long long score = 0;  // where partial: the points of those it passes
  std::vector<int> kept;  // their numbers, from 1
};

struct content {
  std::vector<test> samples;
  std::vector<group> groups;
  std::vector<planting> planted;
  std::vector<std::string> notes;  // what the domain leaves out
  std::set<std::string> texts;     // every test's text, that no two be the same
  reach r;
  bool placed = false;  // the first sample's best rectangle, for its figure
  placement first;
  testjob firstjob;
};

// The job that parse() read last: one for the process, as it holds 2 MB.
points job;

// Reads a valid job of d into *t and job; else false with the validator's words in *why.
bool parse(const std::string& text, const domain& d, test* t, std::string* why) {
  int a, b;
  fault f;
  if (strict(text.data(), text.size(), d, job, &a, &b, &f) != valid)
    return *why = std::to_string(f.line) + ":" + std::to_string(f.col) + ": " + f.what, false;
  t->text = text;
  t->job.pts.clear();
  for (int i = 0; i < job.n; i++) t->job.pts.push_back({job.x[i], job.y[i]});
  t->job.a = a, t->job.b = b;
  return true;
}

// The count, and what the summary reaches, from the job that parse() read.
bool answer(content* p, test* t) { return p->r.add(job, (int)t->job.a, (int)t->job.b, &t->count); }

// bt's seed for a generator's command: its SHA-512 as a number, mod 2^31.
uint64_t btseed(const std::string& command) {
  std::string h = sha512hex(command);
  return std::strtoull(h.substr(h.size() - 8).c_str(), nullptr, 16) & 0x7fffffff;
}

// The seconds on this project's machines that a slow plant must take on a test that catches
// it: past problemtools' margin (10 times the slowest accepted run) over an accepted run of
// s.slowest times the solver's time on the largest tests, and past 2.5 times a pinned limit.
double plantsecs(const settings& s) {
  return std::max(10 * s.slowest * solversecs, s.timeset ? 2.5 * s.timelimit : 0.0);
}

// The limit that an accepted run of s.slowest times the solver's needs on bt's rule (twice the
// slowest run), in whole seconds up, as bt's time_resolution of 1 s asks.
double neededlimit(const settings& s) { return std::max(1.0, std::ceil(2 * s.slowest * solversecs - 1e-9)); }

// A sample's points moved along both axes into d's coordinates, where they fit; its count
// stays.
std::string moved(const std::string& text, const domain& d) {
  test t;
  std::string w;
  if (!parse(text, solvers(), &t, &w) || t.job.pts.empty()) return text;
  long long lo = LLONG_MAX, hi = LLONG_MIN;
  for (auto [px, py] : t.job.pts) lo = std::min({lo, (long long)px, (long long)py}), hi = std::max({hi, (long long)px, (long long)py});
  long long to = std::max<long long>(d.cmin, std::min(lo, coordtop(d, t.job.a, t.job.b) - (hi - lo)));
  std::vector<std::pair<int, int>> pts;
  for (auto [px, py] : t.job.pts) pts.push_back({(int)(px + to - lo), (int)(py + to - lo)});
  return jobtext(pts, t.job.a, t.job.b);
}

// A sample fitted to d as the tests are: its sides taken into d's range, its points cut to d's
// count, and the whole moved into d's coordinates. The text as it was where it is no job.
std::string fitted(const std::string& text, const domain& d) {
  test t;
  std::string w;
  if (!parse(text, solvers(), &t, &w)) return text;
  testjob j = t.job;
  j.a = std::min<long long>(std::max<long long>(j.a, d.smin), d.smax);
  j.b = std::min<long long>(std::max<long long>(j.b, d.smin), d.smax);
  if ((long long)j.pts.size() > d.nmax) j.pts.resize(d.nmax);
  return moved(jobtext(j.pts, j.a, j.b), d);
}

// Moves a job that an earlier test holds word for word by the least step that keeps it in d and
// able to catch what it caught: a shift keeps the count, a side's change keeps a count of 0, and
// where no shift fits, the points are listed from a later one on.
bool apart(testjob* t, const domain& d, const std::set<std::string>& texts) {
  auto fits = [&](const testjob& m) {
    std::string text = jobtext(m.pts, m.a, m.b), w;
    test probe;
    if (texts.count(text) || !parse(text, d, &probe, &w)) return false;
    for (const plant& pl : plants)
      if (catches(pl, *t, 0, 0, &w) != catches(pl, m, 0, 0, &w)) return false;
    return true;
  };
  for (long long step = 1; step <= 64; step++)
    for (auto [dx, dy] : {std::pair<long long, long long>{step, 0}, {0, step}, {-step, 0}, {0, -step}}) {
      testjob m = *t;
      if (m.pts.empty()) {
        m.a += dx, m.b += dy;
      } else {
        bool fits = true;
        for (auto& [px, py] : m.pts) {
          long long nx = px + dx, ny = py + dy;
          fits &= nx >= INT_MIN && nx <= INT_MAX && ny >= INT_MIN && ny <= INT_MAX;
          px = (int)nx, py = (int)ny;
        }
        if (!fits) continue;
      }
      if (m.a >= 0 && m.b >= 0 && m.a <= INT_MAX && m.b <= INT_MAX && fits(m)) return *t = m, true;
    }
  for (size_t first = 1; first < std::min<size_t>(t->pts.size(), 64); first++) {
    testjob m = *t;
    std::rotate(m.pts.begin(), m.pts.begin() + first, m.pts.end());
    if (fits(m)) return *t = m, true;
  }
  return false;
}

// Validates and answers t's job in d, moved apart from every earlier test where it repeats one.
bool admit(content* p, const domain& d, test* t, std::string* why) {
  std::string text = jobtext(t->job.pts, t->job.a, t->job.b);
  if (p->texts.count(text)) {
    if (!apart(&t->job, d, p->texts)) return *why = "it would repeat an earlier test, and no shift keeps it apart", false;
    text = jobtext(t->job.pts, t->job.a, t->job.b);
  }
  std::string w;
  if (!parse(text, d, t, &w) || !answer(p, t)) return *why = "out of memory", false;
  p->texts.insert(text);
  return true;
}

// The tool's own tests of g's domain: the cases, then the drawn ones.
bool maketests(const settings& s, content* p, group* g, std::string* why) {
  const domain& d = g->d;
  std::string tail = g->flags.empty() ? "" : " " + joinwords(g->flags, " ");
  std::string at = g->folder.empty() ? "" : g->folder + "/";
  for (int k = 0; k < ncases; k++) {
    test t;
    std::string w;
    t.name = cases[k].name;
    if (!makecase(k, d, s.seed, &t.job, &w)) {
      if (!cases[k].needless(d)) p->notes.push_back(at + t.name + " left out: " + w);
      continue;
    }
    t.command = "--case " + t.name + " --seed " + s.seedtext + tail;
    if (!admit(p, d, &t, &w)) {
      if (w == "out of memory") return *why = w, false;
      p->notes.push_back(at + t.name + " left out: " + w);
      continue;
    }
    g->tests.push_back(t);
  }
  for (int k = 0; k < nrandoms; k++) {
    test t;
    genspec gs;
    std::string w;
    t.name = randoms[k].name, t.kind = test::drawn;
    if (!randomspec(k, d, &gs, &w)) {
      p->notes.push_back(at + t.name + " left out: " + w);
      continue;
    }
    t.command = std::string(gs.shape == repeats ? "--shape repeats " : "") + "-n " + std::to_string(gs.n) + " --lo " +
                std::to_string(gs.lo) + " --hi " + std::to_string(gs.hi) + " -a " + std::to_string(gs.a) + " -b " +
                std::to_string(gs.b) + tail + " --seed {seed}";
    gs.seed = btseed("tolvaric-gen.cpp " + t.command);
    if (!genpoints(gs, &t.job.pts, &w)) return *why = t.name + ": " + w, false;
    t.job.a = gs.a, t.job.b = gs.b;
    if (!admit(p, d, &t, &w)) {
      if (w == "out of memory") return *why = w, false;
      p->notes.push_back(at + t.name + " left out: " + w);
      continue;
    }
    g->tests.push_back(t);
  }
  return true;
}

// Whether pl's own file, run on t, ends as its folder says: a wrong count, or a crash. The slow
// ones are judged by their cost model alone, as a run would take seconds.
bool fails(const plant& pl, const test& t, std::string* why) {
  if (pl.need == slowgrid || pl.need == slowrescan) return true;
  long long count;
  bool crashed;
  if (!runplant(pl.fault, t.text, &count, &crashed)) return *why = "its solution is not built in", false;
  if (std::strcmp(pl.folder, "run_time_error") == 0 ? crashed : !crashed && count != t.count) return true;
  return *why = t.name + (crashed ? " crashes it" : " gets the right answer from it"), false;
}

// The name under which a group holds another's test t: the other's folder, then t's name.
std::string linkname(const group& from, const test& t) { return from.folder + "-" + t.name; }

// Where a plant stands against the groups: caught in each, kept right by some subtasks'
// domains and caught in the rest, or neither somewhere, which *why names.
bool judge(const settings& s, const content& p, const plant& pl, planting* pg, std::string* why) {
  std::vector<std::string> by;
  bool scoring = !s.subtasks.empty();
  for (size_t k = 0; k < p.groups.size(); k++) {
    const group& g = p.groups[k];
    if (scoring && pl.keeps && pl.keeps(g.d)) {
      pg->score += g.st->points;
      pg->kept.push_back((int)k + 1);
      continue;
    }
    std::string w = "none of its tests is in the set", hit;
    std::vector<std::pair<const group*, const test*>> all;
    for (const test& t : g.tests) all.push_back({&g, &t});
    all.insert(all.end(), g.also.begin(), g.also.end());
    for (auto [from, t] : all) {
      bool named = pl.caught.empty() && t->kind != test::hand;
      for (const char* name : pl.caught) named |= t->name == name;
      if (named && catches(pl, t->job, t->count, plantsecs(s), &w) && fails(pl, *t, &w)) {
        hit = from == &g ? t->name : linkname(*from, *t);
        break;
      }
    }
    if (hit.empty()) return *why = scoring ? g.folder + " neither keeps it right nor catches it: " + w : w, false;
    by.push_back(scoring ? g.folder + "/" + hit : hit);
  }
  pg->by = joinwords(by, ", ");
  if (pg->kept.empty()) return true;
  if (pg->kept.size() == p.groups.size()) return *why = "every subtask's domain keeps it right", false;
  if (pg->score == s.total) return *why = "the subtasks that catch it are worth no points", false;
  pg->partial = true;
  return true;
}

// The report's word on the time limit: what it is, and what an accepted solution of
// s.slowest times the solver's time needs.
std::string limitline(const settings& s) {
  char b[400], f[32];
  std::snprintf(f, sizeof f, "%g", s.slowest);
  double need = neededlimit(s);
  if (s.legacy && !s.timeset)
    std::snprintf(b, sizeof b,
                  "time limit: problemtools derives 5 times the slowest accepted run, %.0f s for one %s times slower "
                  "than the solver (--slowest)",
                  std::max(1.0, std::round(5 * s.slowest * solversecs)), f);
  else if (s.timeset && s.timelimit < need)
    std::snprintf(b, sizeof b, "time limit: %s s as given, below the %.1f s that a solution %s times slower than the solver needs",
                  s.timetext.c_str(), need, f);
  else if (s.timeset)
    std::snprintf(b, sizeof b, "time limit: %s s as given; a solution %s times slower than the solver needs %.1f s",
                  s.timetext.c_str(), f, need);
  else
    std::snprintf(b, sizeof b, "time limit: %s s, what a solution %s times slower than the solver needs (--slowest)",
                  s.timetext.c_str(), f);
  return b;
}

bool gather(const settings& s, content* p, std::string* why) {
  // Samples: the example job and a small one where only the turned rectangle does best.
  const std::vector<file> samples = {{"01-example", example}, {"02-turned", "2\n0 0\n4 3\n3 4\n"}};
  auto add = [&](test& t) {
    if (!answer(p, &t)) return false;
    if (p->samples.empty() && !t.job.pts.empty()) {
      p->placed = true;
      static tree scratch;
      p->first = bestplace(job, (int)t.job.a, (int)t.job.b, scratch);
      p->firstjob = t.job;
    }
    p->samples.push_back(t);
    p->texts.insert(t.text);
    return true;
  };
  for (const file& f : samples) {
    test t;
    t.name = f.path, t.kind = test::sample;
    std::string w, unfitted;  // why it does not fit as it stands, said where nothing fits it
    if (!parse(f.text, s.d, &t, &w) && !parse(moved(f.text, s.d), s.d, &t, &w) &&
        !parse(fitted(f.text, s.d), s.d, &t, &unfitted)) {
      p->notes.push_back("sample " + f.path + " left out: " + w);
      continue;
    }
    if (p->texts.count(t.text)) continue;  // fitted into the first: one is enough
    if (!add(t)) return *why = "out of memory", false;
  }
  // Where neither sample fits, one drawn small within the domain, from a seed of its own.
  genspec g;
  std::vector<std::pair<int, int>> drawn;
  std::string w;
  bool drew = false;
  for (int k = 0; k < nrandoms && p->samples.empty() && !drew; k++)
    drew = randomspec(k, s.d, &g, &w) && (g.seed = s.seed ^ 0x5A3B1E, genpoints(g, &drawn, &w));
  if (drew) {
    test t;
    t.name = "01-drawn", t.kind = test::sample;
    if (parse(jobtext(drawn, g.a, g.b), s.d, &t, &w)) {
      if (!add(t)) return *why = "out of memory", false;
      p->notes.push_back("sample 01-drawn made for the domain, which neither sample fits");
    }
  }
  if (s.subtasks.empty()) p->groups.push_back({"", nullptr, s.d, s.flags, {}, {}});
  for (size_t k = 0; k < s.subtasks.size(); k++) {
    const subtask& st = s.subtasks[k];
    std::vector<std::string> flags = s.flags;
    flags.insert(flags.end(), st.flags.begin(), st.flags.end());
    p->groups.push_back({"subtask" + std::to_string(k + 1), &st, st.d, flags, {}, {}});
  }
  for (group& g : p->groups)
    if (!maketests(s, p, &g, why)) return false;
  // A setter's test stands in the first group whose domain holds it, and the others that hold it
  // link to it there.
  for (const file& f : s.hand) {
    test t;
    t.name = f.path, t.kind = test::hand;
    std::string w;
    group* to = nullptr;
    for (auto g = p->groups.rbegin(); g != p->groups.rend(); ++g)
      if (parse(f.text, g->d, &t, &w)) to = &*g;
    if (!to)
      return *why = "the test " + f.path + (s.subtasks.empty() ? " is not in the domain: " : " is in no subtask's domain: ") + w, false;
    parse(f.text, to->d, &t, &w);
    // Two tests of one text draw "Identical input files" from the clients, and the package's
    // own test is what its plants are judged by: a setter's test that is one is refused.
    for (const test& o : p->samples)
      if (o.text == t.text) return *why = "the test " + f.path + " is the sample " + o.name + ", which the package holds", false;
    for (const group& g : p->groups)
      for (const test& o : g.tests)
        if (o.text == t.text)
          return *why = "the test " + f.path + " is " + (o.kind == test::hand ? "your test " : "the package's test ") + o.name +
                        (o.kind == test::hand ? "" : ", which it holds already"),
                 false;
    if (!answer(p, &t)) return *why = "out of memory", false;
    p->texts.insert(t.text);
    to->tests.push_back(t);
  }
  // Each group holds the tests of the groups within it, as olympiads build them: a solution
  // wrong on a small test loses every group that holds it.
  for (group& g : p->groups)
    for (const group& h : p->groups) {
      std::string w;
      if (&h == &g) continue;
      bool within = narrows(h.d, g.d, &w);
      for (const test& t : h.tests) {
        test probe;
        if (within || (t.kind == test::hand && parse(t.text, g.d, &probe, &w))) g.also.push_back({&h, &t});
      }
    }
  if (p->samples.empty() && p->groups[0].tests.empty()) return *why = "the domain holds none of the tests", false;
  for (const group& g : p->groups)
    if (g.st && g.tests.empty() && g.also.empty()) return *why = g.folder + "'s domain holds none of the tests", false;

  for (const plant& pl : plants) {
    planting pg;
    pg.pl = &pl;
    std::string w;
    if (judge(s, *p, pl, &pg, &w)) {
      p->planted.push_back(pg);
      continue;
    }
    bool quiet = !pl.caught.empty();  // ruled out by the domain: no news
    for (const char* name : pl.caught) quiet &= cases[casenamed(name)].needless(s.d);
    quiet |= !s.subtasks.empty() && pl.keeps && pl.keeps(s.d);
    if (!quiet) p->notes.push_back(std::string(pl.name) + " not planted: " + w);
  }
  return true;
}

// ---- How each format lays it out ----

// Malformed files that the validator must refuse, each checked against the domain first. Each
// ends in a line feed, as bt ends every file it writes.
std::vector<std::pair<std::string, std::string>> invalidinputs(const domain& d) {
  const std::vector<std::pair<std::string, std::string>> all = {
      {"leading-zero", "1\n05 5\n0 0\n"},        {"plus-sign", "1\n+5 5\n0 0\n"},
      {"minus-zero", "1\n-0 5\n0 0\n"},          {"crlf", "1\r\n5 5\r\n0 0\r\n"},
      {"blank-line-after", "1\n5 5\n0 0\n\n"},
      {"two-blanks", "1\n5  5\n0 0\n"},          {"sides-missing", "2\n5 5\n0 0\n"},
      {"negative-side", "1\n5 5\n-1 0\n"},       {"beyond-32-bits", "1\n2147483648 0\n0 0\n"},
      {"repeated-point", "2\n5 5\n5 5\n0 0\n"},  {"sum-too-large", "1\n2147483647 0\n1 0\n"},
      {"product-too-large", "1\n0 0\n65536 65536\n"},
  };
  std::vector<std::pair<std::string, std::string>> out;
  test t;
  std::string w;
  for (const auto& f : all)
    if (!parse(f.second, d, &t, &w)) out.push_back(f);
  // One point past the largest count, where that stays small: a file whose only fault is its
  // count, since it is valid less its first point and less its last.
  if (d.nmax < 1000) {
    std::vector<std::string> lines;
    long long wide = std::min<long long>((long long)d.cmax - d.cmin + 1, d.nmax + 1);  // rows of distinct points
    for (long long k = 0; k <= d.nmax; k++)
      lines.push_back(std::to_string(d.cmin + (d.repeats ? 0 : k % wide)) + " " +
                      std::to_string(d.cmin + (d.repeats ? 0 : k / wide)) + "\n");
    auto file = [&](size_t from, size_t to) {
      std::string f = std::to_string(to - from) + "\n";
      for (size_t k = from; k < to; k++) f += lines[k];
      return f + std::to_string(d.smin) + " " + std::to_string(d.smin) + "\n";
    };
    std::string over = file(0, lines.size());
    if (parse(file(0, lines.size() - 1), d, &t, &w) && parse(file(1, lines.size()), d, &t, &w) && !parse(over, d, &t, &w))
      out.push_back({"count-too-large", over});
  }
  return out;
}

// Text as LaTeX sets it, its special characters escaped.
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

// A title as the statement sets it: ASCII escaped, what T1 holds as it stands, Cyrillic and
// Greek from their fonts by slot. False, with *bad the first character that no font of the
// clients holds, for any other.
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

// What a subtask's domain narrows, in math mode: "No further constraints" where nothing.
std::string constraints(const domain& in, const domain& out) {
  auto num = [](long long v) { return std::to_string(v); };
  std::vector<std::string> c;
  if (in.nmin != out.nmin || in.nmax != out.nmax) c.push_back("$" + num(in.nmin) + " \\le n \\le " + num(in.nmax) + "$");
  if (in.cmin != out.cmin || in.cmax != out.cmax) c.push_back("$" + num(in.cmin) + " \\le x, y \\le " + num(in.cmax) + "$");
  if (in.smin != out.smin || in.smax != out.smax) c.push_back("$" + num(in.smin) + " \\le a, b \\le " + num(in.smax) + "$");
  return c.empty() ? "No further constraints" : joinwords(c, ", ");
}

// The subtasks as a table of each group's points and bounds.
std::string scoring(const settings& s, const content& p) {
  bool within = false;
  for (const group& g : p.groups) within |= !g.also.empty();
  std::string t = "Your solution is tested on groups of tests, each worth some points. A group's points are won\n"
                  "by solving every test in it.";
  if (within) t += " A group's tests include those of every group whose constraints lie within its own.";
  t += "\n\n\\medskip\n\\noindent\n\\begin{tabular}{|l|l|l|}\n  \\hline\n"
       "  Group & Points & Constraints \\\\ \\hline\n";
  for (size_t k = 0; k < s.subtasks.size(); k++)
    t += "  $" + std::to_string(k + 1) + "$ & $" + std::to_string(s.subtasks[k].points) + "$ & " +
         constraints(s.subtasks[k].d, s.d) + " \\\\ \\hline\n";
  return t + "\\end{tabular}\n";
}

// A point or a number of the job as LaTeX writes it in math mode.
std::string pointtex(long long x, long long y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The first sample drawn in plain LaTeX's picture environment, which every class has: its
// points, filled where the best rectangle covers them, and that rectangle; then a sentence on
// which rectangle it is and what it covers.
std::string explained(const content& p) {
  const testjob& j = p.firstjob;
  const placement& pl = p.first;
  long long lx = pl.x0, hx = pl.x1, ly = pl.y0, hy = pl.y1;
  for (auto [x, y] : j.pts) lx = std::min(lx, (long long)x), hx = std::max(hx, (long long)x), ly = std::min(ly, (long long)y), hy = std::max(hy, (long long)y);
  auto pair = [](double x, double y) {
    char b[80];
    std::snprintf(b, sizeof b, "(%.2f,%.2f)", x, y);
    return std::string(b);
  };
  // One picture of the points within [fx, tx] x [fy, ty], side millimetres at the most, with
  // the rectangle's outline: discs of 1.4 mm, filled where covered.
  auto picture = [&](long long fx, long long tx, long long fy, long long ty, double side) {
    double k = side / (double)std::max<long long>({tx - fx, ty - fy, 1});  // millimetres a unit
    auto at = [&](long long x, long long y) { return pair((double)(x - fx) * k + 2, (double)(y - fy) * k + 2); };
    std::string t = "\\begin{picture}" + pair((double)(tx - fx) * k + 4, (double)(ty - fy) * k + 4) + "\n";
    t += "  \\put" + at(pl.x0, pl.y0) + "{\\framebox" + pair((double)(pl.x1 - pl.x0) * k, (double)(pl.y1 - pl.y0) * k) + "{}}\n";
    for (auto [x, y] : j.pts)
      if (x >= fx && x <= tx && y >= fy && y <= ty)
        t += "  \\put" + at(x, y) + (covers(pl, x, y) ? "{\\circle*{1.4}}\n" : "{\\circle{1.4}}\n");
    return t + "\\end{picture}";
  };
  // Where the closest two distinct points stand less than 3 mm apart in the whole picture, the
  // rectangle and its neighbourhood, one unit round, stand enlarged beside it. A sample is small.
  long long close = LLONG_MAX;
  for (size_t a = 0; a < j.pts.size() && j.pts.size() <= 2000; a++)
    for (size_t b = a + 1; b < j.pts.size(); b++) {
      long long d = std::max(std::llabs((long long)j.pts[a].first - j.pts[b].first),
                             std::llabs((long long)j.pts[a].second - j.pts[b].second));
      if (d > 0) close = std::min(close, d);  // copies of one point stand as one
    }
  double span = (double)std::max<long long>({hx - lx, hy - ly, 1});
  std::string t = "\\begin{center}\n\\setlength{\\unitlength}{1mm}\n" + picture(lx, hx, ly, hy, 60);
  if (close != LLONG_MAX && 60 / span * (double)close < 3)
    t += "\n\\qquad\n" + picture(pl.x0 - 1, pl.x1 + 1, pl.y0 - 1, pl.y1 + 1, 40);
  t += "\n\\end{center}\n\n";
  std::vector<std::string> in;
  for (auto [x, y] : j.pts)
    if (covers(pl, x, y)) in.push_back("$" + pointtex(x, y) + "$");
  std::string a = std::to_string(j.a), bb = std::to_string(j.b);
  std::string side = pl.turned ? "turned, with $b = " + bb + "$ along the $x$ axis and $a = " + a + "$ along the $y$ axis"
                               : "with $a = " + a + "$ along the $x$ axis and $b = " + bb + "$ along the $y$ axis";
  std::string listed = in.size() <= 12 ? joinwords(in, ", ")
                                       : joinwords(std::vector<std::string>(in.begin(), in.begin() + 10), ", ") + " and " +
                                             std::to_string(in.size() - 10) + " more";
  t += "In the first sample, the rectangle from $" + pointtex(pl.x0, pl.y0) + "$ to $" + pointtex(pl.x1, pl.y1) + "$, " + side +
       (pl.count == 1 ? ", covers the point " : ", covers the " + std::to_string(pl.count) + " points ") + listed +
       ", drawn filled above. No rectangle of that size covers more, so the answer is " + std::to_string(pl.count) + ".\n";
  return t;
}

// The problem's statement, in LaTeX, from the domain: every bound in math mode, and the rule on
// sums and the product only where it can bind.
std::string statement(const settings& s, const content& p) {
  const domain& d = s.d;
  auto num = [](long long v) { return std::to_string(v); };
  bool sum = !d.wide && (long long)d.cmax + d.smax > INT_MAX;
  bool product = !d.wide && ((long long)d.smax + 1) * ((long long)d.smax + 1) > INT_MAX;
  std::string in = "The first line holds $n$ ($" + num(d.nmin) + " \\le n \\le " + num(d.nmax) +
                   "$), the number of points. Each of the next $n$ lines holds a point's coordinates $x$ and $y$ ($" +
                   num(d.cmin) + " \\le x, y \\le " + num(d.cmax) + "$). The last line holds $a$ and $b$ ($" +
                   num(d.smin) + " \\le a, b \\le " + num(d.smax) + "$).\n";
  if (sum) in += "For every point, $x + \\max(a, b) \\le 2147483647$ and $y + \\max(a, b) \\le 2147483647$.\n";
  if (product) in += "The side lengths keep $(a + 1)(b + 1) \\le 2147483647$.\n";
  in += d.repeats ? "A point may be listed more than once; each copy counts.\n" : "No point is listed twice.\n";
  std::string out = "Output one line with the count $c$ ($0 \\le c \\le n$): the largest number of the points that one\n"
                    "such rectangle covers.\n";
  std::string title, bad;
  titletex(s.title, &title, &bad);  // checked when the call was read
  std::string t = (title.find("\\fontfamily") != std::string::npos ? fontsetup : "") + std::string("\\problemname{") + title + "}\n\n";
  t += "You are given $n$ points with integer coordinates and two side lengths $a$ and $b$. Find the largest\n"
       "number of the points that one closed rectangle can cover, with its sides parallel to the axes and of\n"
       "size $a$ by $b$ in either orientation: $a$ along the $x$ axis and $b$ along the $y$ axis, or the other\n"
       "way round. A point on the rectangle's border is covered.\n\n";
  std::string note = p.placed ? explained(p) : "";
  if (s.legacy) {
    t += "\\section*{Input}\n" + in + "\n\\section*{Output}\n" + out;
    if (!s.subtasks.empty()) t += "\n\\section*{Scoring}\n" + scoring(s, p);
    return note.empty() ? t : t + "\n\\section*{Explanation of the first sample}\n" + note;
  }
  t += "\\begin{Input}\n" + in + "\\end{Input}\n\n\\begin{Output}\n" + out + "\\end{Output}\n";
  // bt prints each sample where \nextsample stands, and the rest after the statement.
  return note.empty() ? t : t + "\n\\nextsample{}\n\n\\begin{Explanation}\n" + note + "\\end{Explanation}\n";
}

// "subtask 1", "subtasks 1 and 2", "subtasks 1, 2 and 4".
std::string subtasklist(const std::vector<int>& k) {
  std::string t = k.size() == 1 ? "subtask " : "subtasks ";
  for (size_t i = 0; i < k.size(); i++) t += (i == 0 ? "" : i + 1 == k.size() ? " and " : ", ") + std::to_string(k[i]);
  return t;
}

// What both formats hold alike: the sources, the tests with their answers, the planted ones.
std::vector<file> common(const settings& s, const content& p) {
  std::vector<file> f = {{"input_validators/tolvaric-val.cpp", onefile_val},
                         {s.legacy ? "output_validators/tolvaric-check.cpp" : "output_validator/tolvaric-check.cpp",
                          onefile_check},
                         {"submissions/accepted/tolvaric.cpp", onefile_tolvaric}};
  auto put = [&](const std::string& folder, const test& t) {
    f.push_back({"data/" + folder + t.name + ".in", t.text});
    f.push_back({"data/" + folder + t.name + ".ans", std::to_string(t.count) + "\n"});
  };
  for (const test& t : p.samples) put("sample/", t);
  for (const group& g : p.groups) {
    for (const test& t : g.tests) put("secret/" + (g.folder.empty() ? "" : g.folder + "/"), t);
    for (auto [h, t] : g.also)
      for (const char* ext : {".in", ".ans"})
        f.push_back({"data/secret/" + g.folder + "/" + linkname(*h, *t) + ext, "../" + h->folder + "/" + t->name + ext, true});
  }
  for (const planting& pg : p.planted) {
    std::string head = std::string("// Planted: ") + pg.pl->what + ". ";
    if (pg.partial)
      head += "Expected score: " + std::to_string(pg.score) + " of " + std::to_string(s.total) + ", from " + subtasklist(pg.kept) +
              ".\n// Caught by " + pg.by + ".\n";
    else
      head += pg.by + (pg.by.find(',') == std::string::npos ? " catches" : " catch") + " it.\n";
    f.push_back({std::string("submissions/") + (pg.partial ? "partially_accepted" : pg.pl->folder) + "/" + pg.pl->name + ".cpp",
                 head + "#define " + pg.pl->fault + "\n" + planted});
  }
  return f;
}

std::vector<std::string> valflags(const std::vector<std::string>& flags) {
  std::vector<std::string> v = {"--kattis"};
  v.insert(v.end(), flags.begin(), flags.end());
  return v;
}

std::vector<file> legacy(const settings& s, const content& p) {
  std::vector<file> f = common(s, p);
  std::string flags = "input_validator_flags: " + quoted(joinwords(valflags(s.flags), " ")) + "\n";
  std::string out = "output_validator_flags: \"--kattis\"\n";
  if (s.subtasks.empty()) {
    f.push_back({"problem.yaml", "name: " + quoted(s.title) + "\nvalidation: custom\nlicense: public domain\n"});
    f.push_back({"data/testdata.yaml", flags + out});
  } else {
    // Each group scores its points when all of its tests pass, and the first to fail ends it;
    // the secret score is their sum, and the samples' score nothing.
    std::string total = std::to_string(s.total);
    f.push_back({"problem.yaml", "name: " + quoted(s.title) +
                                     "\ntype: scoring\nvalidation: custom\nlicense: public domain\ngrading:\n  show_test_data_groups: true\n"});
    f.push_back({"data/testdata.yaml", "on_reject: continue\nrange: 0 " + total + "\ngrader_flags: ignore_sample\n" + flags + out});
    f.push_back({"data/sample/testdata.yaml", "on_reject: continue\nrange: 0 0\naccept_score: 0\ngrader_flags: first_error\n"});
    f.push_back({"data/secret/testdata.yaml",
                 "on_reject: continue\nrange: 0 " + total + "\ngrader_flags: first_error accept_if_any_accepted\n"});
    for (const group& g : p.groups) {
      std::string points = std::to_string(g.st->points);
      f.push_back({"data/secret/" + g.folder + "/testdata.yaml",
                   "on_reject: break\naccept_score: " + points + "\nrange: 0 " + points + "\ngrader_flags: min\n" +
                       "input_validator_flags: " + quoted(joinwords(valflags(g.flags), " ")) + "\n"});
    }
  }
  f.push_back({"problem_statement/problem.tex", statement(s, p)});
  if (s.timeset) f.push_back({".timelimit", s.timetext + "\n"});
  return f;
}

// A UUID drawn from the name and the domain, so that each version of a problem has its own.
std::string uuid(const settings& s) {
  const domain& d = s.d;
  std::string key = s.name + ":" + std::to_string(d.nmin) + ":" + std::to_string(d.nmax) + ":" + std::to_string(d.cmin) +
                    ":" + std::to_string(d.cmax) + ":" + std::to_string(d.smin) + ":" + std::to_string(d.smax) +
                    (d.repeats ? ":repeats" : "") + (d.wide ? ":wide" : "");
  // The name alone keeps the UUID that the default domain always had.
  if (s.flags.empty()) key = s.name;
  uint64_t h1 = seedof("uuid:" + key + ":1"), h2 = seedof("uuid:" + key + ":2");
  char u[40];
  std::snprintf(u, sizeof u, "%08x-%04x-4%03x-%04x-%012llx", (unsigned)(h1 >> 32), (unsigned)(h1 >> 16) & 0xffff,
                (unsigned)h1 & 0xfff, (unsigned)(0x8000 | ((h2 >> 48) & 0x3fff)), (unsigned long long)(h2 & 0xffffffffffffULL));
  return u;
}

std::vector<file> current(const settings& s, const content& p) {
  std::vector<file> f = common(s, p);
  f.push_back({"problem.yaml", "problem_format_version: 2025-09\ntype: pass-fail\nname: " + quoted(s.title) + "\nuuid: " + uuid(s) +
                                   "\nlicense: public domain\nlimits:\n  time_limit: " + s.timetext + "\n"});
  f.push_back({"statement/problem.en.tex", statement(s, p)});
  f.push_back({"generators/tolvaric-gen.cpp", onefile_gen});
  f.push_back({"input_visualizer/tolvaric-visualizer.cpp", onefile_visualizer});  // bt generate draws each test
  // bt makes every file of data/ again from this, and the tests with the package's generator:
  // each entry gives what this tool wrote, byte for byte.
  std::string group = "input_validator_args:\n";
  for (const std::string& w : valflags(s.flags)) group += "  - " + quoted(w) + "\n";
  group += "output_validator_args:\n  - \"--kattis\"\n";
  f.push_back({"data/test_group.yaml", group});  // as bt writes it from the key below
  std::string y = "solution: /submissions/accepted/tolvaric.cpp\ntest_group.yaml:\n";
  for (size_t i = 0, j; (j = group.find('\n', i)) != std::string::npos; i = j + 1) y += "  " + group.substr(i, j - i + 1);
  y += "data:\n  sample:\n    data:\n";
  for (const test& t : p.samples) y += "      " + t.name + ":\n        in: " + quoted(t.text) + "\n";
  y += "  secret:\n    data:\n";
  for (const test& t : p.groups[0].tests) {
    y += "      " + t.name + ":\n        ";
    if (t.kind == test::hand) {
      y += "copy: tests/" + t.name + "\n";  // bt reads a relative path from generators/
      f.push_back({"generators/tests/" + t.name + ".in", t.text});
    } else {
      y += "generate: " + quoted("tolvaric-gen.cpp " + t.command) + "\n";
    }
  }
  auto invalid = invalidinputs(s.d);
  if (!invalid.empty()) y += "  invalid_input:\n    data:\n";
  for (const auto& [name, text] : invalid) {
    y += "      " + name + ":\n        in: " + quoted(text) + "\n";
    f.push_back({"data/invalid_input/" + name + ".in", text});
  }
  // Answers that the checker must refuse, byte for byte, as a contestant's output too.
  if (!p.samples.empty()) {
    const test& t = p.samples[0];
    std::string v = std::to_string(t.count);
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"leading-zero", "0" + v + "\n"}, {"plus-sign", "+" + v + "\n"}, {"text", "seven\n"},
        {"two-numbers", v + " " + v + "\n"}, {"empty", ""}, {"leading-blank", " " + v + "\n"},
        {"trailing-blank", v + " \n"}, {"crlf", v + "\r\n"}, {"blank-line-after", v + "\n\n"}};
    y += "  invalid_answer:\n    data:\n";
    for (const auto& [name, text] : bad) {
      y += "      " + name + ":\n        in: " + quoted(t.text) + "\n        ans: " + quoted(text) + "\n";
      f.push_back({"data/invalid_answer/" + name + ".in", t.text});
      f.push_back({"data/invalid_answer/" + name + ".ans", text});
    }
  }
  f.push_back({"generators/generators.yaml", y});
  return f;
}

// ---- Writing it ----

// Writes the whole of text to path, never through a link; false with errno set.
bool writefile(const std::string& path, const std::string& text, mode_t mode = 0666) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    ssize_t m = ::write(fd, text.data() + done, text.size() - done);
    if (m < 0 && errno == EINTR) continue;
    if (m <= 0) {
      int e = m < 0 ? errno : ENOSPC;
      close(fd);
      return errno = e, false;
    }
    done += (size_t)m;
  }
  return close(fd) == 0;
}

// A plain file's bytes, never through a link.
bool readfile(const std::string& path, std::string* text) {
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return errno = EINVAL, false;
  }
  char buf[1 << 14];
  ssize_t m;
  while ((m = read(fd, buf, sizeof buf)) != 0) {
    if (m < 0 && errno == EINTR) continue;
    if (m < 0) {
      int e = errno;
      close(fd);
      return errno = e, false;
    }
    text->append(buf, (size_t)m);
  }
  return close(fd) == 0;
}

// Makes every folder of path below root.
bool folders(const std::string& root, const std::string& path) {
  for (size_t i = path.find('/'); i != std::string::npos; i = path.find('/', i + 1)) {
    std::string dir = root + "/" + path.substr(0, i);
    if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// A hand-made test's name: FILE's name without .in, as judges name test files.
bool testname(const std::string& path, std::string* name) {
  std::string base = path.substr(path.rfind('/') + 1);
  if (base.size() > 3 && base.compare(base.size() - 3, 3, ".in") == 0) base.resize(base.size() - 3);
  bool ok = !base.empty() && base[0] != '-' && base[0] != '.';
  for (char ch : base) ok &= (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') || ch == '-' || ch == '_';
  *name = base;
  for (int k = 0; k < nrandoms; k++) ok &= base != randoms[k].name;
  return ok && casenamed(base) < 0;
}

// Reads --subtask's words into a subtask of s: 0, or 1 for a wrong call and 2 for a domain that
// leaves the package's or that no file meets, with *why.
int subtaskof(const std::string& words, settings& s, std::string* why) {
  std::vector<std::string> w;
  std::istringstream in(words);
  for (std::string x; in >> x;) w.push_back(x);
  subtask st;
  st.words = words;
  if (w.empty() || !wholenumber(w[0].c_str(), 0, 1000000000, &st.points) || w[0][0] == '-')
    return *why = "the points are a whole number from 0 to 1000000000, then the subtask's domain options", 1;
  if (!s.subtasks.empty() && s.subtasks.back().flags.empty())
    return *why = "follows a subtask of the whole domain, which must come last", 1;
  std::vector<char*> argv = {const_cast<char*>("--subtask")};
  for (size_t i = 1; i < w.size(); i++) argv.push_back(&w[i][0]);
  argv.push_back(nullptr);
  domainargs args;
  for (size_t i = 0; i < s.flags.size(); i++) {  // the package's options first
    const option* o = &domainopts[0];
    while (s.flags[i] != std::string("--") + o->name) o++;
    args.take(o->val, o->has_arg ? s.flags[++i].c_str() : nullptr, why);
  }
  optind = 0;
  opterr = 0;
  for (int k; (k = getopt_long((int)argv.size() - 1, argv.data(), "+:", domainopts, nullptr)) != -1;) {
    if (k == '?' || k == ':') {
      std::string word = argv[optind - 1];
      return *why = word.substr(0, word.find('=')) + (k == ':' ? ": needs a value" : ": is not a domain option"), 1;
    }
    if (!args.take(k, optarg, why) || !why->empty()) return 1;
    const option* o = &domainopts[0];
    while (o->val != k) o++;
    st.flags.push_back(std::string("--") + o->name);
    if (o->has_arg) st.flags.push_back(optarg);
  }
  if (optind < (int)argv.size() - 1) return *why = std::string("'") + argv[optind] + "' is not an option", 1;
  if (!args.done(&st.d, why)) return 1;
  if (!narrows(st.d, s.d, why)) return *why = "its domain leaves the package's: " + *why, 2;
  if (!meetable(st.d, why)) return 2;
  s.total += st.points;
  s.subtasks.push_back(st);
  return 0;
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

// An option's word in the manifest, one line: its backslashes and line feeds escaped.
std::string escaped(const std::string& w) {
  std::string e;
  for (char ch : w) e += ch == '\\' ? "\\\\" : ch == '\n' ? "\\n" : std::string(1, ch);
  return e;
}
std::string unescaped(const std::string& e) {
  std::string w;
  for (size_t i = 0; i < e.size(); i++) w += e[i] == '\\' && i + 1 < e.size() ? (e[++i] == 'n' ? '\n' : e[i]) : e[i];
  return w;
}

// An option's word as a shell takes it back: its value quoted where it holds more than one word.
std::string shownword(const std::string& w) {
  size_t eq = w.find('=');
  if (eq == std::string::npos || w.find_first_of(" \t'\"\\$`", eq) == std::string::npos) return w;
  std::string q = w.substr(0, eq + 1) + "'";
  for (char ch : w.substr(eq + 1)) q += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return q + "'";
}

// An option's name in its word, "--name" or "--name=value".
std::string optname(const std::string& w) { return w.substr(0, w.find('=')); }

// The call's options, each as one word of its full name, "--name=value" or "--name", in order,
// and its DIR. Returns -1, or the status of a call that ends here (--help, a wrong call).
int callwords(int argc, char** argv, const option* longs, std::vector<std::string>* words, std::string* dir) {
  for (int k, status; (k = nextopt(c, argc, argv, "", longs, true, &status)) != optend;) {
    if (k == optstop) return status;
    const option* o = longs;
    while (o->val != k) o++;
    words->push_back(std::string("--") + o->name + (o->has_arg ? std::string("=") + optarg : ""));
  }
  if (argc - optind != 1) return wrongcall(c, argc == optind ? "needs DIR" : "takes one DIR");
  *dir = argv[optind];
  return -1;
}

// The options that the package in dir recorded, as words; false where it holds no manifest
// that says them (none there, or one from before they were recorded).
bool recorded(const std::string& dir, std::vector<std::string>* words) {
  std::string list;
  struct stat st;
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || !readfile(dir + "/" + manifest, &list)) return false;
  bool any = false;
  for (size_t i = 0, j; (j = list.find('\n', i)) != std::string::npos; i = j + 1) {
    if (list.compare(i, 7, "option ") != 0) continue;
    std::string w = unescaped(list.substr(i + 7, j - i - 7));
    any = true;
    if (!w.empty()) words->push_back(w);  // a package made without options records an empty one
  }
  return any;
}

// The earlier package's options joined to the call's, which replace any of the same name (all
// of its --subtask options where one is given); changes says what changed from what.
std::vector<std::string> remade(const std::vector<std::string>& was, const std::vector<std::string>& given,
                                std::vector<std::string>* changes) {
  std::set<std::string> anew;
  for (const std::string& w : given) anew.insert(optname(w));
  std::vector<std::string> words;
  std::map<std::string, std::vector<std::string>> before, after;
  for (const std::string& w : was) (anew.count(optname(w)) ? before[optname(w)] : words).push_back(w);
  for (const std::string& w : given) words.push_back(w), after[optname(w)].push_back(w);
  auto values = [](const std::vector<std::string>& ws) {
    std::string v;
    for (const std::string& w : ws) v += (v.empty() ? "'" : ", '") + (w.find('=') == std::string::npos ? "" : w.substr(w.find('=') + 1)) + "'";
    return v;
  };
  for (const auto& [name, ws] : before)
    if (ws != after[name]) changes->push_back(name + ": " + values(ws) + " before, " + values(after[name]) + " now");
  return words;
}

// The entries of a generators.yaml's secret group, as this tool writes it ("  secret:",
// "    data:", then a name at six spaces, its lines deeper), each with its lines; *end gets the
// offset where the group ends, or npos where it has none.
std::vector<std::pair<std::string, std::string>> secretentries(const std::string& y, size_t* end) {
  std::vector<std::pair<std::string, std::string>> e;
  const std::string head = "\n  secret:\n    data:\n";
  size_t at = y.find(head);
  *end = std::string::npos;
  if (at == std::string::npos) return e;
  for (at += head.size(); at < y.size();) {
    size_t eol = y.find('\n', at);
    eol = eol == std::string::npos ? y.size() : eol + 1;
    std::string line = y.substr(at, eol - at);
    size_t indent = line.find_first_not_of(' ');
    if (indent != std::string::npos && line[indent] != '\n' && indent < 6) break;  // the next group
    if (indent == 6 && line.find(':') != std::string::npos) e.push_back({line.substr(6, line.find(':') - 6), ""});
    if (!e.empty()) e.back().second += line;
    at = eol;
  }
  *end = at;
  return e;
}

// The setter's own entries of the earlier generators.yaml's secret group, those of no test of
// the tool's, joined to the new one's, so that bt generate keeps their tests; names gets each.
std::string carried(const std::string& was, const std::string& now, const std::set<std::string>& tools,
                    std::vector<std::string>* names) {
  size_t end, unused;
  std::vector<std::pair<std::string, std::string>> fresh = secretentries(now, &end), old = secretentries(was, &unused);
  if (end == std::string::npos) return now;
  std::set<std::string> have;
  for (const auto& [name, text] : fresh) have.insert(name);
  std::string add;
  for (const auto& [name, text] : old)
    if (!tools.count(name) && !have.count(name)) add += text, names->push_back(name);
  return now.substr(0, end) + add + now.substr(end);
}

// Whether writing path would go through link: path is the link, or lies below it.
bool through(const std::string& link, const std::string& path) { return path == link || path.rfind(link + "/", 0) == 0; }

// An earlier package in DIR, as --force finds it.
struct old {
  std::map<std::string, std::string> wrote;  // the tool's files, by path, with their hashes ("" unknown)
  std::set<std::string> tests;               // the names of the setter's tests
  std::vector<std::string> own, folders;     // the setter's files and folders, not the tool's
  std::map<std::string, std::string> links;  // the setter's links, by path, with their targets
};

bool safepath(const std::string& p) {
  return !p.empty() && p[0] != '/' && p.find("..") == std::string::npos && p.find("//") == std::string::npos;
}

// Reads DIR as an earlier package: refused where anything in it is a link or not a plain file
// or folder, or where it holds no manifest.
int examine(const std::string& dir, old* o) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    fs::file_status st = it->symlink_status(ec);
    if (ec) break;
    std::string rel = it->path().lexically_relative(dir).generic_string();
    if (fs::is_symlink(st)) {
      o->links[rel] = fs::read_symlink(it->path(), ec).string();  // kept as a link, never followed
      if (ec) break;
    } else if (fs::is_directory(st)) {
      o->folders.push_back(rel);
    } else if (!fs::is_regular_file(st)) {
      return fail(dir + "/" + rel, "is not a plain file: remove it first");
    } else if (rel != manifest) {
      o->own.push_back(rel);
    }
  }
  if (ec) return fail(dir, ec.message());
  std::string list;
  if (!readfile(dir + "/" + manifest, &list))
    return fail(dir, std::string("holds no package of tolvaric-package's: ") + manifest + " is missing");
  for (size_t i = 0, j; (j = list.find('\n', i)) != std::string::npos; i = j + 1) {
    std::string line = list.substr(i, j - i), hash, path = line;
    size_t sp = line.find(' ');
    if (sp != std::string::npos) hash = line.substr(0, sp), path = line.substr(sp + 1);
    if (hash == "option") continue;  // read by recorded()
    if (hash == "link") {             // the tool's own, made anew
      o->links.erase(path);
      continue;
    }
    if (hash == "test") {
      std::string name;
      if (!testname(path, &name) || name != path) return fail(dir + "/" + manifest, "names no test of the setter's: " + path);
      o->tests.insert(path);
      continue;
    }
    if (!safepath(path)) return fail(dir + "/" + manifest, "names a path outside the package: " + path);
    o->wrote[path] = hash;
  }
  std::vector<std::string> own;
  for (const std::string& f : o->own)
    if (!o->wrote.count(f)) own.push_back(f);
  o->own = own;
  return 0;
}

// A name under edited/ for path that no earlier kept copy has, as GNU's numbered backups name
// theirs.
std::string keptname(const std::string& tmp, const std::string& path) {
  std::string k = std::string(edited) + "/" + path;
  struct stat st;
  for (int i = 1; lstat((tmp + "/" + k).c_str(), &st) == 0; i++) k = std::string(edited) + "/" + path + ".~" + std::to_string(i) + "~";
  return k;
}

// Writes the package into a fresh folder beside DIR, then puts it in DIR's place: an earlier
// package there changes only at that last step, so a write cut short by a full disk or a signal
// leaves it as it was. The setter's own files come along, and the setter's edits of the tool's
// files are kept under edited/; kept names the latter.
int write(const settings& s, const std::vector<file>& files, const old& before, bool replace,
          std::vector<std::string>* kept) {
  const std::string& dir = s.dir;
  std::string parent = dir.find('/') == std::string::npos ? "." : dir.substr(0, dir.rfind('/'));
  if (parent.empty()) parent = "/";
  std::string tmp = parent + "/." + s.name + ".XXXXXX";
  std::vector<char> t(tmp.begin(), tmp.end());
  t.push_back(0);
  if (!mkdtemp(t.data())) return fail(parent, std::strerror(errno));
  tmp = t.data();
  mode_t mask = umask(0);
  umask(mask);
  chmod(tmp.c_str(), 0777 & ~mask);  // mkdtemp's folder is the owner's alone
  std::error_code gone;               // what is left of it is removed as far as it can be
  auto undo = [&](const std::string& what, int e) {
    fs::remove_all(tmp, gone);
    return fail(what, std::strerror(e));
  };
  std::map<std::string, const std::string*> made;  // the text that each path gets
  std::map<std::string, std::string> stays;        // the setter's edits of files the tool left as they were
  std::string list;
  for (const file& f : files) {
    if (f.link) {
      list += "link " + f.path + "\n";
      continue;
    }
    std::string h = hashof(f.text), text;
    auto it = before.wrote.find(f.path);
    // Where the tool's file is what it wrote before, the setter's edit of it stays in its place.
    if (it != before.wrote.end() && it->second == h && readfile(dir + "/" + f.path, &text) && text != f.text) {
      made[f.path] = &(stays[f.path] = text);
      kept->push_back(f.path + " (yours kept in place: the tool's file is as before)");
    } else {
      made[f.path] = &f.text;
    }
    list += h + " " + f.path + "\n";  // the tool's own text, so that an edit stays known as one
  }
  for (const file& f : s.hand) list += "test " + f.path + "\n";
  for (const std::string& w : s.choices) list += "option " + escaped(w) + "\n";
  for (const auto& [path, text] : made)
    if (!folders(tmp, path) || !writefile(tmp + "/" + path, *text)) return undo(dir + "/" + path, errno);
  for (const file& f : files)
    if (f.link && (!folders(tmp, f.path) || symlink(f.text.c_str(), (tmp + "/" + f.path).c_str()) != 0))
      return undo(dir + "/" + f.path, errno);
  // The setter's folders and files, as they stand.
  for (const std::string& f : before.folders)
    if (!folders(tmp, f + "/x")) return undo(dir + "/" + f, errno);
  for (const std::string& f : before.own) {
    std::string text;
    struct stat st;
    if (!readfile(dir + "/" + f, &text) || lstat((dir + "/" + f).c_str(), &st) != 0) return undo(dir + "/" + f, errno);
    if (!folders(tmp, f) || !writefile(tmp + "/" + f, text, st.st_mode & 07777)) return undo(dir + "/" + f, errno);
  }
  // The setter's links (bt leaves its statement's PDF as one), as they stand, never followed.
  for (const auto& [path, target] : before.links)
    if (!folders(tmp, path) || symlink(target.c_str(), (tmp + "/" + path).c_str()) != 0) return undo(dir + "/" + path, errno);
  // The tool's files that the setter changed since, where the new package would lose the change.
  for (const auto& [path, hash] : before.wrote) {
    std::string text;
    if (!readfile(dir + "/" + path, &text)) continue;  // removed by the setter
    auto it = made.find(path);
    bool same = it != made.end() && *it->second == text;
    if (same || (hash.empty() ? false : hashof(text) == hash)) continue;
    if (hash.empty() && it == made.end()) continue;  // an old manifest's file that the tool no longer writes
    std::string k = keptname(tmp, path);
    if (!folders(tmp, k) || !writefile(tmp + "/" + k, text)) return undo(dir + "/" + path, errno);
    kept->push_back(path + " (yours kept as " + k + ")");
  }
  if (!writefile(tmp + "/" + manifest, list)) return undo(dir + "/" + manifest, errno);

  // A signal held back while writing ends the run here, before DIR changes.
  sigset_t pending;
  sigpending(&pending);
  if (sigismember(&pending, SIGINT) || sigismember(&pending, SIGTERM) || sigismember(&pending, SIGHUP)) {
    fs::remove_all(tmp, gone);
    return fail(dir, "interrupted: nothing written");
  }
  if (!replace) {
    struct stat st;
    bool exists = lstat(dir.c_str(), &st) == 0;  // an empty folder, which rename() takes the place of
    if (exists && rmdir(dir.c_str()) != 0) return undo(dir, errno);
    if (rename(tmp.c_str(), dir.c_str()) != 0) return undo(dir, errno);
    return 0;
  }
  // One swap where the system has it; else two renames, the old package moved back on failure.
  // The earlier package, moved aside, goes; where it cannot, the run says where it was left.
  auto gonewith = [&](const std::string& old) {
    fs::remove_all(old, gone);
    return gone ? fail(old, "the earlier package is left here: " + gone.message()) : 0;
  };
#ifdef RENAME_EXCHANGE
  if (renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, dir.c_str(), RENAME_EXCHANGE) == 0) return gonewith(tmp);
  if (errno != EINVAL && errno != ENOSYS) return undo(dir, errno);
#endif
  std::string aside = tmp + ".old";
  if (rename(dir.c_str(), aside.c_str()) != 0) return undo(dir, errno);
  if (rename(tmp.c_str(), dir.c_str()) != 0) {
    int e = errno;
    rename(aside.c_str(), dir.c_str());
    return undo(dir, e);
  }
  return gonewith(aside);
}

}  // namespace

int main(int argc, char** argv) {
  enum { formatkey = 0x100, seedkey, forcekey, timekey, slowkey, testkey, titlekey, subtaskkey };
  static const option own[] = {{"format", required_argument, nullptr, formatkey},
                               {"seed", required_argument, nullptr, seedkey},
                               {"force", no_argument, nullptr, forcekey},
                               {"time-limit", required_argument, nullptr, timekey},
                               {"slowest", required_argument, nullptr, slowkey},
                               {"test", required_argument, nullptr, testkey},
                               {"title", required_argument, nullptr, titlekey},
                               {"subtask", required_argument, nullptr, subtaskkey},
                               {nullptr, 0, nullptr, 0}};
  std::vector<option> longs = joined({domainopts, own});
  // Under --force the options that made the package in DIR stand first, so that a remake keeps
  // every choice that the call does not make anew; all are then read as one call.
  std::vector<std::string> given, earlier, changes;
  std::string dirword;
  if (int status = callwords(argc, argv, longs.data(), &given, &dirword); status >= 0) return status;
  bool force = std::find(given.begin(), given.end(), "--force") != given.end();
  bool remaking = force && recorded(dirword, &earlier);
  std::vector<std::string> words = remaking ? remade(earlier, given, &changes) : given;
  std::vector<std::string> call = {argv[0]};
  call.insert(call.end(), words.begin(), words.end());
  call.insert(call.end(), {"--", dirword});
  std::vector<char*> callv;
  for (std::string& w : call) callv.push_back(&w[0]);
  callv.push_back(nullptr);
  argc = (int)call.size(), argv = callv.data();
  optind = 0;  // a new scan
  settings s;
  for (const std::string& w : words)
    if (w != "--force" && optname(w) != "--test") s.choices.push_back(w);
  if (s.choices.empty()) s.choices.push_back("");  // made with no options: said so, for a remake
  domainargs args;
  std::vector<std::string> testfiles, subtasks;
  for (int k, status; (k = nextopt(c, argc, argv, "", longs.data(), true, &status)) != optend;) {
    std::string why;
    if (k == optstop) return status;
    if (k == formatkey) {
      if (std::strcmp(optarg, "legacy") != 0 && std::strcmp(optarg, "2025-09") != 0)
        return wrongcall(c, std::string("--format: '") + optarg + "' is neither legacy nor 2025-09");
      s.legacy = std::strcmp(optarg, "legacy") == 0;
    } else if (k == seedkey) {
      s.seedtext = optarg;
      s.seed = seedof(optarg);
    } else if (k == forcekey) {
      s.force = true;
    } else if (k == timekey) {
      if (!decimal(optarg, 0, 3600, &s.timelimit) || s.timelimit <= 0)
        return wrongcall(c, std::string("--time-limit: '") + optarg + "' is not a number of seconds above 0, at most 3600");
      s.timetext = optarg, s.timeset = true;
    } else if (k == slowkey) {
      if (!decimal(optarg, 1, 100000, &s.slowest))
        return wrongcall(c, std::string("--slowest: '") + optarg + "' is not a number from 1 to 100000");
    } else if (k == testkey) {
      testfiles.push_back(optarg);
    } else if (k == subtaskkey) {
      subtasks.push_back(optarg);
    } else if (k == titlekey) {
      s.title = optarg;
      bool line = !s.title.empty() && s.title.find_first_of("\n\r") == std::string::npos, plain = true;
      for (unsigned char ch : s.title) plain &= (ch >= ' ' || ch == '\t') && ch != 127;  // a tab is white space
      if (!line) return wrongcall(c, "--title: a title is one line of text, not empty");
      if (!plain) return wrongcall(c, "--title: a title holds no control characters");
      if (!utf8(s.title)) return wrongcall(c, "--title: a title is UTF-8 text, as problem.yaml and the statement are");
      std::string tex, bad;
      if (!titletex(s.title, &tex, &bad))
        return wrongcall(c, "--title: " + bad + " is no letter that the statement's fonts can set: Latin, Cyrillic and Greek are");
    } else if (args.take(k, optarg, &why)) {
      if (!why.empty()) return wrongcall(c, why);
      const option* o = &domainopts[0];
      while (o->val != k) o++;
      s.flags.push_back(std::string("--") + o->name);
      if (o->has_arg) s.flags.push_back(optarg);
    }
  }
  if (argc - optind != 1) return wrongcall(c, argc == optind ? "needs DIR" : "takes one DIR");
  std::string why;
  if (!args.done(&s.d, &why)) return wrongcall(c, why);
  // Both words go into the generator's command, which splits at white space.
  bool word = !s.seedtext.empty();
  for (unsigned char ch : s.seedtext) word &= ch > ' ' && ch < 127 && !std::strchr("\"'\\#{}:", ch);
  if (!word) return wrongcall(c, "--seed: a seed of the package is one word of letters, digits and signs");
  s.dir = argv[optind];
  while (s.dir.size() > 1 && s.dir.back() == '/') s.dir.pop_back();
  s.name = s.dir.substr(s.dir.rfind('/') + 1);
  bool shortname = !s.name.empty();
  for (char ch : s.name) shortname &= (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
  if (!shortname) return wrongcall(c, "DIR's name '" + s.name + "' is not a short name: lowercase letters and digits");
  if (s.title.empty()) s.title = s.name;
  if (!s.timeset) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", s.timelimit = neededlimit(s));
    s.timetext = b;
  }
  if (!meetable(s.d, &why)) return fail("the domain", why);
  if (!subtasks.empty() && !s.legacy)
    return wrongcall(c, "--subtask: the 2025-09 format has no scoring package here, as BAPCtools cannot check one yet; use --format legacy");
  for (const std::string& words : subtasks) {
    int e = subtaskof(words, s, &why);
    if (e == 1) return wrongcall(c, "--subtask '" + words + "': " + why);
    if (e == 2) return fail("--subtask '" + words + "'", why);
  }

  // What stands in DIR: nothing, an empty folder, or a package that --force may replace.
  struct stat st;
  bool exists = lstat(s.dir.c_str(), &st) == 0, replace = false;
  if (exists && S_ISLNK(st.st_mode)) return fail(s.dir, "is a link: give the folder itself");
  if (exists && !S_ISDIR(st.st_mode)) return fail(s.dir, "is not a folder");
  old before;
  std::error_code ec;
  bool empty = exists && fs::is_empty(s.dir, ec);
  if (ec) return fail(s.dir, ec.message());
  if (exists && !empty) {
    if (!s.force) return fail(s.dir, "exists and is not empty (--force replaces a package that tolvaric-package wrote)");
    // One --force at a time: a second would find the first one's half-made state, and report
    // edits that nobody made. The lock ends with the process.
    int lock = open(s.dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (lock < 0) return fail(s.dir, std::strerror(errno));
    if (flock(lock, LOCK_EX | LOCK_NB) != 0)
      return fail(s.dir, errno == EWOULDBLOCK ? "another tolvaric-package is writing this package: run again once it ends"
                                              : std::strerror(errno));
    if (int e = examine(s.dir, &before)) return e;
    // Every folder of the earlier package is emptied once the new one stands: one that cannot
    // be (read-only, for a user without root) is refused before anything is written.
    std::vector<std::string> emptied = {s.dir};
    for (const std::string& f : before.folders) emptied.push_back(s.dir + "/" + f);
    for (const std::string& path : emptied)
      if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return fail(path, std::string("cannot be replaced: ") + std::strerror(errno));
    // A link where the earlier package had a file, or on the way to one, is refused before
    // anything is read; one where the new package writes, once that is known.
    for (const auto& [link, target] : before.links)
      for (const auto& [path, hash] : before.wrote)
        if (through(link, path)) return fail(s.dir + "/" + link, nolink);
    replace = true;
  }
  // The setter's tests: those of the earlier package, then those given, which replace any of
  // the same name.
  std::map<std::string, std::string> hand;
  for (const std::string& name : before.tests) {
    std::string text;
    // In data/secret, or in the subtask's group that it joined.
    bool found = readfile(s.dir + "/data/secret/" + name + ".in", &text);
    for (const std::string& f : before.folders)
      if (!found && f.rfind("data/secret/", 0) == 0) found = readfile(s.dir + "/" + f + "/" + name + ".in", &text);
    if (!found) continue;  // removed by the setter
    hand[name] = text;
  }
  std::map<std::string, std::string> from;  // the file of each test given, by its name
  for (const std::string& path : testfiles) {
    std::string name, text;
    if (!testname(path, &name))
      return wrongcall(c, "--test: '" + path + "': a test is named by its file, less .in: lowercase letters, digits, "
                          "- and _, and no name of the package's own tests");
    if (from.count(name)) return wrongcall(c, "--test: '" + from[name] + "' and '" + path + "' are both the test " + name);
    from[name] = path;
    // A FIFO or a device would block or never end: only a plain file, found before it is opened.
    struct stat ts;
    if (stat(path.c_str(), &ts) != 0) return fail(path, std::strerror(errno));
    if (!S_ISREG(ts.st_mode)) return fail(path, "is not a plain file");
    if (!readfile(path, &text)) return fail(path, std::strerror(errno));
    hand[name] = text;
  }
  for (const auto& [name, text] : hand) s.hand.push_back({name, text});

  content p;
  if (!gather(s, &p, &why)) return fail(s.dir, why);
  std::vector<file> files = s.legacy ? legacy(s, p) : current(s, p);
  // The setter's entries of generators.yaml come along: every name of the tool's tests, whether
  // this package has it or not, is the tool's; any other is the setter's.
  std::vector<std::string> entries;
  std::string oldyaml;
  if (replace && readfile(s.dir + "/generators/generators.yaml", &oldyaml)) {
    std::set<std::string> tools(before.tests.begin(), before.tests.end());
    for (int k = 0; k < ncases; k++) tools.insert(cases[k].name);
    for (int k = 0; k < nrandoms; k++) tools.insert(randoms[k].name);
    for (const file& f : s.hand) tools.insert(f.path);
    for (file& f : files)
      if (f.path == "generators/generators.yaml") f.text = carried(oldyaml, f.text, tools, &entries);
  }
  // Nothing that the tool did not write is written over, and nothing is written through a link.
  for (const std::string& own : before.own)
    for (const file& f : files)
      if (f.path == own) return fail(s.dir + "/" + own, "was not written by tolvaric-package: move it away first");
  for (const auto& [link, target] : before.links)
    for (const file& f : files)
      if (through(link, f.path)) return fail(s.dir + "/" + link, nolink);
  std::vector<std::string> keptedits;
  // Held back while the package is written, so that it stands whole or not at all.
  sigset_t block, was;
  sigemptyset(&block);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&block, sig);
  sigprocmask(SIG_BLOCK, &block, &was);
  int status = write(s, files, before, replace, &keptedits);
  sigprocmask(SIG_SETMASK, &was, nullptr);
  if (status) return status;

  size_t tests = 0, partial = 0;
  for (const group& g : p.groups) tests += g.tests.size();
  for (const planting& pg : p.planted) partial += pg.partial;
  std::printf("%s: %s package %s: %zu samples, %zu tests (%zu yours), %zu planted wrong solutions", c.tool,
              s.legacy ? (s.subtasks.empty() ? "legacy" : "legacy scoring") : "2025-09", s.dir.c_str(), p.samples.size(),
              tests, s.hand.size(), p.planted.size() - partial);
  if (!s.subtasks.empty()) std::printf(", %zu partial ones", partial);
  std::printf("\n");
  for (const group& g : p.groups) {
    if (!g.st) continue;
    std::vector<int> from;
    for (auto [h, t] : g.also) {
      int k = (int)(h - p.groups.data()) + 1;
      if (std::find(from.begin(), from.end(), k) == from.end()) from.push_back(k);
    }
    std::string linked = g.also.empty() ? "" : " and " + std::to_string(g.also.size()) + " linked from " + subtasklist(from);
    std::printf("  %s: %lld points, %zu tests%s%s%s\n", g.folder.c_str(), g.st->points, g.tests.size(), linked.c_str(),
                g.st->flags.empty() ? (linked.empty() ? ", the whole domain" : "; the whole domain") : ": ",
                joinwords(g.st->flags, " ").c_str());
  }
  for (const planting& pg : p.planted) {
    if (pg.partial)
      std::printf("  planted %s (partially_accepted, %lld of %lld points): %s; %s %s it right; %s catch it\n", pg.pl->name,
                  pg.score, s.total, pg.pl->what, subtasklist(pg.kept).c_str(), pg.kept.size() == 1 ? "keeps" : "keep", pg.by.c_str());
    else
      std::printf("  planted %s (%s): %s; %s %s it\n", pg.pl->name, pg.pl->folder, pg.pl->what, pg.by.c_str(),
                  pg.by.find(',') == std::string::npos ? "catches" : "catch");
  }
  std::printf("  %s\n", limitline(s).c_str());
  for (const std::string& l : p.notes) std::printf("  %s\n", l.c_str());
  for (const std::string& l : keptedits) std::printf("  edited since: %s\n", l.c_str());
  for (const std::string& l : entries) std::printf("  carried your generators.yaml entry %s\n", l.c_str());
  if (force && replace && !remaking) std::printf("  made from this call's options alone: the earlier package recorded none\n");
  if (remaking) {
    std::vector<std::string> same;
    for (const std::string& w : s.choices)
      if (!w.empty() && std::find(given.begin(), given.end(), w) == given.end()) same.push_back(shownword(w));
    std::printf("  remade with its recorded options: %s\n", same.empty() ? "none" : joinwords(same, " ").c_str());
    for (const std::string& l : changes) std::printf("  changed %s\n", l.c_str());
  }
  std::vector<std::string> miss = missed(p.r, s.d);
  std::printf("  not reached: %s\n", miss.empty() ? "nothing" : joinwords(miss, ", ").c_str());
  if (std::fflush(stdout) != 0) return fail("standard output", std::strerror(errno));
  return 0;
}
