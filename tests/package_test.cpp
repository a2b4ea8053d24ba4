// tolvaric-package as a setter runs it: the package it writes, built from its own sources as a
// judge builds them, holds every test to the solver and fails every planted wrong solution; bad
// calls and failed writes leave nothing that claims to be a package.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>

#include <csignal>
#include <map>
#include <random>
#include <set>

#include "helpers.h"
#include "job.h"
#include "plantrun.h"
#include "proc.h"
#include "domain.h"
#include "testset.h"
#include "val.h"

namespace {

const std::string pkg = TOLVARIC_PACKAGE, gen = TOLVARIC_GEN;

// Every file below root, by its path from root.
std::map<std::string, std::string> tree(const fs::path& root) {
  std::map<std::string, std::string> t;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (!e.is_directory()) t[fs::relative(e.path(), root).string()] = e.is_symlink() ? "<link>" : slurp(e.path());
  return t;
}

std::vector<std::string> words(const std::string& s) {
  std::vector<std::string> w;
  std::istringstream in(s);
  for (std::string x; in >> x;) w.push_back(x);
  return w;
}

// The input validator's flags as the package gives them to judges.
// Each is a YAML string in double quotes, as both clients read them.
std::vector<std::string> valflags(const fs::path& p, bool legacy) {
  std::string y = slurp(p / (legacy ? "data/testdata.yaml" : "data/test_group.yaml"));
  auto unquote = [](std::string w) {
    EXPECT_TRUE(w.size() >= 2 && w.front() == '"' && w.back() == '"') << w;
    return w.substr(1, w.size() - 2);
  };
  if (legacy) return words(unquote(y.substr(y.find(": ") + 2, y.find('\n') - y.find(": ") - 2)));
  std::vector<std::string> f;
  std::istringstream in(y.substr(0, y.find("output_validator_args")));
  for (std::string line; std::getline(in, line);)
    if (line.rfind("  - ", 0) == 0) f.push_back(unquote(line.substr(4)));
  return f;
}

// The paths that the manifest lists as the tool's, each beside its hash; not the setter's tests,
// nor the options that made the package.
std::set<std::string> listed(const std::string& manifest) {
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
const size_t compilers = 4;

// Builds each source with g++ -O2 as a judge does; the programs by their names.
std::map<std::string, std::string> build(const std::vector<fs::path>& sources, const fs::path& bin) {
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
std::vector<fs::path> plantsin(const fs::path& p, const std::vector<const char*>& folders) {
  std::vector<fs::path> planted;
  for (const char* folder : folders)
    if (fs::exists(p / "submissions" / folder))
      for (const auto& e : fs::directory_iterator(p / "submissions" / folder)) planted.push_back(e.path());
  return planted;
}

// Package p built as a judge builds it: its validator, its accepted solution and, in 2025-09, its
// input visualizer, then the sources given; the programs by their names.
std::map<std::string, std::string> judgebuild(const fs::path& p, const std::vector<fs::path>& more, const fs::path& bin) {
  std::vector<fs::path> sources = {p / "input_validators/tolvaric-val.cpp", p / "submissions/accepted/tolvaric.cpp"};
  if (fs::exists(p / "input_visualizer")) sources.push_back(p / "input_visualizer/tolvaric-visualizer.cpp");
  sources.insert(sources.end(), more.begin(), more.end());
  return build(sources, bin);
}

// A program's run with a file on standard input.
Outcome run(const std::vector<std::string>& argv, const fs::path& in) {
  Scratch s;
  fs::create_symlink(in, s.root / "stdin");
  return launch(s, argv);
}

std::string answer(const std::string& in) {
  int res;
  std::string why;
  EXPECT_EQ(solve(in.data(), in.size(), &res, &why), solved) << why;
  return std::to_string(res) + "\n";
}

struct Format {
  const char* name;    // the case's
  const char* format;  // as --format names it
  std::vector<std::string> args;
};
void PrintTo(const Format& f, std::ostream* os) { *os << f.format; }

class Formats : public testing::TestWithParam<Format> {};

// A small package in each format, built and run as a judge would.
TEST_P(Formats, PackageHoldsToItsSolverAndCatchesItsPlants) {
  const Format& f = GetParam();
  bool legacy = std::string(f.format) == "legacy";
  Scratch s;
  std::vector<std::string> argv = {pkg, "--format", f.format, "--n-max", "3000"};
  argv.insert(argv.end(), f.args.begin(), f.args.end());
  argv.push_back("tolvaric");
  Outcome made = launch(s, argv);
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_NE(made.out.find("\n  not reached: nothing\n"), std::string::npos) << made.out;
  fs::path p = s.work / "tolvaric";

  // Nothing in it points outside it: no link, no path of this machine's build.
  std::map<std::string, std::string> files = tree(p);
  std::string manifest;
  for (const auto& [path, text] : files) {
    EXPECT_NE(text, "<link>") << path;
    EXPECT_EQ(text.find(TOLVARIC_SOURCE_DIR), std::string::npos) << path;
    EXPECT_EQ(text.find(TOLVARIC_BINARY_DIR), std::string::npos) << path;
    if (path != ".tolvaric-package") manifest += path + "\n";
  }
  std::vector<std::string> all = words(manifest);
  EXPECT_EQ(listed(files[".tolvaric-package"]), std::set<std::string>(all.begin(), all.end()));

  // Its own sources, built alone; planted.cpp's right solution is a planted one without its
  // fault, so that the faults are all that the planted ones are wrong by.
  std::vector<fs::path> planted = plantsin(p, {"wrong_answer", "run_time_error", "time_limit_exceeded"});
  ASSERT_FALSE(planted.empty());
  std::string text = slurp(planted[0]);
  size_t body = text.find('\n', text.find("#define ")) + 1;
  spit(s.root / "right.cpp", text.substr(body));
  std::vector<fs::path> more = {s.root / "right.cpp"};
  more.insert(more.end(), planted.begin(), planted.end());
  std::map<std::string, std::string> progs = judgebuild(p, more, s.root / "bin");

  std::vector<fs::path> tests, invalid;
  for (const char* group : {"sample", "secret"})
    for (const auto& e : fs::directory_iterator(p / "data" / group))
      if (e.path().extension() == ".in") tests.push_back(e.path());
  if (fs::exists(p / "data/invalid_input"))
    for (const auto& e : fs::directory_iterator(p / "data/invalid_input")) invalid.push_back(e.path());
  std::sort(tests.begin(), tests.end());
  EXPECT_EQ(legacy, invalid.empty());

  std::vector<std::string> val = {progs["tolvaric-val"]};
  for (const std::string& w : valflags(p, legacy)) val.push_back(w);
  for (const fs::path& t : tests) {
    EXPECT_EQ(run(val, t).status, 42) << t.filename();
    std::string ans = slurp(fs::path(t).replace_extension(".ans"));
    EXPECT_EQ(ans, answer(slurp(t))) << t.filename();
    Outcome acc = run({progs["tolvaric"]}, t), right = run({progs["right"]}, t);
    EXPECT_EQ(acc.out, ans) << t.filename() << acc.err;
    EXPECT_EQ(right.out, ans) << t.filename() << right.err;
    if (legacy) continue;
    // As bt generate runs the visualizer: in a folder of its own, which keeps testcase.svg.
    Scratch v;
    std::string ansfile = fs::path(t).replace_extension(".ans").string();
    Outcome drawn = launch(v, {progs["tolvaric-visualizer"], t.string(), ansfile});
    EXPECT_EQ(drawn.status, 0) << t.filename() << drawn.err;
    std::string svg = slurp(v.work / "testcase.svg");
    EXPECT_NE(svg.find(" data-count=\"" + ans.substr(0, ans.size() - 1) + "\""), std::string::npos) << t.filename();
  }
  if (!legacy) {  // an answer that is not the job's count draws nothing
    Scratch v;
    spit(v.work / "wrong.ans", "1000000\n");
    Outcome o = launch(v, {progs["tolvaric-visualizer"], tests[0].string(), "wrong.ans"});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("wrong.ans: the answer is not "), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(v.work / "testcase.svg"));
  }
  for (const fs::path& t : invalid) EXPECT_EQ(run(val, t).status, 43) << t.filename();

  // The 2025-09 solution slides name every planted solution's fault.
  std::string slides = legacy ? "" : slurp(p / "solution/solution.en.tex");
  EXPECT_EQ(legacy, slides.empty());
  for (const fs::path& pl : planted)
    if (!legacy) {
      EXPECT_NE(slides.find("\\texttt{" + pl.stem().string() + "}"), std::string::npos) << pl.filename();
    }
  // Each planted solution fails on some test: a wrong count or a crash.
  for (const fs::path& pl : planted) {
    std::string by;
    for (size_t i = 0; i < tests.size() && by.empty(); i++) {
      Outcome o = run({progs[pl.stem().string()]}, tests[i]);
      if (o.status != 0 || o.out != slurp(fs::path(tests[i]).replace_extension(".ans")))
        by = tests[i].stem().string() + (o.status != 0 ? " (crash)" : " (wrong count)");
    }
    EXPECT_NE(by, "") << pl.filename() << " passes every test";
  }
}

INSTANTIATE_TEST_SUITE_P(Package, Formats,
                         testing::Values(Format{"Legacy", "legacy", {}}, Format{"New", "2025-09", {"--repeats"}},
                                         Format{"Wide", "legacy", {"--wide"}},
                                         Format{"Easy", "2025-09", {"--coord-min", "-1000", "--coord-max", "1000", "--side-max", "100"}}),
                         byname());

// The same seed makes the same package, byte for byte; the generator's --case makes each test
// as the package has it, as bt makes them again.
TEST(Package, SeedMakesTheSamePackage) {
  Scratch s;
  for (const char* dir : {"one/tolvaric", "two/tolvaric", "three/tolvaric"}) fs::create_directories(s.work / dir);
  std::vector<std::string> common = {"--format", "2025-09", "--n-max", "500"};
  auto make = [&](const char* seed, const char* dir) {
    std::vector<std::string> argv = {pkg, "--seed", seed};
    argv.insert(argv.end(), common.begin(), common.end());
    argv.push_back(dir);
    EXPECT_EQ(launch(s, argv).status, 0);
    return tree(s.work / dir);
  };
  std::map<std::string, std::string> one = make("7", "one/tolvaric"), two = make("7", "two/tolvaric"),
                                     three = make("8", "three/tolvaric");
  EXPECT_TRUE(one == two);
  EXPECT_NE(one["data/secret/14-mid.in"], three["data/secret/14-mid.in"]);
  EXPECT_EQ(one["data/secret/05-diamond.in"], three["data/secret/05-diamond.in"]);  // drawn by hand
  for (const auto& [path, text] : one) {
    if (path.rfind("data/secret/", 0) != 0 || path.size() < 3 || path.substr(path.size() - 3) != ".in") continue;
    std::string name = fs::path(path).stem().string();
    if (name.find("-random") != std::string::npos) continue;  // drawn from bt's {seed}: make judges checks them
    Outcome o = launch(s, {gen, "--case", name, "--seed", "7", "--n-max", "500"});
    EXPECT_EQ(o.out, text) << name << o.err;
  }
  Outcome shaped = launch(s, {gen, "--case", "05-diamond", "-n", "5"}), unknown = launch(s, {gen, "--case", "nosuch"});
  EXPECT_EQ(shaped.status, 2);
  EXPECT_EQ(shaped.err.substr(0, shaped.err.find('\n')), "tolvaric-gen: --case takes no settings of the shape");
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err.substr(0, unknown.err.find('\n')), "tolvaric-gen: no case nosuch (--case list lists them)");
}

// --force DIR remakes the package from the options it recorded: alone, byte for byte the same;
// with options, as a fresh package of the recorded ones and the new, which replace their own
// kind (every --subtask at once). A scoring package stays one.
TEST(Package, RemakeKeepsEveryChoice) {
  using args = std::vector<std::string>;
  struct Remake {
    const char* name;
    args made, anew;
    args fresh;  // the same package, made at once: the recorded options kept, then the new
  } const rows[] = {
      {"title", {"--n-max", "1000", "--title", "Big One"}, {"--title", "Other"}, {"--n-max", "1000", "--title", "Other"}},
      {"time limit", {"--n-max", "1000", "--time-limit", "2.5"}, {"--time-limit", "3"}, {"--n-max", "1000", "--time-limit", "3"}},
      {"domain", {"--n-max", "1000", "--coord-max", "100000"}, {"--n-max", "500"}, {"--coord-max", "100000", "--n-max", "500"}},
      {"slowest", {"--format", "2025-09", "--n-max", "1000", "--slowest", "250"}, {"--slowest", "100"},
       {"--format", "2025-09", "--n-max", "1000", "--slowest", "100"}},
      {"format", {"--format", "2025-09", "--n-max", "1000"}, {"--seed", "5"}, {"--format", "2025-09", "--n-max", "1000", "--seed", "5"}},
      {"scoring", {"--n-max", "1000", "--subtask", "30 --n-max 100", "--subtask", "70"}, {"--title", "S"},
       {"--n-max", "1000", "--subtask", "30 --n-max 100", "--subtask", "70", "--title", "S"}},
      {"subtasks anew", {"--n-max", "1000", "--subtask", "30 --n-max 100", "--subtask", "70"}, {"--subtask", "100"},
       {"--n-max", "1000", "--subtask", "100"}},
      {"together",
       {"--title", "T", "--time-limit", "2", "--n-max", "1000", "--seed", "3", "--subtask", "40 --side-max 10", "--subtask", "60"},
       {"--seed", "4"},
       {"--title", "T", "--time-limit", "2", "--n-max", "1000", "--subtask", "40 --side-max 10", "--subtask", "60", "--seed", "4"}},
  };
  for (const Remake& r : rows) {
    SCOPED_TRACE(r.name);
    Scratch s;
    fs::create_directory(s.work / "fresh");
    auto make = [&](args opts, const char* dir) {
      opts.insert(opts.begin(), pkg);
      opts.push_back(dir);
      Outcome o = launch(s, opts);
      EXPECT_EQ(o.status, 0) << o.err;
      return o;
    };
    make(r.made, "tolvaric");
    std::map<std::string, std::string> first = tree(s.work / "tolvaric");
    Outcome again = make({"--force"}, "tolvaric");
    EXPECT_TRUE(tree(s.work / "tolvaric") == first) << again.out;
    EXPECT_EQ(again.out.find("changed "), std::string::npos) << again.out;
    args forced = r.anew;
    forced.insert(forced.begin(), "--force");
    Outcome changed = make(forced, "tolvaric");
    make(r.fresh, "fresh/tolvaric");
    EXPECT_TRUE(tree(s.work / "tolvaric") == tree(s.work / "fresh/tolvaric")) << changed.out;
  }
  Scratch s;
  ASSERT_EQ(launch(s, {pkg, "--n-max", "1000", "--title", "Big One", "tolvaric"}).status, 0);
  // Options given anew that the package did not record are named as added; a DIR that holds
  // no package is made anew, and the report says so.
  Outcome added = launch(s, {pkg, "--force", "--wide", "--time-limit", "3", "fresh"});
  ASSERT_EQ(added.status, 0) << added.err;
  EXPECT_NE(added.out.find("\n  made anew: fresh held no package to replace\n"), std::string::npos) << added.out;
  Outcome more = launch(s, {pkg, "--force", "--time-limit", "4", "--repeats", "fresh"});
  ASSERT_EQ(more.status, 0) << more.err;
  EXPECT_NE(more.out.find("\n  changed --time-limit: '3' before, '4' now\n  added --repeats\n"), std::string::npos) << more.out;
  Outcome retitled = launch(s, {pkg, "--force", "--title", "Other", "tolvaric"});
  EXPECT_NE(retitled.out.find("\n  remade with its recorded options: --n-max=1000\n  changed --title: 'Big One' before, "
                              "'Other' now\n"),
            std::string::npos)
      << retitled.out;
  // A package of a tool that recorded no options is made from the call's alone, and says so.
  std::string list = slurp(s.work / "tolvaric/.tolvaric-package"), older;
  std::istringstream lines(list);
  for (std::string l; std::getline(lines, l);)
    if (l.rfind("option ", 0) != 0) older += l + "\n";
  spit(s.work / "tolvaric/.tolvaric-package", older);
  Outcome plain = launch(s, {pkg, "--force", "tolvaric"});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find("\n  made from this call's options alone: the earlier package recorded none\n"), std::string::npos)
      << plain.out;
  EXPECT_EQ(slurp(s.work / "tolvaric/problem.yaml").find("Other"), std::string::npos);
  // One recorded option that this tool has no longer: refused, naming the manifest, and the
  // package stands as it was.
  spit(s.work / "tolvaric/.tolvaric-package", older + "option --bogus=1\n");
  std::map<std::string, std::string> before = tree(s.work / "tolvaric");
  Outcome stale = launch(s, {pkg, "--force", "tolvaric"});
  EXPECT_EQ(stale.status, 2);
  std::string line = std::to_string(std::count(older.begin(), older.end(), '\n') + 1);
  EXPECT_EQ(stale.err, "tolvaric-package: tolvaric/.tolvaric-package: line " + line + ": records --bogus, which is no option of "
                       "this tool: remove its line, or make the package anew in an empty folder\n");
  EXPECT_TRUE(tree(s.work / "tolvaric") == before);
}

