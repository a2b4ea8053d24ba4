// What the package tests share: the tool, a package's files read back, and a package built and
// run as a judge builds and runs it.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "job.h"
#include "proc.h"

inline const std::string pkg = TOLVARIC_PACKAGE, gen = TOLVARIC_GEN;

// The tool's run in s.work with args, which must make a package: a failure says the status and
// the tool's words.
inline testing::AssertionResult makes(const Scratch& s, std::vector<std::string> args) {
  args.insert(args.begin(), pkg);
  Outcome o = launch(s, args);
  if (o.status == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "status " << o.status << ": " << o.err;
}

// Every file below root, by its path from root.
inline std::map<std::string, std::string> tree(const fs::path& root) {
  std::map<std::string, std::string> t;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (!e.is_directory()) t[fs::relative(e.path(), root).string()] = e.is_symlink() ? "<link>" : slurp(e.path());
  return t;
}

inline std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> w;
  std::istringstream in(s);
  for (std::string x; in >> x;) w.push_back(x);
  return w;
}

// A format's layout, as the tests read a package back: where the validator's flags lie, and
// what the package holds beside its tests.
struct layout {
  const char* format;     // as --format names it
  const char* flagsfile;  // the validator's flags: one line of words, or a YAML list of them
  bool flagsline;
  bool visualizer;        // an input visualizer that draws each test
  bool invalid;           // inputs that the validator must refuse
  bool slides;            // solution slides that name each plant's fault
};
inline const layout legacy{"legacy", "data/testdata.yaml", true, false, false, false};
inline const layout bapc2025{"2025-09", "data/test_group.yaml", false, true, true, true};

// The input validator's flags as the package gives them to judges.
// Each is a YAML string in double quotes, as both clients read them.
inline std::vector<std::string> valflags(const fs::path& p, const layout& l) {
  std::string y = slurp(p / l.flagsfile);
  auto unquote = [](std::string w) {
    EXPECT_TRUE(w.size() >= 2 && w.front() == '"' && w.back() == '"') << w;
    return w.substr(1, w.size() - 2);
  };
  if (l.flagsline) return words(unquote(y.substr(y.find(": ") + 2, y.find('\n') - y.find(": ") - 2)));
  std::vector<std::string> f;
  std::istringstream in(y.substr(0, y.find("output_validator_args")));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("  - ", 0) == 0) f.push_back(unquote(line.substr(4)));
  return f;
}

// The paths that the manifest lists as the tool's, each beside its hash; not the setter's tests,
// nor the options that made the package.
inline std::set<std::string> listed(const std::string& manifest) {
  std::set<std::string> paths;
  std::istringstream in(manifest);
  for (std::string line; std::getline(in, line);) {
    std::string hash = line.substr(0, line.find(' '));
    if (hash != "test" && hash != "option") paths.insert(line.substr(line.find(' ') + 1));
  }
  return paths;
}

// Compilers at once in one test: CTest counts the package tests as this many processors
// (PROCESSORS in CMakeLists.txt), so that the suite keeps to make test's -j.
inline const size_t compilers = 4;

// Builds each source with g++ -O2 as a judge does; the programs by their names.
inline std::map<std::string, std::string> build(const std::vector<fs::path>& sources, const fs::path& bin) {
  std::map<std::string, std::string> progs;
  fs::create_directories(bin);
  for (size_t first = 0; first < sources.size(); first += compilers) {
    std::vector<std::pair<std::unique_ptr<Scratch>, pid_t>> runs;
    for (size_t i = first; i < sources.size() && i < first + compilers; i++) {
      std::string out = (bin / sources[i].stem()).string();
      runs.push_back({std::make_unique<Scratch>(), 0});
      runs.back().second = start(*runs.back().first, {"/usr/bin/g++", "-O2", "-std=c++17", "-o", out, sources[i].string()});
      progs[sources[i].stem().string()] = out;
    }
    for (auto& [s, pid] : runs) {
      Outcome o = finish(*s, pid);
      EXPECT_EQ(o.status, 0) << o.err;
    }
  }
  return progs;
}

// The planted solutions in the folders of p's submissions/.
inline std::vector<fs::path> plantsin(const fs::path& p, const std::vector<const char*>& folders) {
  std::vector<fs::path> planted;
  for (const char* folder : folders)
    if (fs::exists(p / "submissions" / folder))
      for (const auto& e : fs::directory_iterator(p / "submissions" / folder)) planted.push_back(e.path());
  return planted;
}

// Package p built as a judge builds it: its validator, its accepted solution and, in 2025-09, its
// input visualizer, then the sources given; the programs by their names.
inline std::map<std::string, std::string> judgebuild(const fs::path& p, const std::vector<fs::path>& more, const fs::path& bin) {
  std::vector<fs::path> sources = {p / "input_validators/tolvaric-val.cpp", p / "submissions/accepted/tolvaric.cpp"};
  if (fs::exists(p / "input_visualizer")) sources.push_back(p / "input_visualizer/tolvaric-visualizer.cpp");
  sources.insert(sources.end(), more.begin(), more.end());
  return build(sources, bin);
}

// A program's run with a file on standard input.
inline Outcome run(const std::vector<std::string>& argv, const fs::path& in) {
  Scratch s;
  fs::create_symlink(in, s.root / "stdin");
  return launch(s, argv);
}

inline std::string answer(const std::string& in) {
  int res;
  std::string why;
  EXPECT_EQ(solve(in.data(), in.size(), &res, &why), solved) << why;
  return std::to_string(res) + "\n";
}
