// The package's content: its samples, each group's tests and the plants that they catch, each
// test read, validated, answered and (the first sample) placed once, through the caller's scratch.
#include "content.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "gen.h"
#include "job.h"
#include "plantrun.h"
#include "sha512.h"
#include "val.h"

namespace {

// Reads a valid job of d into *t, through w; else false with the validator's words in *why.
bool readtest(const std::string& text, const domain& d, scratch& w, test* t, std::string* why) {
  int a, b;
  fault f;
  points& job = w.job;
  if (strict(text.data(), text.size(), d, job, &a, &b, &f) != valid)
    return *why = std::to_string(f.line) + ":" + std::to_string(f.col) + ": " + f.what, false;
  t->text = text;
  t->job.pts.clear();
  for (int i = 0; i < job.n; i++) t->job.pts.push_back({job.x[i], job.y[i]});
  t->job.a = a, t->job.b = b;
  return true;
}

// t's points, as read, into w's job.
void load(scratch& w, const test& t) {
  points& job = w.job;
  job.n = (int)t.job.pts.size();
  for (int i = 0; i < job.n; i++) job.x[i] = t.job.pts[i].first, job.y[i] = t.job.pts[i].second;
}

// How a test's way into the package ends: taken, refused by the domain (with the validator's
// words), or out of memory, which ends the package.
enum class admission { taken, refused, nomemory };

// Reads text as a valid job of d into t, answers it, adds what it reaches to p's summary, and
// places it where it is the first sample and has points: all on w's job, read once.
admission take(const std::string& text, const domain& d, scratch& w, content* p, test* t, std::string* why) {
  if (!readtest(text, d, w, t, why)) return admission::refused;
  if (!p->r.add(w.job, w.ws, (int)t->job.a, (int)t->job.b, &t->count)) return admission::nomemory;
  if (t->kind == test::sample && p->samples.empty() && !t->job.pts.empty()) {
    load(w, *t);  // as read: the summary merged the copies of a point
    if (!prepare(w.job, w.ws)) return admission::nomemory;
    p->placed = true;
    p->first = bestplace(w.job, (int)t->job.a, (int)t->job.b, w.t);
    p->firstjob = t->job;
  }
  p->texts.insert(text);
  return admission::taken;
}

// bt's seed for a generator's command: its SHA-512 as a number, mod 2^31.
uint64_t btseed(const std::string& command) {
  std::string h = sha512hex(command);
  return std::strtoull(h.substr(h.size() - 8).c_str(), nullptr, 16) & 0x7fffffff;
}

// A sample's points moved along both axes into d's coordinates, where they fit; its count
// stays.
std::string movedinto(const std::string& text, const domain& d, scratch& sc) {
  test t;
  std::string w;
  if (!readtest(text, solvers(), sc, &t, &w) || t.job.pts.empty()) return text;
  long long lo = LLONG_MAX, hi = LLONG_MIN;
  for (auto [px, py] : t.job.pts) lo = std::min({lo, (long long)px, (long long)py}), hi = std::max({hi, (long long)px, (long long)py});
  long long to = std::max<long long>(d.cmin, std::min(lo, coordtop(d, t.job.a, t.job.b) - (hi - lo)));
  std::vector<std::pair<int, int>> pts;
  for (auto [px, py] : t.job.pts) pts.push_back({(int)(px + to - lo), (int)(py + to - lo)});
  return jobtext(pts, t.job.a, t.job.b);
}

// A sample fitted to d as the tests are: its sides taken into d's range, its points cut to d's
// count, and the whole moved into d's coordinates. The text as it was where it is no job.
std::string fitted(const std::string& text, const domain& d, scratch& sc) {
  test t;
  std::string w;
  if (!readtest(text, solvers(), sc, &t, &w)) return text;
  testjob j = t.job;
  j.a = std::min<long long>(std::max<long long>(j.a, d.smin), d.smax);
  j.b = std::min<long long>(std::max<long long>(j.b, d.smin), d.smax);
  if ((long long)j.pts.size() > d.nmax) j.pts.resize(d.nmax);
  return movedinto(jobtext(j.pts, j.a, j.b), d, sc);
}

// Moves a job that an earlier test holds word for word by the least step that keeps it in d and
// able to catch what it caught: a shift keeps the count, a side's change keeps a count of 0, and
// where no shift fits, the points are listed from a later one on.
bool apart(testjob* t, const domain& d, const std::set<std::string>& texts, scratch& sc) {
  auto fits = [&](const testjob& m) {
    std::string text = jobtext(m.pts, m.a, m.b), w;
    test probe;
    if (texts.count(text) || !readtest(text, d, sc, &probe, &w)) return false;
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

// t's job taken into d, moved apart from every earlier test where it repeats one.
admission admit(scratch& sc, content* p, const domain& d, test* t, std::string* why) {
  std::string text = jobtext(t->job.pts, t->job.a, t->job.b);
  if (p->texts.count(text)) {
    if (!apart(&t->job, d, p->texts, sc)) return *why = "it would repeat an earlier test, and no shift keeps it apart", admission::refused;
    text = jobtext(t->job.pts, t->job.a, t->job.b);
  }
  return take(text, d, sc, p, t, why);
}

// t into g where it is taken, else a note of why it is left out: false only where memory runs
// out.
bool into(group* g, content* p, const std::string& at, test& t, admission a, const std::string& why) {
  if (a == admission::taken) g->tests.push_back(t);
  if (a == admission::refused) p->notes.push_back(at + t.name + " left out: " + why);
  return a != admission::nomemory;
}

// The tool's own tests of g's domain: the cases, then the drawn ones.
bool maketests(const settings& s, scratch& sc, content* p, group* g, std::string* why) {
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
    if (!into(g, p, at, t, admit(sc, p, d, &t, &w), w)) return *why = "out of memory", false;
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
    t.command = std::string(gs.shape == uniform ? "" : std::string("--shape ") + shapes[gs.shape].name + " ") + "-n " + std::to_string(gs.n) + " --lo " +
                std::to_string(gs.lo) + " --hi " + std::to_string(gs.hi) + " -a " + std::to_string(gs.a) + " -b " +
                std::to_string(gs.b) + tail + " --seed {seed}";
    gs.seed = btseed("tolvaric-gen.cpp " + t.command);
    if (!genpoints(gs, &t.job.pts, &w)) return *why = t.name + ": " + w, false;
    t.job.a = gs.a, t.job.b = gs.b;
    if (!into(g, p, at, t, admit(sc, p, d, &t, &w), w)) return *why = "out of memory", false;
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

// Where a plant stands against the groups: caught in each, kept right by some subtasks'
// domains and caught in the rest, or neither somewhere, which *why names.
bool placeplant(const settings& s, const content& p, const plant& pl, planting* pg, std::string* why) {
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
    // By the cases named to catch it; where none of them does in this domain, by any of the
    // tool's tests, so that a narrow domain keeps every plant that its tests show wrong.
    for (int pass = 0; pass < 2 && hit.empty() && !(pass == 1 && pl.caught.empty()); pass++)
      for (auto [from, t] : all) {
        bool named = (pl.caught.empty() || pass == 1) && t->kind != test::hand;
        for (const char* name : pl.caught) named |= pass == 0 && t->name == name;
        std::string miss;
        if (named && catches(pl, t->job, t->count, plantsecs(s), &miss) && fails(pl, *t, &miss)) {
          hit = from == &g ? t->name : linkname(*from, *t);
          break;
        }
        if (named && pass == 0) w = miss;  // the named cases say why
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

// Malformed files that the validator must refuse, each checked against the domain first. Each
// ends in a line feed, as bt ends every file it writes.
std::vector<std::pair<std::string, std::string>> invalidinputs(const domain& d, scratch& sc) {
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
    if (!readtest(f.second, d, sc, &t, &w)) out.push_back(f);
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
    if (readtest(file(0, lines.size() - 1), d, sc, &t, &w) && readtest(file(1, lines.size()), d, sc, &t, &w) &&
        !readtest(over, d, sc, &t, &w))
      out.push_back({"count-too-large", over});
  }
  return out;
}

// The samples: the example's idea at a size that stands on the statement's first page with the
// text, six points on a coarse grid and a cluster of five that only the turned rectangle covers
// whole; and a small one where only the turned rectangle does best. Each as it stands, moved
// or fitted into the domain; where neither fits, one drawn small within it, from a seed of its
// own.
bool samplesof(const settings& s, scratch& sc, content* p, std::string* why) {
  const std::vector<file> samples = {
      {"01-example", "11\n0 0\n10 0\n20 0\n0 40\n10 40\n20 40\n10 20\n11 21\n12 22\n10 23\n11 24\n4 2\n"},
      {"02-turned", "2\n0 0\n4 3\n3 4\n"}};
  auto add = [&](test& t, const std::string& text) {
    std::string w;
    admission a = take(text, s.d, sc, p, &t, &w);
    if (a == admission::taken) p->samples.push_back(t);
    return a != admission::nomemory;
  };
  for (const file& f : samples) {
    test t, probe;
    t.name = f.path, t.kind = test::sample;
    std::string w, unfitted;  // why it does not fit as it stands, said where nothing fits it
    std::string text = f.text;
    if (!readtest(text, s.d, sc, &probe, &w) && !readtest(text = movedinto(f.text, s.d, sc), s.d, sc, &probe, &w) &&
        !readtest(text = fitted(f.text, s.d, sc), s.d, sc, &probe, &unfitted)) {
      p->notes.push_back("sample " + f.path + " left out: " + w);
      continue;
    }
    if (p->texts.count(text)) continue;  // fitted into the first: one is enough
    if (!add(t, text)) return *why = "out of memory", false;
  }
  genspec g;
  std::vector<std::pair<int, int>> drawn;
  std::string w;
  bool drew = false;
  for (int k = 0; k < nrandoms && p->samples.empty() && !drew; k++)
    drew = randomspec(k, s.d, &g, &w) && (g.seed = s.seed ^ 0x5A3B1E, genpoints(g, &drawn, &w));
  if (drew) {
    test t;
    t.name = "01-drawn", t.kind = test::sample;
    if (!add(t, jobtext(drawn, g.a, g.b))) return *why = "out of memory", false;
    if (!p->samples.empty()) p->notes.push_back("sample 01-drawn made for the domain, which neither sample fits");
  }
  return true;
}

// A setter's test stands in the first group whose domain holds it, and the others that hold it
// link to it there. Two tests of one text draw "Identical input files" from the clients, and the
// package's own test is what its plants are judged by: a setter's test that is one is refused.
bool handtests(const settings& s, scratch& sc, content* p, std::string* why) {
  for (const file& f : s.hand) {
    test t, probe;
    t.name = f.path, t.kind = test::hand;
    std::string w;
    group* to = nullptr;
    for (auto g = p->groups.rbegin(); g != p->groups.rend(); ++g)
      if (readtest(f.text, g->d, sc, &probe, &w)) to = &*g;
    if (!to)
      return *why = "the test " + f.path + (s.subtasks.empty() ? " is not in the domain: " : " is in no subtask's domain: ") + w, false;
    for (const test& o : p->samples)
      if (o.text == f.text) return *why = "the test " + f.path + " is the sample " + o.name + ", which the package holds", false;
    for (const group& g : p->groups)
      for (const test& o : g.tests)
        if (o.text == f.text)
          return *why = "the test " + f.path + " is " + (o.kind == test::hand ? "your test " : "the package's test ") + o.name +
                        (o.kind == test::hand ? "" : ", which it holds already"),
                 false;
    if (take(f.text, to->d, sc, p, &t, &w) != admission::taken) return *why = "out of memory", false;
    to->tests.push_back(t);
  }
  return true;
}

// Each group holds the tests of the groups within it, as olympiads build them: a solution wrong
// on a small test loses every group that holds it; and each setter's test that its domain holds.
void linkgroups(content* p, scratch& sc) {
  for (group& g : p->groups)
    for (const group& h : p->groups) {
      std::string w;
      if (&h == &g) continue;
      bool within = narrows(h.d, g.d, &w);
      for (const test& t : h.tests) {
        test probe;
        if (within || (t.kind == test::hand && readtest(t.text, g.d, sc, &probe, &w))) g.also.push_back({&h, &t});
      }
    }
}

// Each plant that the tests show wrong goes in; the rest are noted, but for those that the domain
// rules out, and those that the setter deleted.
void plantall(const settings& s, content* p) {
  for (const plant& pl : plants) {
    if (s.unplanted.count(pl.name)) {
      p->notes.push_back(std::string(pl.name) + " not planted: you deleted it (its line 'unplanted " + pl.name +
                         "' out of .tolvaric-package plants it again)");
      continue;
    }
    planting pg;
    pg.pl = &pl;
    std::string w;
    if (placeplant(s, *p, pl, &pg, &w)) {
      p->planted.push_back(pg);
      continue;
    }
    bool quiet = !pl.caught.empty();  // ruled out by the domain: no news
    for (const char* name : pl.caught) {
      int k = casenamed(name);  // every name a case, as the tests hold
      quiet &= k >= 0 && cases[k].needless(s.d);
    }
    quiet |= !s.subtasks.empty() && pl.keeps && pl.keeps(s.d);
    if (!quiet) p->notes.push_back(std::string(pl.name) + " not planted: " + w);
  }
}

}  // namespace

bool gather(const settings& s, scratch& sc, content* p, std::string* why) {
  if (!samplesof(s, sc, p, why)) return false;
  if (s.subtasks.empty()) p->groups.push_back({"", nullptr, s.d, s.flags, {}, {}});
  for (size_t k = 0; k < s.subtasks.size(); k++) {
    const subtask& st = s.subtasks[k];
    std::vector<std::string> flags = s.flags;
    flags.insert(flags.end(), st.flags.begin(), st.flags.end());
    p->groups.push_back({"subtask" + std::to_string(k + 1), &st, st.d, flags, {}, {}});
  }
  for (group& g : p->groups)
    if (!maketests(s, sc, p, &g, why)) return false;
  if (!handtests(s, sc, p, why)) return false;
  linkgroups(p, sc);
  if (p->samples.empty() && p->groups[0].tests.empty()) return *why = "the domain holds none of the tests", false;
  p->invalid = invalidinputs(s.d, sc);
  for (const group& g : p->groups)
    if (g.st && g.tests.empty() && g.also.empty()) return *why = g.folder + "'s domain holds none of the tests", false;
  plantall(s, p);
  return true;
}

std::string linkname(const group& from, const test& t) { return from.folder + "-" + t.name; }

std::string subtasklist(const std::vector<int>& k) {
  std::string t = k.size() == 1 ? "subtask " : "subtasks ";
  for (size_t i = 0; i < k.size(); i++) t += (i == 0 ? "" : i + 1 == k.size() ? " and " : ", ") + std::to_string(k[i]);
  return t;
}