// A folder that is not the tool's to fill is refused, and --force replaces only what the tool
// wrote before: the setter's own files stay.
TEST(Package, WritesOverOnlyItsOwn) {
  Scratch s;
  fs::path p = s.work / "tolvaric";
  fs::create_directory(p);
  spit(p / "notes.txt", "mine\n");
  Outcome full = launch(s, {pkg, "--n-max", "50", "tolvaric"});
  EXPECT_EQ(full.status, 2);
  EXPECT_EQ(full.err, "tolvaric-package: tolvaric: exists and is not empty (--force replaces a package that "
                      "tolvaric-package wrote)\n");
  Outcome foreign = launch(s, {pkg, "--force", "--n-max", "50", "tolvaric"});
  EXPECT_EQ(foreign.status, 2);
  EXPECT_EQ(foreign.err, "tolvaric-package: tolvaric: holds no package of tolvaric-package's: .tolvaric-package is missing\n");
  EXPECT_EQ(tree(p).size(), 1u);

  fs::remove(p / "notes.txt");
  ASSERT_EQ(launch(s, {pkg, "--n-max", "50", "tolvaric"}).status, 0);
  spit(p / "notes.txt", "mine\n");
  spit(p / "data/secret/notes.txt", "mine too\n");
  ASSERT_TRUE(fs::exists(p / "data/secret/08-sides-zero.in"));
  Outcome again = launch(s, {pkg, "--force", "--side-min", "5", "tolvaric"});  // --n-max 50 as recorded
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_FALSE(fs::exists(p / "data/secret/08-sides-zero.in"));
  EXPECT_EQ(slurp(p / "notes.txt"), "mine\n");
  EXPECT_EQ(slurp(p / "data/secret/notes.txt"), "mine too\n");
  std::map<std::string, std::string> forced = tree(p);
  forced.erase("notes.txt"), forced.erase("data/secret/notes.txt");
  ASSERT_EQ(launch(s, {pkg, "--n-max", "50", "--side-min", "5", "fresh/tolvaric"}).status, 2);  // no such parent
  fs::create_directory(s.work / "fresh");
  ASSERT_EQ(launch(s, {pkg, "--n-max", "50", "--side-min", "5", "fresh/tolvaric"}).status, 0);
  EXPECT_TRUE(forced == tree(s.work / "fresh/tolvaric"));

  // A file in the way that the tool did not write is never written over.
  fs::remove(p / "data/secret/01-no-points.in");
  std::istringstream list(slurp(p / ".tolvaric-package"));
  std::string kept;
  for (std::string line; std::getline(list, line);)
    if (line.find(" data/secret/01-no-points.in") == std::string::npos) kept += line + "\n";
  spit(p / ".tolvaric-package", kept);
  spit(p / "data/secret/01-no-points.in", "mine\n");
  Outcome inway = launch(s, {pkg, "--force", "--n-max", "50", "tolvaric"});
  EXPECT_EQ(inway.status, 2);
  EXPECT_EQ(inway.err, "tolvaric-package: tolvaric/data/secret/01-no-points.in: was not written by tolvaric-package: "
                       "move it away first\n");
  EXPECT_EQ(slurp(p / "data/secret/01-no-points.in"), "mine\n");
}

