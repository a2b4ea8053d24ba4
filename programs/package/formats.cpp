// Each format's layout of the package, as its client reads it: the legacy Kattis one that
// problemtools checks, and the 2025-09 one that BAPCtools checks.
#include "formats.h"

#include <cstdio>

#include "solution.h"
#include "statement.h"
#include "testset.h"

extern const char onefile_tolvaric[], onefile_check[], onefile_val[], onefile_gen[], onefile_visualizer[], planted[];

namespace {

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

// What both formats hold alike: the sources, the tests with their answers, the planted ones.
std::vector<file> common(const settings& s, const content& p) {
  std::vector<file> f = {{"input_validators/tolvaric-val.cpp", onefile_val},
                         {std::string(s.fmt->checker) + "/tolvaric-check.cpp", onefile_check},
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

std::vector<file> kattis(const settings& s, const content& p) {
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
  f.push_back({s.fmt->statement, statement(s, p)});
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

std::vector<file> bapc(const settings& s, const content& p) {
  std::vector<file> f = common(s, p);
  f.push_back({"problem.yaml", "problem_format_version: 2025-09\ntype: pass-fail\nname: " + quoted(s.title) + "\nuuid: " + uuid(s) +
                                   "\nlicense: public domain\nlimits:\n  time_limit: " + s.timetext + "\n"});
  f.push_back({s.fmt->statement, statement(s, p)});
  f.push_back({"solution/solution.en.tex", solution(s, p)});  // bt solutions and bt zip build it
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
  if (!p.invalid.empty()) y += "  invalid_input:\n    data:\n";
  for (const auto& [name, text] : p.invalid) {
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

}  // namespace

const format formats[] = {
    {"legacy", "problemtools", true, true, false, "output_validators", "problem_statement/problem.tex", "", kattis},
    // bt sets the name raw in a \renewcommand: each of these would be read as TeX.
    {"2025-09", "BAPCtools", false, false, true, "output_validator", "statement/problem.en.tex", "#$%&\\^_{}~", bapc},
};
const int nformats = sizeof formats / sizeof formats[0];
