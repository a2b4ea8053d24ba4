// tolvaric-package: writes a problem package that judges build and run as it stands: the
// validator, the checker and the solver each as one source, planted wrong solutions, a
// statement, and a test set drawn from a seed within the domain, each test with its answer.
// Exit status: 0 written, 2 a wrong call or a package that could not be written; then nothing
// of the new package is left behind, and an earlier package in DIR stands as it was.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "content.h"
#include "folder.h"
#include "formats.h"
#include "settings.h"

namespace {

// The call's words, and under --force those that made the earlier package.
struct remake {
  std::vector<std::string> given, changes;  // the call's own, and what they changed
  bool force = false;
  bool remaking = false;  // made from the options that the earlier package recorded
};

// What was written, and what the setter should know of it.
// The time limit that the package's problem.yaml holds where the setter's edit of it set
// another than the tool's, as bt reads it; "" where it holds the tool's.
std::string ownlimit(const settings& s) {
  std::FILE* f = std::fopen((s.dir + "/problem.yaml").c_str(), "r");
  if (!f) return "";
  char line[256];
  std::string v;
  while (v.empty() && std::fgets(line, sizeof line, f)) {
    std::string l = line;
    size_t at = l.find("time_limit:");
    if (at == std::string::npos || l.find_first_not_of(' ') != at) continue;
    v = l.substr(at + 11);
    v.erase(0, v.find_first_not_of(" \t"));
    v.erase(v.find_last_not_of(" \t\r\n") + 1);
  }
  std::fclose(f);
  return v == s.timetext ? "" : v;
}

void report(const settings& s, const content& p, const remake& r, bool replace, const std::vector<std::string>& kept,
            const setters& news) {
  size_t tests = 0, partial = 0;
  for (const group& g : p.groups) tests += g.tests.size();
  for (const planting& pg : p.planted) partial += pg.partial;
  size_t samples = p.samples.size(), planted = p.planted.size() - partial;
  std::printf("%s: %s package %s: %zu sample%s, %zu test%s (%zu yours), %zu planted wrong solution%s", c.tool,
              (s.fmt->name + std::string(s.subtasks.empty() ? "" : " scoring")).c_str(), s.dir.c_str(), samples,
              samples == 1 ? "" : "s", tests, tests == 1 ? "" : "s", s.hand.size(), planted, planted == 1 ? "" : "s");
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
  std::string own = s.fmt->derivedlimit ? "" : ownlimit(s);
  if (own.empty())
    std::printf("  %s\n", limitline(s).c_str());
  else  // the setter's, kept in place: the one that stands
    std::printf("  time limit: %s s, your problem.yaml's, kept in place; a solution %g times slower than the solver needs "
                "%.1f s\n", own.c_str(), s.slowest, neededlimit(s));
  for (const std::string& l : p.notes) std::printf("  %s\n", l.c_str());
  for (const std::string& l : kept) std::printf("  %s\n", l.c_str());
  for (const group& g : p.groups)
    for (const test& t : g.tests)
      if (t.kind == test::hand && news.edited.count(t.name))
        std::printf("  your test %s, edited since, answered again: %d\n", t.name.c_str(), t.count);
  for (const std::string& name : news.dropped)
    std::printf("  dropped your test %s: its file is gone from data/secret\n", name.c_str());
  if (r.force && !replace) std::printf("  made anew: %s held no package to replace\n", s.dir.c_str());
  if (r.force && replace && !r.remaking) std::printf("  made from this call's options alone: the earlier package recorded none\n");
  if (r.remaking) {
    std::vector<std::string> same;
    for (const std::string& w : s.choices)
      if (!w.empty() && std::find(r.given.begin(), r.given.end(), w) == r.given.end()) same.push_back(shownword(w));
    std::printf("  remade with its recorded options: %s\n", same.empty() ? "none" : joinwords(same, " ").c_str());
    for (const std::string& l : r.changes) std::printf("  %s\n", l.c_str());
  }
  std::vector<std::string> miss = missed(p.r, s.d);
  std::printf("  not reached: %s\n", miss.empty() ? "nothing" : joinwords(miss, ", ").c_str());
}


}  // namespace

int toolmain(int argc, char** argv) {
  // Under --force the options that made the package in DIR stand first, so that a remake keeps
  // every choice that the call does not make anew.
  remake r;
  std::vector<std::string> earlier;
  std::string dir;
  if (int status = callwords(argc, argv, &r.given, &dir); status >= 0) return status;
  r.force = std::find(r.given.begin(), r.given.end(), "--force") != r.given.end();
  // An option that this version no longer has would be taken for the call's own mistake: the
  // manifest is refused, by its line.
  if (failure e; r.force && !recorded(dir, &earlier, &r.remaking, &e)) return fail(e.what, e.why);
  settings s;
  std::vector<std::pair<std::string, std::string>> tests;
  if (int status = readsettings(r.remaking ? remade(earlier, r.given, &r.changes) : r.given, dir, &s, &tests); status >= 0)
    return status;

  old before;
  bool replace;
  failure e;
  setters news;
  if (!claim(s, &before, &replace, &e) || !handtests(&s, before, tests, &news, &e)) return fail(e.what, e.why);
  s.unplanted = before.unplanted;
  std::unique_ptr<scratch> w(new scratch);
  content p;
  std::string why;
  if (!gather(s, *w, &p, &why)) return fail(s.dir, why);
  std::vector<file> files = s.fmt->layout(s, p);
  std::vector<std::string> kept;
  if (!fits(s, before, files, &e) || !write(s, files, before, replace, &kept, &e)) return fail(e.what, e.why);

  report(s, p, r, replace, kept, news);
  if (std::fflush(stdout) != 0) return fail("standard output", std::strerror(errno));
  return 0;
}

int main(int argc, char** argv) { return guarded(c.tool, 2, toolmain, argc, argv); }