// --force takes from the manifest only the lines that the tool writes, each checked before
// anything it names is read: a line added by hand is refused by its number, and the package
// stands as it was. A manifest saved with CR LF line ends is read as the tool wrote it.
TEST(Package, ManifestHoldsOnlyTheToolsLines) {
  struct row {
    const char* name;
    std::string added, err;
  } rows[] = {
      {"aTestAsAnOption", "option --test=/etc/passwd", "records --test, which the tool never records: remove its line"},
      {"force", "option --force", "records --force, which the tool never records: remove its line"},
      {"aPathOutside", "0123456789abcdef ../outside.txt", "names a path outside the package: '../outside.txt'"},
      {"anAbsolutePath", "link /etc/passwd", "names a path outside the package: '/etc/passwd'"},
      {"aTestByPath", "test ../outside", "names no test of the setter's: '../outside'"},
      {"aStrangeLine", "include /etc/passwd", "'include /etc/passwd' is no line that tolvaric-package writes"},
      {"noSuchPlant", "unplanted ../x", "names no planted solution: '../x'"},
      {"aControlCharacter", "option --n-max=1\x1b[2J", "'option --n-max=1\\x1b[2J' holds a control character: the tool writes none"},
  };
  Scratch s;
  fs::path p = s.work / "tolvaric", list = p / ".tolvaric-package";
  ASSERT_EQ(launch(s, {pkg, "--n-max", "50", "tolvaric"}).status, 0);
  spit(s.work / "outside.txt", "1\n0 0\n1 1\n");
  const std::string made = slurp(list), line = std::to_string(std::count(made.begin(), made.end(), '\n') + 1);
  for (const row& r : rows) {
    spit(list, made + r.added + "\n");
    std::map<std::string, std::string> before = tree(p);
    Outcome o = launch(s, {pkg, "--force", "tolvaric"});
    EXPECT_EQ(o.status, 2) << r.name;
    EXPECT_EQ(o.err, "tolvaric-package: tolvaric/.tolvaric-package: line " + line + ": " + r.err + "\n") << r.name;
    EXPECT_TRUE(tree(p) == before) << r.name;
  }
  std::string crlf;
  for (char ch : made) crlf += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
  spit(list, crlf);
  Outcome remade = launch(s, {pkg, "--force", "tolvaric"});
  EXPECT_EQ(remade.status, 0) << remade.err;
  EXPECT_NE(remade.out.find("remade with its recorded options: --n-max=50\n"), std::string::npos) << remade.out;
  EXPECT_EQ(slurp(list), made);
  // A FIFO in the manifest's place is refused, not waited on for good.
  fs::remove(list);
  ASSERT_EQ(mkfifo(list.c_str(), 0644), 0);
  Outcome fifo = launch(s, {pkg, "--force", "tolvaric"});
  EXPECT_EQ(fifo.status, 2);
  EXPECT_EQ(fifo.err, "tolvaric-package: tolvaric/.tolvaric-package: is not a plain file: remove it first\n");
}

// A planted solution that the setter deleted stays out of every remake, recorded and named; its
// manifest line taken out plants it again.
TEST(Package, DeletedPlantStaysOut) {
  Scratch s;
  fs::path p = s.work / "tolvaric", plant = p / "submissions/wrong_answer/open-top.cpp";
  ASSERT_EQ(launch(s, {pkg, "--n-max", "50", "tolvaric"}).status, 0);
  ASSERT_TRUE(fs::exists(plant));
  fs::remove(plant);
  const std::string said = "\n  open-top not planted: you deleted it (its line 'unplanted open-top' out of "
                           ".tolvaric-package plants it again)\n";
  for (int remake = 0; remake < 2; remake++) {
    Outcome o = launch(s, {pkg, "--force", "tolvaric"});
    ASSERT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find(said), std::string::npos) << o.out;
    EXPECT_FALSE(fs::exists(plant));
  }
  std::string list = slurp(p / ".tolvaric-package");
  ASSERT_NE(list.find("unplanted open-top\n"), std::string::npos) << list;
  list.erase(list.find("unplanted open-top\n"), 19);
  spit(p / ".tolvaric-package", list);
  Outcome back = launch(s, {pkg, "--force", "tolvaric"});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_TRUE(fs::exists(plant));
  EXPECT_EQ(back.out.find("you deleted it"), std::string::npos) << back.out;
}

// --force never reads, writes or deletes through a link: a link where the tool has a file, or
// on the way to one, dangling or not, is refused and nothing inside or outside DIR changes; a
// link elsewhere, as bt leaves its statement's PDF, is carried over as a link, unfollowed.
TEST(Package, ForceGoesThroughNoLink) {
  Scratch s;
  fs::path p = s.work / "tolvaric", outside = s.work / "outside";
  ASSERT_EQ(launch(s, {pkg, "--n-max", "50", "tolvaric"}).status, 0);
  fs::create_directory(outside);
  spit(outside / "keep.txt", "outside\n");
  fs::rename(p / "data", outside / "data");
  fs::create_directory_symlink(outside / "data", p / "data");
  std::map<std::string, std::string> before = tree(s.work);
  Outcome linked = launch(s, {pkg, "--force", "--n-max", "60", "tolvaric"});
  EXPECT_EQ(linked.status, 2);
  EXPECT_EQ(linked.err, "tolvaric-package: tolvaric/data: is a link: --force goes through no link; remove it first\n");
  EXPECT_TRUE(before == tree(s.work));

  fs::remove(p / "data");
  fs::rename(outside / "data", p / "data");
  fs::create_directories(p / "generators");
  fs::create_symlink(s.work / "made-outside.yaml", p / "generators/generators.yaml");
  Outcome dangling = launch(s, {pkg, "--force", "--format", "2025-09", "--n-max", "60", "tolvaric"});
  EXPECT_EQ(dangling.status, 2);
  EXPECT_FALSE(fs::exists(fs::symlink_status(s.work / "made-outside.yaml")));
  fs::create_symlink(s.work, s.work / "pointer");
  Outcome top = launch(s, {pkg, "--force", "--n-max", "60", "pointer"});
  EXPECT_EQ(top.status, 2);
  EXPECT_EQ(top.err, "tolvaric-package: pointer: is a link: give the folder itself\n");

  fs::remove(p / "generators/generators.yaml");
  fs::create_symlink(outside / "bt-scratch/problem.en.pdf", p / "problem.en.pdf");  // dangling, as after bt's cleanup
  fs::create_directories(p / "mine");
  fs::create_symlink(outside / "keep.txt", p / "mine/notes");
  // One --force at a time.
  int lock = open(p.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(flock(lock, LOCK_EX), 0);
  Outcome busy = launch(s, {pkg, "--force", "tolvaric"});
  close(lock);
  EXPECT_EQ(busy.status, 2);
  EXPECT_EQ(busy.err, "tolvaric-package: tolvaric: another tolvaric-package is writing this package: run again once it ends\n");
  Outcome carried = launch(s, {pkg, "--force", "--format", "2025-09", "tolvaric"});
  EXPECT_EQ(carried.status, 0) << carried.err;
  EXPECT_EQ(fs::read_symlink(p / "problem.en.pdf"), outside / "bt-scratch/problem.en.pdf");
  EXPECT_EQ(fs::read_symlink(p / "mine/notes"), outside / "keep.txt");
  EXPECT_EQ(slurp(outside / "keep.txt"), "outside\n");
  EXPECT_FALSE(fs::exists(fs::symlink_status(outside / "bt-scratch")));
}

// The setter's edits of the tool's files survive --force: in their place where the tool's file
// is as it was, else beside the new file, which then stands in their place so that the package
// stays whole; the report names each.
TEST(Package, ForceKeepsTheSettersEdits) {
  Scratch s;
  fs::path p = s.work / "tolvaric";
  ASSERT_EQ(launch(s, {pkg, "--n-max", "50", "tolvaric"}).status, 0);
  spit(p / "problem_statement/problem.tex", "my statement\n");
  Outcome again = launch(s, {pkg, "--force", "--n-max", "60", "tolvaric"});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.out.find("  edited since: problem_statement/problem.tex (yours kept as "
                           ".tolvaric-package-edited/problem_statement/problem.tex)\n"),
            std::string::npos)
      << again.out;
  EXPECT_EQ(slurp(p / ".tolvaric-package-edited/problem_statement/problem.tex"), "my statement\n");
  EXPECT_NE(slurp(p / "problem_statement/problem.tex").find("n \\le 60"), std::string::npos);
  // Edited once more, where the tool's file stays as it was, the edit stays in its place, and
  // again after that; where both changed, it gets a numbered name beside the first.
  spit(p / "problem_statement/problem.tex", "my second statement\n");
  for (int remake = 0; remake < 2; remake++) {
    Outcome same = launch(s, {pkg, "--force", "tolvaric"});
    ASSERT_EQ(same.status, 0) << same.err;
    EXPECT_NE(same.out.find("  edited since: problem_statement/problem.tex (yours kept in place: the tool's file is as "
                            "before)\n"),
              std::string::npos)
        << same.out;
    EXPECT_EQ(slurp(p / "problem_statement/problem.tex"), "my second statement\n");
    EXPECT_FALSE(fs::exists(p / ".tolvaric-package-edited/problem_statement/problem.tex.~1~"));
  }
  ASSERT_EQ(launch(s, {pkg, "--force", "--n-max", "70", "tolvaric"}).status, 0);
  EXPECT_EQ(slurp(p / ".tolvaric-package-edited/problem_statement/problem.tex"), "my statement\n");
  EXPECT_EQ(slurp(p / ".tolvaric-package-edited/problem_statement/problem.tex.~1~"), "my second statement\n");
  EXPECT_NE(slurp(p / "problem_statement/problem.tex").find("n \\le 70"), std::string::npos);
  // Unedited, nothing is kept.
  ASSERT_EQ(launch(s, {pkg, "--force", "--n-max", "80", "tolvaric"}).status, 0);
  EXPECT_FALSE(fs::exists(p / ".tolvaric-package-edited/problem_statement/problem.tex.~2~"));
  // A test's job and answer are the tool's, though its file is as before: an edit is set aside
  // and the tool's written again, so that no remake leaves an answer that is not the count.
  const std::string answer = slurp(p / "data/secret/03-frame.ans"), job = slurp(p / "data/secret/05-diamond.in");
  spit(p / "data/secret/03-frame.ans", "1\n");
  spit(p / "data/secret/05-diamond.in", "1\n0 0\n1 1\n");
  Outcome tests = launch(s, {pkg, "--force", "tolvaric"});
  ASSERT_EQ(tests.status, 0) << tests.err;
  EXPECT_NE(tests.out.find("  edited since: data/secret/03-frame.ans (yours kept as .tolvaric-package-edited/data/secret/"
                           "03-frame.ans; a test's answer is the solver's count, written again)\n"),
            std::string::npos)
      << tests.out;
  EXPECT_NE(tests.out.find("  edited since: data/secret/05-diamond.in (yours kept as .tolvaric-package-edited/data/secret/"
                           "05-diamond.in; the tool's test is made again from the seed: add your own with --test)\n"),
            std::string::npos)
      << tests.out;
  EXPECT_EQ(slurp(p / "data/secret/03-frame.ans"), answer);
  EXPECT_EQ(slurp(p / "data/secret/05-diamond.in"), job);
  EXPECT_EQ(slurp(p / ".tolvaric-package-edited/data/secret/03-frame.ans"), "1\n");
}

// The setter's own entries of generators.yaml's secret group come through --force, however the
// tool's file changes, so that bt generate keeps their tests; the tool's own names never do.
TEST(Package, SettersGeneratorEntriesCarried) {
  Scratch s;
  fs::path p = s.work / "tolvaric", yaml = p / "generators/generators.yaml";
  ASSERT_EQ(launch(s, {pkg, "--format", "2025-09", "--n-max", "50", "tolvaric"}).status, 0);
  const std::string mine = "      mine:\n        copy: tests/mine\n      mygen:\n        generate: \"tolvaric-gen.cpp -n 20 --seed 5\"\n";
  std::string text = slurp(yaml);
  size_t at = text.find("  invalid_input:\n");
  ASSERT_NE(at, std::string::npos);
  spit(yaml, text.substr(0, at) + mine + text.substr(at));
  fs::create_directories(p / "generators/tests");
  spit(p / "generators/tests/mine.in", "1\n0 0\n1 1\n");
  Outcome changed = launch(s, {pkg, "--force", "--side-min", "5", "tolvaric"});  // no 08-sides-zero now
  ASSERT_EQ(changed.status, 0) << changed.err;
  EXPECT_NE(changed.out.find("  carried your generators.yaml entry mine\n  carried your generators.yaml entry mygen\n"),
            std::string::npos)
      << changed.out;
  text = slurp(yaml);
  EXPECT_NE(text.find("      26-random:\n        generate: \"tolvaric-gen.cpp -n 50 --lo 0 --hi 60 -a 6 -b 10 --n-max 50 "
                      "--side-min 5 --seed {seed}\"\n" + mine + "  invalid_input:\n"),
            std::string::npos)
      << text;
  EXPECT_EQ(text.find("08-sides-zero"), std::string::npos);
  EXPECT_EQ(slurp(p / "generators/tests/mine.in"), "1\n0 0\n1 1\n");
  Outcome again = launch(s, {pkg, "--force", "tolvaric"});
  EXPECT_EQ(slurp(yaml), text);
  EXPECT_EQ(again.out.find("edited since"), std::string::npos) << again.out;
  // An edit of the tool's own entry stays in its place, beside the setter's entries, while the
  // tool's entries stand as before; once they change, the edited file is set aside whole.
  const std::string tools = "-n 50 --lo 0 --hi 60", edit = "-n 30 --lo 0 --hi 60";
  ASSERT_NE(text.find(tools), std::string::npos);
  std::string edited = text;
  edited.replace(edited.find(tools), tools.size(), edit);
  spit(yaml, edited);
  for (int remake = 0; remake < 2; remake++) {
    Outcome kept = launch(s, {pkg, "--force", "tolvaric"});
    ASSERT_EQ(kept.status, 0) << kept.err;
    EXPECT_NE(kept.out.find("  carried your generators.yaml entry mine\n  carried your generators.yaml entry mygen\n  kept "
                            "your edit of the tool's generators.yaml entry 26-random in place\n"),
              std::string::npos)
        << kept.out;
    EXPECT_EQ(kept.out.find("edited since"), std::string::npos) << kept.out;
    EXPECT_EQ(slurp(yaml), edited);
  }
  Outcome moved = launch(s, {pkg, "--force", "--n-max", "40", "tolvaric"});
  ASSERT_EQ(moved.status, 0) << moved.err;
  EXPECT_NE(moved.out.find("  edited since: generators/generators.yaml (yours kept as .tolvaric-package-edited/generators/"
                           "generators.yaml; its own entries are carried, and its edits of the tool's while those stand as "
                           "before)\n"),
            std::string::npos)
      << moved.out;
  EXPECT_EQ(slurp(p / ".tolvaric-package-edited/generators/generators.yaml"), edited);
  EXPECT_EQ(slurp(yaml).find(edit), std::string::npos);
  EXPECT_NE(slurp(yaml).find(mine), std::string::npos);
  // A file that no longer reads as the tool's writes (its group renamed) is set aside whole.
  std::string broken = slurp(yaml);
  broken.replace(broken.find("\n  secret:\n"), 11, "\n  secrets:\n");
  spit(yaml, broken);
  Outcome rebuilt = launch(s, {pkg, "--force", "tolvaric"});
  ASSERT_EQ(rebuilt.status, 0) << rebuilt.err;
  EXPECT_NE(rebuilt.out.find("  edited since: generators/generators.yaml (yours kept as .tolvaric-package-edited/generators/"
                             "generators.yaml.~1~;"),
            std::string::npos)
      << rebuilt.out;
  EXPECT_NE(slurp(yaml).find("\n  secret:\n"), std::string::npos);
}

// The setter's own tests: validated in the domain, answered, named for bt, and kept by --force.
TEST(Package, SettersOwnTests) {
  Scratch s;
  fs::path p = s.work / "tolvaric";
  spit(s.work / "corner.in", "2\n0 0\n7 7\n7 7\n");
  spit(s.work / "wide.in", "1\n5000 0\n1 1\n");
  spit(s.work / "bad.in", "1\n05 0\n1 1\n");
  Outcome outside = launch(s, {pkg, "--format", "2025-09", "--coord-max", "1000", "--test", "wide.in", "tolvaric"});
  EXPECT_EQ(outside.status, 2);
  EXPECT_EQ(outside.err, "tolvaric-package: tolvaric: the test wide is not in the domain: 2:1: the x of point 1 is "
                         "5000, above 1000\n");
  Outcome bad = launch(s, {pkg, "--test", "bad.in", "tolvaric"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err, "tolvaric-package: tolvaric: the test bad is not in the domain: 2:1: the x of point 1 has a "
                     "leading zero\n");
  // A test that the package holds already would be an identical input file.
  spit(s.work / "turned.in", "2\n0 0\n4 3\n3 4\n");
  spit(s.work / "diamond.in", launch(s, {gen, "--case", "05-diamond"}).out);
  fs::copy_file(s.work / "corner.in", s.work / "again.in");
  const std::vector<std::pair<std::vector<std::string>, std::string>> same = {
      {{"--test", "turned.in"}, "the test turned is the sample 02-turned, which the package holds"},
      {{"--test", "diamond.in"}, "the test diamond is the package's test 05-diamond, which it holds already"},
      {{"--test", "again.in", "--test", "corner.in"}, "the test corner is your test again"}};
  for (const auto& [tests, why] : same) {
    std::vector<std::string> argv = {pkg, "--n-max", "50"};
    argv.insert(argv.end(), tests.begin(), tests.end());
    argv.push_back("tolvaric");
    Outcome o = launch(s, argv);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "tolvaric-package: tolvaric: " + why + "\n");
  }
  EXPECT_FALSE(fs::exists(p));

  Outcome made = launch(s, {pkg, "--format", "2025-09", "--n-max", "50", "--test", "corner.in", "tolvaric"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_NE(made.out.find("(1 yours)"), std::string::npos) << made.out;
  EXPECT_EQ(slurp(p / "data/secret/corner.in"), "2\n0 0\n7 7\n7 7\n");
  EXPECT_EQ(slurp(p / "data/secret/corner.ans"), "2\n");
  EXPECT_EQ(slurp(p / "generators/tests/corner.in"), "2\n0 0\n7 7\n7 7\n");
  EXPECT_NE(slurp(p / "generators/generators.yaml").find("      corner:\n        copy: tests/corner\n"),
            std::string::npos);
  ASSERT_EQ(launch(s, {pkg, "--force", "--format", "2025-09", "--n-max", "60", "tolvaric"}).status, 0);
  EXPECT_EQ(slurp(p / "data/secret/corner.ans"), "2\n");
  Outcome narrowed = launch(s, {pkg, "--force", "--format", "2025-09", "--coord-max", "5", "tolvaric"});
  EXPECT_EQ(narrowed.status, 2);
  EXPECT_EQ(narrowed.err, "tolvaric-package: tolvaric: the test corner is not in the domain: 3:1: the x of point 2 is "
                          "7, above 5\n");
  EXPECT_EQ(slurp(p / "data/secret/corner.ans"), "2\n");

  // With subtasks it stands in the first group whose domain holds it, every other group that
  // holds it links to it there, and --force finds it.
  Outcome none = launch(s, {pkg, "--force", "--format", "legacy", "--n-max", "60", "--subtask", "1 --coord-max 5", "tolvaric"});
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.err, "tolvaric-package: tolvaric: the test corner is in no subtask's domain: 3:1: the x of point 2 is "
                      "7, above 5\n");
  for (const char* last : {"3 --coord-max 5", "3"}) {
    Outcome scored =
        launch(s, {pkg, "--force", "--format", "legacy", "--n-max", "60", "--subtask", "1 --coord-max 9", "--subtask", last, "tolvaric"});
    ASSERT_EQ(scored.status, 0) << scored.err;
    EXPECT_EQ(slurp(p / "data/secret/subtask1/corner.ans"), "2\n");
    bool linked = std::string(last) == "3";
    EXPECT_EQ(fs::is_symlink(p / "data/secret/subtask2/subtask1-corner.in"), linked);
    if (linked) {
      EXPECT_EQ(fs::read_symlink(p / "data/secret/subtask2/subtask1-corner.in"), "../subtask1/corner.in");
    }
  }
  // An edit of the setter's test is answered again, and the report names both; a test whose
  // file is gone is taken out, and named.
  fs::path q = s.work / "edits";
  ASSERT_EQ(launch(s, {pkg, "--format", "2025-09", "--n-max", "60", "--test", "corner.in", "edits"}).status, 0);
  spit(q / "data/secret/corner.in", "3\n0 0\n7 7\n6 6\n7 7\n");
  Outcome edited = launch(s, {pkg, "--force", "edits"});
  ASSERT_EQ(edited.status, 0) << edited.err;
  EXPECT_NE(edited.out.find("\n  your test corner, edited since, answered again: 3\n"), std::string::npos) << edited.out;
  EXPECT_EQ(slurp(q / "data/secret/corner.ans"), "3\n");
  fs::remove(q / "data/secret/corner.in");
  Outcome dropped = launch(s, {pkg, "--force", "edits"});
  ASSERT_EQ(dropped.status, 0) << dropped.err;
  EXPECT_NE(dropped.out.find("\n  dropped your test corner: its file is gone from data/secret\n"), std::string::npos)
      << dropped.out;
  EXPECT_NE(dropped.out.find("(0 yours)"), std::string::npos) << dropped.out;
  EXPECT_FALSE(fs::exists(q / "data/secret/corner.ans"));
  EXPECT_EQ(slurp(q / ".tolvaric-package").find("test corner"), std::string::npos);
}

// A signal at any moment leaves either the old package whole or the new one, and no scratch
// folder beside DIR.
TEST(Package, SignalLeavesOnePackageWhole) {
  Scratch s;
  fs::path p = s.work / "tolvaric";
  ASSERT_EQ(launch(s, {pkg, "--n-max", "50", "tolvaric"}).status, 0);
  std::map<std::string, std::string> old = tree(p);
  Scratch r;
  ASSERT_EQ(launch(r, {pkg, "--n-max", "20000", "tolvaric"}).status, 0);
  std::map<std::string, std::string> made = tree(r.work / "tolvaric");
  for (int ms = 0; ms <= 400; ms += 40) {
    pid_t pid = start(s, {pkg, "--force", "--n-max", "20000", "tolvaric"});
    usleep(ms * 1000);
    kill(pid, SIGINT);
    finish(s, pid);
    std::map<std::string, std::string> now = tree(p);
    EXPECT_TRUE(now == old || now == made) << ms << " ms: a package cut short";
    for (const auto& e : fs::directory_iterator(s.work))
      EXPECT_EQ(e.path().filename(), "tolvaric") << ms << " ms: left beside DIR";
  }
}

// --title names the problem for people, in problem.yaml and the statement, as each reads it;
// the short name stays DIR's.
TEST(Package, TitleNamesTheProblem) {
  Scratch s;
  ASSERT_EQ(launch(s, {pkg, "--n-max", "50", "--title", "Points & a \"box\"_1", "tolvaric"}).status, 0);
  EXPECT_EQ(slurp(s.work / "tolvaric/problem.yaml").substr(0, 29), "name: \"Points & a \\\"box\\\"_1\"\n");
  EXPECT_EQ(slurp(s.work / "tolvaric/problem_statement/problem.tex").rfind("\\problemname{Points \\& a \"box\"\\_1}\n", 0), 0u);
  ASSERT_EQ(launch(s, {pkg, "--format", "2025-09", "--n-max", "50", "new"}).status, 0);
  EXPECT_NE(slurp(s.work / "new/problem.yaml").find("\nname: \"new\"\n"), std::string::npos);
  // bt sets the name raw in its LaTeX: a title that it would read as markup is refused, by
  // its character, before anything is written; the legacy statement escapes the same title.
  for (std::string title : {"a%b", "#1", "a{b", "b}", "x\\y", "a_b", "a&b"}) {
    Outcome o = launch(s, {pkg, "--format", "2025-09", "--n-max", "50", "--title", title, "bad"});
    EXPECT_EQ(o.status, 2) << title;
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')), "tolvaric-package: --title: BAPCtools sets the title as LaTeX, where '" +
                                                    title.substr(title.find_first_of("#$%&\\^_{}~"), 1) +
                                                    "' is markup: the 2025-09 format takes no title with any of #$%&\\^_{}~")
        << title;
    EXPECT_FALSE(fs::exists(s.work / "bad")) << title;
  }
  ASSERT_EQ(launch(s, {pkg, "--n-max", "50", "--title", "a%b{", "legacy"}).status, 0);
  // A tab is white space in a title, and UTF-8 stands as written.
  ASSERT_EQ(launch(s, {pkg, "--force", "--title", "Tab\there \xc3\xa9t\xc3\xa9", "tolvaric"}).status, 0);
  const std::string named = "name: \"Tab\\x09here \xc3\xa9t\xc3\xa9\"\n";
  EXPECT_EQ(slurp(s.work / "tolvaric/problem.yaml").substr(0, named.size()), named);
  // Cyrillic and Greek from fonts that the statement declares, each letter by its slot, a
  // tonos as the font's ligature, and a space within a run as a control space.
  ASSERT_EQ(launch(s, {pkg, "--force", "--title", "\xd0\x94\xd0\xb0 \xce\xac, \xc3\xa9", "tolvaric"}).status, 0);
  std::string tex = slurp(s.work / "tolvaric/problem_statement/problem.tex");
  EXPECT_EQ(tex.rfind("\\DeclareFontFamily{U}{tolvaricyr}{}", 0), 0u) << tex;
  EXPECT_NE(tex.find("\\problemname{{\\fontencoding{U}\\fontfamily{tolvaricyr}\\selectfont \\char68 \\char97 \\ }"
                     "{\\fontencoding{U}\\fontfamily{tolvarigrk}\\selectfont \\char39 \\char97 }, \xc3\xa9}\n"),
            std::string::npos)
      << tex;
}

// Each version of a problem has a UUID of its own; the default keeps the one it always had.
TEST(Package, UuidFollowsTheDomain) {
  Scratch s;
  auto uuid = [&](std::vector<std::string> args) {
    fs::remove_all(s.work / "tolvaric");
    std::vector<std::string> argv = {pkg, "--format", "2025-09"};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.push_back("tolvaric");
    EXPECT_EQ(launch(s, argv).status, 0);
    std::string y = slurp(s.work / "tolvaric/problem.yaml");
    return y.substr(y.find("uuid: "), 42);
  };
  std::string easy = uuid({"--n-max", "1000"}), easier = uuid({"--n-max=1000"}), hard = uuid({"--n-max", "2000"});
  EXPECT_EQ(easy, easier);
  EXPECT_NE(easy, hard);
  EXPECT_NE(easy, uuid({"--n-max", "1000", "--repeats"}));
  EXPECT_NE(uuid({"--time-limit", "2.5", "--n-max", "1000"}).size(), 0u);
  EXPECT_NE(slurp(s.work / "tolvaric/problem.yaml").find("  time_limit: 2.5\n"), std::string::npos);
}

// The limit follows the slowest accepted solution that the package must hold with, and a slow
// plant goes in only where its test runs past the limit and margin that such a solution gives.
TEST(Package, LimitsHoldForTheSlowestSolution) {
  struct Limit {
    std::vector<std::string> args;
    const char* yaml;    // problem.yaml's limit, or none for problemtools to derive
    bool grid;           // grid-per-edge planted
    const char* report;  // the report's line on the limit
  } const rows[] = {
      {{"--format", "2025-09"}, "  time_limit: 2.0\n", false,
       "  time limit: 2.0 s, what a solution 40 times slower than the solver needs (--slowest)\n"},
      {{"--format", "2025-09", "--slowest", "250"}, "  time_limit: 10.0\n", false,
       "  time limit: 10.0 s, what a solution 250 times slower than the solver needs (--slowest)\n"},
      {{"--format", "2025-09", "--time-limit", "1"}, "  time_limit: 1\n", false,
       "  time limit: 1 s as given, below the 2.0 s that a solution 40 times slower than the solver needs\n"},
      {{"--wide"}, nullptr, true,
       "  time limit: problemtools derives 5 times the slowest accepted run, 4 s for one 40 times slower than the solver "
       "(--slowest)\n"},
      {{"--wide", "--slowest", "250"}, nullptr, false,
       "  time limit: problemtools derives 5 times the slowest accepted run, 25 s for one 250 times slower than the "
       "solver (--slowest)\n"},
      {{"--wide", "--format", "2025-09", "--slowest", "250"}, "  time_limit: 10.0\n", false, ""},
      // Reckoned from the domain's own largest tests; what a Python solution needs, and what
      // verifyproblem does not read, said before the clients find out.
      {{"--format", "2025-09", "--n-max", "2000"}, "  time_limit: 1.0\n", false,
       "  time limit: 1.0 s, what a solution 40 times slower than the solver needs (--slowest)\n  a plain Python solution "
       "runs up to 270 times slower than the solver: --slowest 250 holds one\n"},
      {{"--n-max", "2000", "--time-limit", "1"}, nullptr, false,
       "  time limit: 1 s as given; a solution 40 times slower than the solver needs 1.0 s\n  the limit is written to "
       ".timelimit, which verifyproblem does not read: give it -t 1\n"},
  };
  for (const Limit& r : rows) {
    SCOPED_TRACE(::testing::PrintToString(r.args));
    Scratch s;
    std::vector<std::string> argv = {pkg};
    argv.insert(argv.end(), r.args.begin(), r.args.end());
    argv.push_back("tolvaric");
    Outcome o = launch(s, argv);
    ASSERT_EQ(o.status, 0) << o.err;
    std::string yaml = slurp(s.work / "tolvaric/problem.yaml");
    if (r.yaml)
      EXPECT_NE(yaml.find(r.yaml), std::string::npos) << yaml;
    else
      EXPECT_EQ(yaml.find("time_limit"), std::string::npos) << yaml;
    EXPECT_EQ(fs::exists(s.work / "tolvaric/submissions/time_limit_exceeded/grid-per-edge.cpp"), r.grid);
    EXPECT_NE(o.out.find(r.report), std::string::npos) << o.out;
    if (!r.grid) {
      EXPECT_NE(o.out.find("\n  grid-per-edge not planted: no test makes it run "), std::string::npos) << o.out;
    }
  }
  // The setter's own limit in problem.yaml, kept in place by a remake, is the one reported.
  Scratch s;
  ASSERT_EQ(launch(s, {pkg, "--format", "2025-09", "--slowest", "250", "tolvaric"}).status, 0);
  std::string yaml = slurp(s.work / "tolvaric/problem.yaml");
  yaml.replace(yaml.find("time_limit: 10.0"), 16, "time_limit: 5.0");
  spit(s.work / "tolvaric/problem.yaml", yaml);
  Outcome remade = launch(s, {pkg, "--force", "tolvaric"});
  ASSERT_EQ(remade.status, 0) << remade.err;
  EXPECT_NE(remade.out.find("\n  time limit: 5.0 s, your problem.yaml's, kept in place; a solution 250 times slower than "
                            "the solver needs 10.0 s\n"),
            std::string::npos)
      << remade.out;
}

// Calls that cannot make a package, and writes that fail: status 2 with the cause, and nothing
// left behind, not even the folder that the package was written in.
TEST(Package, FailuresLeaveNothing) {
  struct Bad {
    std::vector<std::string> args;
    std::string err;
  } const bad[] = {
      {{"Tolvaric"}, "tolvaric-package: DIR's name 'Tolvaric' is not a short name: lowercase letters and digits"},
      {{"--format", "2023-07", "tolvaric"}, "tolvaric-package: --format: '2023-07' is neither legacy nor 2025-09"},
      {{"--seed", "a b", "tolvaric"}, "tolvaric-package: --seed: a seed of the package is one word of letters, digits and signs"},
      {{"--seed", "\xff\xfe", "tolvaric"},
       "tolvaric-package: --seed: a seed of the package is one word of letters, digits and signs"},
      {{}, "tolvaric-package: needs DIR"},
      {{"--n-min", "9", "--n-max", "3", "tolvaric"}, "tolvaric-package: a lower bound is above its upper bound"},
      {{"--side-min", "2147483647", "tolvaric"},
       "tolvaric-package: the domain: no side lengths of 2147483647 or more keep (a + 1)(b + 1) at most 2147483647"},
      {{"--time-limit", "0", "tolvaric"}, "tolvaric-package: --time-limit: '0' is not a number of seconds above 0, at most 3600"},
      {{"--time-limit", "fast", "tolvaric"},
       "tolvaric-package: --time-limit: 'fast' is not a number of seconds above 0, at most 3600"},
      {{"--slowest", "0.5", "tolvaric"}, "tolvaric-package: --slowest: '0.5' is not a number from 1 to 100000"},
      {{"--slowest", "many", "tolvaric"}, "tolvaric-package: --slowest: 'many' is not a number from 1 to 100000"},
      {{"--test", "nosuch.in", "tolvaric"}, "tolvaric-package: nosuch.in: No such file or directory"},
      {{"--title", "", "tolvaric"}, "tolvaric-package: --title: a title is one line of text, not empty"},
      {{"--title", "two\nlines", "tolvaric"}, "tolvaric-package: --title: a title is one line of text, not empty"},
      {{"--title", "bell\a", "tolvaric"}, "tolvaric-package: --title: a title holds no control characters"},
      {{"--title", "\xe5\x95\x8f", "tolvaric"},
       "tolvaric-package: --title: '\xe5\x95\x8f' (U+554F) is no letter that the statement's fonts can set: Latin, "
       "Cyrillic and Greek are"},
      {{"--title", "Latin-1 \xe9t\xe9", "tolvaric"},
       "tolvaric-package: --title: a title is UTF-8 text, as problem.yaml and the statement are"},
      {{"--title", "overlong \xc0\xaf", "tolvaric"},
       "tolvaric-package: --title: a title is UTF-8 text, as problem.yaml and the statement are"},
      {{"--title", "cut \xe2\x82", "tolvaric"},
       "tolvaric-package: --title: a title is UTF-8 text, as problem.yaml and the statement are"},
      {{"--test", "14-mid.in", "tolvaric"},
       "tolvaric-package: --test: '14-mid.in': a test is named by its file, less .in: lowercase letters, digits, - and _, "
       "and no name of the package's own tests"},
      {{"--test", "../a/x.in", "--test", "../b/x.in", "tolvaric"},
       "tolvaric-package: --test: '../a/x.in' and '../b/x.in' are both the test x"},
      {{"--test", "../fifo", "tolvaric"}, "tolvaric-package: ../fifo: is not a plain file"},
      {{"--test", "/dev/null", "tolvaric"}, "tolvaric-package: /dev/null: is not a plain file"},
      {{"--format", "2025-09", "--subtask", "10", "tolvaric"},
       "tolvaric-package: --subtask: the 2025-09 format has no scoring package here, as BAPCtools cannot check one yet; "
       "use --format legacy"},
      {{"--subtask", "ten", "tolvaric"},
       "tolvaric-package: --subtask 'ten': the points are a whole number from 0 to 1000000000, then the subtask's domain options"},
      {{"--subtask", "-0 --n-max 5", "tolvaric"},
       "tolvaric-package: --subtask '-0 --n-max 5': the points are a whole number from 0 to 1000000000, then the subtask's "
       "domain options"},
      {{"--subtask", "2.5", "tolvaric"},
       "tolvaric-package: --subtask '2.5': the points are a whole number from 0 to 1000000000, then the subtask's domain options"},
      {{"--subtask", "10", "--subtask", "20 --n-max 5", "tolvaric"},
       "tolvaric-package: --subtask '20 --n-max 5': follows a subtask of the whole domain, which must come last"},
      {{"--subtask", "10 --n-maxx 5", "tolvaric"}, "tolvaric-package: --subtask '10 --n-maxx 5': --n-maxx: is not a domain option"},
      {{"--subtask", "10 --n-max", "tolvaric"}, "tolvaric-package: --subtask '10 --n-max': --n-max: needs a value"},
      {{"--subtask", "10 --n-max 5 six", "tolvaric"}, "tolvaric-package: --subtask '10 --n-max 5 six': 'six' is not an option"},
      {{"--subtask", "10 --n-max -5", "tolvaric"},
       "tolvaric-package: --subtask '10 --n-max -5': --n-max: '-5' is not a whole number from 0 to 102400"},
      {{"--n-max", "100", "--subtask", "10 --n-max 200", "tolvaric"},
       "tolvaric-package: --subtask '10 --n-max 200': its domain leaves the package's: the most points 200 is above the "
       "package's 100"},
      {{"--subtask", "10 --wide", "tolvaric"},
       "tolvaric-package: --subtask '10 --wide': its domain leaves the package's: --wide: the package keeps the rule on sums "
       "and the product"},
      {{"--subtask", "10 --n-min 5 --coord-min 0 --coord-max 1", "tolvaric"},
       "tolvaric-package: --subtask '10 --n-min 5 --coord-min 0 --coord-max 1': the coordinates hold fewer than 5 distinct "
       "points (--repeats allows more)"},
  };
  for (const Bad& b : bad) {
    Scratch s;
    for (const char* dir : {"a", "b"}) fs::create_directory(s.root / dir), spit(s.root / dir / "x.in", "1\n0 0\n1 1\n");
    mkfifo((s.root / "fifo").c_str(), 0600);  // that blocks whoever opens it for reading
    std::vector<std::string> argv = {pkg};
    argv.insert(argv.end(), b.args.begin(), b.args.end());
    Outcome o = launch(s, argv);
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')), b.err);
    EXPECT_TRUE(fs::is_empty(s.work));
  }

  Scratch s;
  fs::permissions(s.root, fs::perms::owner_all | fs::perms::others_exec);  // for user nobody
  fs::permissions(s.work, fs::perms::all);
  fs::create_directory(s.work / "locked");
  fs::permissions(s.work / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  Outcome locked = launch(s, {reachable(s, pkg), "locked/tolvaric"}, true);
  fs::permissions(s.work / "locked", fs::perms::owner_all);
  EXPECT_EQ(locked.status, 2);
  EXPECT_EQ(locked.err, "tolvaric-package: locked: Permission denied\n");
  EXPECT_TRUE(fs::is_empty(s.work / "locked"));
  // A package that cannot be emptied is not replaced, and no copy of it is left beside.
  ASSERT_EQ(launch(s, {reachable(s, pkg), "--n-max", "50", "mine"}, true).status, 0);
  fs::permissions(s.work / "mine/data", fs::perms::owner_write, fs::perm_options::remove);
  std::map<std::string, std::string> mine = tree(s.work / "mine");
  Outcome readonly = launch(s, {reachable(s, pkg), "--force", "--n-max", "60", "mine"}, true);
  fs::permissions(s.work / "mine/data", fs::perms::owner_write, fs::perm_options::add);
  if (readonly.status != cannot) {
    EXPECT_EQ(readonly.status, 2);
    EXPECT_EQ(readonly.err, "tolvaric-package: mine/data: cannot be replaced: Permission denied\n");
    EXPECT_TRUE(tree(s.work / "mine") == mine);
    std::set<std::string> beside;
    for (const auto& e : fs::directory_iterator(s.work)) beside.insert(e.path().filename().string());
    EXPECT_EQ(beside, (std::set<std::string>{"locked", "mine"}));
  }

  fs::path disk = s.work / "disk";
  fs::create_directory(disk);
  if (geteuid() != 0 || mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "a size-limited tmpfs needs root and mount";
  Outcome fulldisk = launch(s, {pkg, "disk/tolvaric"});
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(disk)) left.insert(e.path().filename().string());
  umount(disk.c_str());
  EXPECT_EQ(fulldisk.status, 2);
  EXPECT_NE(fulldisk.err.find(": No space left on device\n"), std::string::npos) << fulldisk.err;
  EXPECT_TRUE(left.empty()) << *left.begin();

  // A --force that runs out of room leaves the old package as it was.
  ASSERT_EQ(mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=2m"), 0);
  Outcome small = launch(s, {pkg, "--n-max", "5", "disk/tolvaric"});
  std::map<std::string, std::string> was = tree(disk);
  Outcome big = launch(s, {pkg, "--force", "--n-max", "65533", "disk/tolvaric"});
  std::map<std::string, std::string> is = tree(disk);
  umount(disk.c_str());
  EXPECT_EQ(small.status, 0) << small.err;
  EXPECT_EQ(big.status, 2);
  EXPECT_NE(big.err.find(": No space left on device\n"), std::string::npos) << big.err;
  EXPECT_TRUE(was == is);
}

// The subtask that a partial plant's source names as passing, from its "Expected score" line.
struct Expected {
  long long score = -1;
  std::set<int> kept;
};
Expected expected(const std::string& source) {
  Expected e;
  size_t at = source.find("Expected score: ");
  if (at == std::string::npos) return e;
  std::string line = source.substr(at + 16, source.find('\n', at) - at - 16);
  e.score = std::stoll(line);
  std::istringstream in(line.substr(line.find(", from ")));
  std::string w;
  while (in >> w)
    if (std::isdigit((unsigned char)w[0])) e.kept.insert(std::stoi(w));
  return e;
}

// A scoring package as a judge builds it: each group's tests pass the validator with the
// group's flags and the solver gets every point; each partial plant passes every test of the
// groups it is expected to keep and fails some test of each of the others, whose points it
// loses; every other plant fails in every group.
TEST(Package, SubtasksSeparateThePartialSolutions) {
  Scratch s;
  // A setter's test without points, which the first and the last group's domains hold.
  spit(s.work / "empty.in", "0\n97 13\n");
  Outcome made = launch(s, {pkg, "--n-max", "2000", "--subtask", "10 --coord-min -1000 --coord-max 1000 --side-max 100",
                            "--subtask", "25 --n-min 1", "--subtask", "5", "--test", "empty.in", "tolvaric"});
  ASSERT_EQ(made.status, 0) << made.err;
  // Each group holds the tests of the groups within it, linked, and a setter's test wherever
  // its domain holds it: subtask 3, the whole domain, holds both others'.
  fs::path secret = s.work / "tolvaric/data/secret";
  for (int k : {1, 2}) {
    std::string from = "subtask" + std::to_string(k);
    for (const auto& e : fs::directory_iterator(secret / from))
      if (!fs::is_symlink(e.path()) && e.path().filename() != "testdata.yaml") {
        fs::path link = secret / "subtask3" / (from + "-" + e.path().filename().string());
        EXPECT_TRUE(fs::is_symlink(link)) << link;
        EXPECT_EQ(fs::read_symlink(link), fs::path("..") / from / e.path().filename());
      }
  }
  EXPECT_TRUE(fs::is_regular_file(secret / "subtask1/empty.in"));
  EXPECT_FALSE(fs::exists(secret / "subtask2/subtask1-empty.in"));
  EXPECT_TRUE(fs::is_symlink(secret / "subtask3/subtask1-empty.in"));
  EXPECT_NE(slurp(s.work / "tolvaric/problem_statement/problem.tex")
                .find("A group's tests include those of every group whose constraints lie within its own."),
            std::string::npos);
  // A solution wrong on that one small test alone loses every group that holds it.
  spit(s.work / "wrong-on-empty.cpp", "// Right but on the setter's test. Expected score: 25 of 40, from subtask 2.\n"
                                      "#include <stdio.h>\n#include <string>\n#define main plantedmain\n" +
                                          slurp(fs::path(TOLVARIC_SOURCE_DIR) / "lib/planted.cpp") +
                                          "#undef main\nint main() {\n  static char b[1 << 24];\n"
                                          "  size_t n = fread(b, 1, sizeof b, stdin);\n"
                                          "  if (std::string(b, n) == \"0\\n97 13\\n\") return puts(\"1\"), 0;\n"
                                          "  return run(fmemopen(b, n, \"r\"), stdout);\n}\n");
  EXPECT_NE(made.out.find("\n  subtask2: 25 points, "), std::string::npos) << made.out;
  fs::path p = s.work / "tolvaric";
  EXPECT_NE(slurp(p / "problem.yaml").find("\ntype: scoring\n"), std::string::npos);
  EXPECT_NE(slurp(p / "data/testdata.yaml").find("\nrange: 0 40\n"), std::string::npos);

  std::vector<fs::path> sources = plantsin(p, {"partially_accepted", "wrong_answer", "run_time_error", "time_limit_exceeded"});
  std::map<std::string, Expected> partial;  // and those that lose every group, with none kept
  for (const fs::path& f : sources) {
    Expected x = expected(slurp(f));
    EXPECT_EQ(x.score < 0, f.parent_path().filename() != "partially_accepted") << f.filename();
    partial[f.stem().string()] = x;
  }
  sources.push_back(s.work / "wrong-on-empty.cpp");
  partial["wrong-on-empty"] = expected(slurp(s.work / "wrong-on-empty.cpp"));
  std::map<std::string, std::string> progs = judgebuild(p, sources, s.root / "bin");
  // With these groups: the wraps kept by the narrow coordinates alone, the crash without points
  // by the least count.
  EXPECT_EQ(partial["wrap-x-minus"].kept, std::set<int>({1}));
  EXPECT_EQ(partial["crash-no-points"].kept, std::set<int>({2}));

  std::map<std::string, long long> scored;
  for (int k = 1; k <= 3; k++) {
    fs::path g = p / "data/secret" / ("subtask" + std::to_string(k));
    std::string y = slurp(g / "testdata.yaml");
    long long points = std::stoll(y.substr(y.find("accept_score: ") + 14));
    std::string flags = y.substr(y.find("input_validator_flags: \"") + 24);
    std::vector<std::string> val = {progs["tolvaric-val"]};
    for (const std::string& w : words(flags.substr(0, flags.find('"')))) val.push_back(w);
    std::vector<fs::path> tests;
    for (const auto& e : fs::directory_iterator(g))
      if (e.path().extension() == ".in") tests.push_back(e.path());
    ASSERT_FALSE(tests.empty()) << g;
    for (const fs::path& t : tests) {
      EXPECT_EQ(run(val, t).status, 42) << t;
      EXPECT_EQ(run({progs["tolvaric"]}, t).out, slurp(fs::path(t).replace_extension(".ans"))) << t;
    }
    for (const auto& [name, x] : partial) {
      std::string failed;
      for (size_t i = 0; i < tests.size() && (failed.empty() || x.kept.count(k)); i++) {
        Outcome o = run({progs[name]}, tests[i]);
        if (o.status != 0 || o.out != slurp(fs::path(tests[i]).replace_extension(".ans"))) failed = tests[i].stem().string();
      }
      if (x.kept.count(k)) {
        EXPECT_EQ(failed, "") << name << " must keep subtask " << k;
        scored[name] += points;
      } else {
        EXPECT_NE(failed, "") << name << " must lose subtask " << k;
      }
    }
  }
  size_t partials = 0;
  for (const auto& [name, x] : partial)
    if (x.score >= 0) {
      partials++;
      EXPECT_EQ(scored[name], x.score) << name;
    }
  EXPECT_GE(partials, 3u);
}

// The statement draws the first sample: its points, the best rectangle, the covered points
// filled, and a sentence on which rectangle it is; the scoring problem's table gives each
// group's points and what its domain narrows.
TEST(Package, StatementDrawsAndExplainsTheFirstSample) {
  Scratch s;
  ASSERT_EQ(launch(s, {pkg, "--n-max", "100", "--subtask", "3 --coord-min 0 --coord-max 100", "--subtask", "4", "tolvaric"}).status, 0);
  std::string t = slurp(s.work / "tolvaric/problem_statement/problem.tex");
  EXPECT_NE(t.find("  $1$ & $3$ & $0 \\le x, y \\le 100$ \\\\ \\hline\n  $2$ & $4$ & No further constraints \\\\ \\hline\n"),
            std::string::npos) << t;
  // The first sample's best rectangle is the turned one, 2 wide and 4 high, at (10, 20), on the
  // same scale as the points 10 apart along x, with the part drawn enlarged marked; beside the
  // whole, the rectangle and a unit round it enlarged, with its corners below it, where its 5
  // points stand well apart, as they cannot at the whole's scale.
  std::istringstream lines(t);
  struct drawn {
    int filled = 0, open = 0;
    double px = -1, py = -1, left = -1, bottom = -1;
    std::string frame, dashed, corners;
    std::vector<std::pair<double, double>> at;
  };
  std::vector<drawn> pictures;
  for (std::string l; std::getline(lines, l);) {
    double x, y;
    if (l.rfind("\\begin{picture}", 0) == 0) pictures.emplace_back();
    if (std::sscanf(l.c_str(), "  \\put(%lf,%lf)", &x, &y) != 2 || pictures.empty()) continue;
    drawn& d = pictures.back();
    if (l.find("\\framebox") != std::string::npos) {
      d.frame = l.substr(l.find("\\framebox")), d.left = x, d.bottom = y;
      continue;
    }
    if (l.find("\\dashbox") != std::string::npos) d.dashed = l.substr(l.find("\\dashbox"));
    if (l.find("\\makebox") != std::string::npos) d.corners = l.substr(l.find("\\scriptsize"));
    if (l.find("\\circle") == std::string::npos) continue;
    d.at.push_back({x, y});
    if (l.find("\\circle*") != std::string::npos) d.filled++;
    else d.open++, d.px = d.px < 0 ? x : d.px, d.py = d.py < 0 ? y : d.py;
  }
  ASSERT_EQ(pictures.size(), 2u) << t;
  EXPECT_EQ(pictures[0].filled, 5);
  EXPECT_EQ(pictures[0].open, 6);
  EXPECT_EQ(pictures[0].frame, "\\framebox(3.00,6.00){}}");
  EXPECT_EQ(pictures[0].dashed, "\\dashbox{0.5}(6.00,9.00){}}");
  EXPECT_DOUBLE_EQ(pictures[0].left - pictures[0].px, 15);   // (10, 20) against the first point, (0, 0)
  EXPECT_DOUBLE_EQ(pictures[0].bottom - pictures[0].py, 30);
  EXPECT_EQ(pictures[1].filled, 5);
  EXPECT_EQ(pictures[1].frame, "\\framebox(13.33,26.67){}}");
  EXPECT_EQ(pictures[1].corners, "\\scriptsize $x$ from 9 to 13, $y$ from 19 to 25}}");
  for (size_t a = 0; a < pictures[1].at.size(); a++)
    for (size_t b = a + 1; b < pictures[1].at.size(); b++)
      EXPECT_GE(std::max(std::abs(pictures[1].at[a].first - pictures[1].at[b].first),
                         std::abs(pictures[1].at[a].second - pictures[1].at[b].second)),
                6.0);  // millimetres, for discs of 1.4
  EXPECT_NE(t.find("In the first sample, the rectangle from $(10, 20)$ to $(12, 24)$, turned, with $b = 2$ along the $x$ "
                   "axis and $a = 4$ along the $y$ axis, covers the 5 points $(10, 20)$, "),
            std::string::npos) << t;
  EXPECT_NE(t.find("\\medskip\n\\noindent\n\\begin{tabular}"), std::string::npos) << "space above the table";
  // bt prints the sample where \nextsample stands: before its explanation.
  ASSERT_EQ(launch(s, {pkg, "--format", "2025-09", "--n-max", "100", "new"}).status, 0);
  EXPECT_NE(slurp(s.work / "new/statement/problem.en.tex").find("\\end{Output}\n\n\\nextsample{}\n\n\\begin{Explanation}\n"),
            std::string::npos);
}

// A plant goes in where its own file, run on the package's tests, fails as its folder says: each
// fault's run in the tool gives what its file gives, and presorted, which every test of a
// narrow domain leaves right, stays out and says why.
TEST(Package, PlantsJudgedByTheirAnswers) {
  for (const plant& pl : plants) {
    long long count;
    bool crashed;
    bool slow = pl.need == slowgrid || pl.need == slowrescan;
    EXPECT_EQ(runplant(pl.fault, "1\n0 0\n1 1\n", &count, &crashed), !slow) << pl.name;
    for (const char* name : pl.caught) EXPECT_GE(casenamed(name), 0) << pl.name << " names no case " << name;  // a rename
  }
  struct Run {
    const char *fault, *job;
    long long count;  // -1: a crash
  } const runs[] = {
      {"PRESORTED", "3\n5 0\n0 0\n1 0\n1 0\n", 3},  // the right count is 2
      {"OPEN_LEFT", "2\n0 0\n1 0\n1 0\n", 1},
      {"CRASH_NO_POINTS", "0\n1 1\n", -1},
      {"SMALL_COORDS", "1\n1001 0\n0 0\n", -1},
      {"SMALL_COORDS", "1\n1000 0\n0 0\n", 1},
  };
  for (const Run& r : runs) {
    long long count;
    bool crashed;
    ASSERT_TRUE(runplant(r.fault, r.job, &count, &crashed));
    EXPECT_EQ(crashed ? -1 : count, r.count) << r.fault << " on " << r.job;
  }
  Scratch s;
  // Windows of 3 or more over coordinates 0 to 3 take every x at once: no order can matter.
  Outcome o = launch(s, {pkg, "--coord-min", "0", "--coord-max", "3", "--side-min", "3", "tolvaric"});
  ASSERT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("\n  presorted not planted: 14-mid gets the right answer from it\n"), std::string::npos) << o.out;
  EXPECT_FALSE(fs::exists(s.work / "tolvaric/submissions/wrong_answer/presorted.cpp"));
}

// Every domain has a sample: the two fitted into it as the tests are (their sides into its
// range, their points into its count and coordinates), or one drawn for it where neither fits.
TEST(Package, SamplesInEveryDomain) {
  const std::vector<std::pair<std::vector<std::string>, std::set<std::string>>> rows = {
      {{"--side-max", "0"}, {"01-example", "02-turned"}},
      {{"--side-min", "5", "--side-max", "5"}, {"01-example", "02-turned"}},
      {{"--n-max", "3"}, {"01-example", "02-turned"}},
      {{"--coord-min", "0", "--coord-max", "3"}, {"01-drawn"}},
      {{"--n-min", "40", "--n-max", "40"}, {"01-drawn"}},
      {{"--n-max", "4", "--repeats", "--coord-min", "0", "--coord-max", "0"}, {"01-drawn"}},
  };
  for (const auto& [domain, samples] : rows) {
    SCOPED_TRACE(domain[0] + " " + domain[1]);
    Scratch s;
    std::vector<std::string> argv = {pkg};
    argv.insert(argv.end(), domain.begin(), domain.end());
    argv.push_back("tolvaric");
    Outcome o = launch(s, argv);
    ASSERT_EQ(o.status, 0) << o.err;
    std::set<std::string> have;
    for (const auto& e : fs::directory_iterator(s.work / "tolvaric/data/sample"))
      if (e.path().extension() == ".in") have.insert(e.path().stem().string());
    EXPECT_EQ(have, samples) << o.out;
    std::vector<std::string> check = {TOLVARIC_VAL};
    check.insert(check.end(), domain.begin(), domain.end());
    for (const std::string& name : have) check.push_back("tolvaric/data/sample/" + name + ".in");
    Outcome valid = launch(s, check);
    EXPECT_EQ(valid.status, 0) << valid.err;
    // The explanation tells the first sample's answer, copies of a point counted each.
    std::string tex = slurp(s.work / "tolvaric/problem_statement/problem.tex"), told = "so the answer is ";
    ASSERT_NE(tex.find(told), std::string::npos) << tex;
    std::string n = tex.substr(tex.find(told) + told.size());
    EXPECT_EQ(n.substr(0, n.find('.')) + "\n", slurp(s.work / "tolvaric/data/sample" / (*samples.begin() + ".ans")));
  }
}

// A count one past the domain's largest, in a file valid less its first point and less its
// last: the validator refuses it for its count alone. Only where such a file stays small.
// In every narrowed domain, each plant that some small job of the domain shows wrong is
// planted, and so caught by a test of the package: the witness is a search of small random
// jobs of the domain, each run through the plant's own file. (A plant that no small job shows
// wrong is not judged here: its tests are large ones, checked where they are made.)
TEST(Package, NarrowedDomainsCatchEveryPlantTheirJobsCan) {
  const std::vector<std::vector<std::string>> domains = {
      {"--coord-min", "0", "--coord-max", "20"},
      {"--coord-min", "5", "--coord-max", "30", "--n-max", "8"},
      {"--n-max", "3"},
      {"--side-max", "2"},
      {"--coord-min", "2147483000"},
      {"--coord-min", "0", "--coord-max", "3", "--side-min", "3"},
      {"--repeats", "--n-max", "50", "--coord-min", "-10", "--coord-max", "10"},
  };
  static points job;
  for (const std::vector<std::string>& flags : domains) {
    std::string named;
    for (const std::string& f : flags) named += f + " ";
    SCOPED_TRACE(named);
    Scratch s;
    std::vector<std::string> argv = {pkg};
    argv.insert(argv.end(), flags.begin(), flags.end());
    argv.push_back("tolvaric");
    Outcome made = launch(s, argv);
    ASSERT_EQ(made.status, 0) << made.err;
    std::set<std::string> planted;
    for (const fs::path& f : plantsin(s.work / "tolvaric", {"wrong_answer", "run_time_error", "time_limit_exceeded"}))
      planted.insert(f.stem().string());
    // The domain as the validator reads it, for the witnesses.
    std::vector<std::string> words = {"val"};
    words.insert(words.end(), flags.begin(), flags.end());
    std::vector<char*> wv;
    for (std::string& w : words) wv.push_back(w.data());
    wv.push_back(nullptr);
    domainargs args;
    optind = 0;
    for (int k; (k = getopt_long((int)words.size(), wv.data(), "", domainopts, nullptr)) != -1;) {
      std::string why;
      ASSERT_TRUE(args.take(k, optarg, &why) && why.empty()) << why;
    }
    domain d;
    std::string why;
    ASSERT_TRUE(args.done(&d, &why)) << why;
    std::mt19937_64 r(7);
    auto any = [&](long long lo, long long hi) { return lo + (long long)(r() % (uint64_t)(hi - lo + 1)); };
    for (const plant& pl : plants) {
      if (pl.need == slowgrid || pl.need == slowrescan || planted.count(pl.name) || (pl.keeps && pl.keeps(d))) continue;
      std::string witness;
      for (int tries = 0; tries < 300 && witness.empty(); tries++) {
        long long a = any(d.smin, std::min<long long>(d.smax, tries % 5 ? 6 : sidetop(d))), b = any(d.smin, std::min<long long>(d.smax, 6));
        if (tries % 2) std::swap(a, b);
        long long top = std::min<long long>(d.cmax, coordtop(d, a, b)), lo = std::max<long long>(d.cmin, -12);
        if (top < d.cmin) continue;
        lo = std::min(lo, top);
        long long hi = std::min(top, lo + 24);
        if (tries % 3 == 0) lo = std::max<long long>(d.cmin, top - 24), hi = top;
        int n = (int)any(std::max(d.nmin, 1), std::min(d.nmax, 7));
        std::vector<std::pair<int, int>> pts;
        for (int i = 0; i < n; i++) pts.push_back({(int)any(lo, hi), (int)any(lo, hi)});
        std::string text = jobtext(pts, a, b);
        int ra, rb;
        fault f;
        if (strict(text.data(), text.size(), d, job, &ra, &rb, &f) != valid) continue;
        int right;
        ASSERT_EQ(solve(text.data(), text.size(), &right, &why), solved) << why;
        long long count;
        bool crashed;
        ASSERT_TRUE(runplant(pl.fault, text, &count, &crashed)) << pl.name;
        if (crashed || count != right) witness = text;
      }
      EXPECT_EQ(witness, "") << pl.name << " is not planted, yet this job of the domain shows it wrong";
    }
  }
}

TEST(Package, CountTooLargeByItsCountAlone) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
      {{"--n-max", "5", "--coord-min", "0", "--coord-max", "4"}, "1:1: the count is 6, above 5"},
      {{"--n-max", "3", "--repeats", "--coord-min", "7", "--coord-max", "7"}, "1:1: the count is 4, above 3"},
      {{"--n-max", "5", "--coord-min", "0", "--coord-max", "1"}, ""},  // 6 distinct points do not fit
      {{}, ""},
  };
  for (const auto& [domain, why] : rows) {
    SCOPED_TRACE(domain.empty() ? "default" : domain[1]);
    Scratch s;
    std::vector<std::string> argv = {pkg, "--format", "2025-09"};
    argv.insert(argv.end(), domain.begin(), domain.end());
    argv.push_back("tolvaric");
    ASSERT_EQ(launch(s, argv).status, 0);
    fs::path f = s.work / "tolvaric/data/invalid_input/count-too-large.in";
    ASSERT_EQ(fs::exists(f), !why.empty());
    if (why.empty()) continue;
    std::vector<std::string> check = {TOLVARIC_VAL};
    check.insert(check.end(), domain.begin(), domain.end());
    check.push_back(f.string());
    Outcome o = launch(s, check);
    EXPECT_EQ(o.status, 3);
    EXPECT_NE(o.err.find(why), std::string::npos) << o.err;
  }
}

// A domain that leaves nothing to test still gets a valid package, and the report names what
// cannot be reached.
TEST(Package, EmptyDomainSaysWhatItLacks) {
  Scratch s;
  Outcome o = launch(s, {pkg, "--n-max", "0", "tolvaric"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_NE(o.out.find("  02-one-point left out: the count is 1, above 0\n"), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("  turned-only not planted: "), std::string::npos) << o.out;
  EXPECT_NE(o.out.find("  planted crash-no-points (run_time_error)"), std::string::npos) << o.out;
  EXPECT_TRUE(fs::exists(s.work / "tolvaric/data/secret/01-no-points.in"));
  EXPECT_TRUE(fs::exists(s.work / "tolvaric/submissions/accepted/tolvaric.cpp"));
}

}  // namespace
