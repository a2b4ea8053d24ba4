// tolvaric-package's packages as judges take them: built from their own sources as a judge builds
// them, each holds every test to the solver and fails every planted wrong solution, in every
// format and domain, with its statement, samples, limits and subtasks.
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
#include "packaging.h"
#include "job.h"
#include "plantrun.h"
#include "proc.h"
#include "domain.h"
#include "testset.h"
#include "val.h"

namespace {

struct Format {
  const char* name;  // the case's
  const layout* lay;
  std::vector<std::string> args;
};
void PrintTo(const Format& f, std::ostream* os) { *os << f.lay->format; }

class Formats : public testing::TestWithParam<Format> {};

// A small package in each format, built and run as a judge would.
TEST_P(Formats, PackageHoldsToItsSolverAndCatchesItsPlants) {
  const Format& f = GetParam();
  const layout& l = *f.lay;
  Scratch s;
  std::vector<std::string> argv = {pkg, "--format", l.format, "--n-max", "3000"};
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
  // Judges bound a submission's size: problemtools refuses one of more than 128 KiB.
  for (const auto& [path, text] : files) {
    if (path.rfind("submissions/", 0) == 0) {
      EXPECT_LE(text.size(), 128u << 10) << path;
    }
  }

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
  EXPECT_EQ(l.invalid, !invalid.empty());

  std::vector<std::string> val = {progs["tolvaric-val"]};
  for (const std::string& w : valflags(p, l)) val.push_back(w);
  for (const fs::path& t : tests) {
    EXPECT_EQ(run(val, t).status, 42) << t.filename();
    std::string ans = slurp(fs::path(t).replace_extension(".ans"));
    EXPECT_EQ(ans, answer(slurp(t))) << t.filename();
    Outcome acc = run({progs["tolvaric"]}, t), right = run({progs["right"]}, t);
    EXPECT_EQ(acc.out, ans) << t.filename() << acc.err;
    EXPECT_EQ(right.out, ans) << t.filename() << right.err;
    if (!l.visualizer) continue;
    // As bt generate runs the visualizer: in a folder of its own, which keeps testcase.svg.
    Scratch v;
    std::string ansfile = fs::path(t).replace_extension(".ans").string();
    Outcome drawn = launch(v, {progs["tolvaric-visualizer"], t.string(), ansfile});
    EXPECT_EQ(drawn.status, 0) << t.filename() << drawn.err;
    std::string svg = slurp(v.work / "testcase.svg");
    EXPECT_NE(svg.find(" data-count=\"" + ans.substr(0, ans.size() - 1) + "\""), std::string::npos) << t.filename();
  }
  if (l.visualizer) {  // an answer that is not the job's count draws nothing
    Scratch v;
    spit(v.work / "wrong.ans", "1000000\n");
    Outcome o = launch(v, {progs["tolvaric-visualizer"], tests[0].string(), "wrong.ans"});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find("wrong.ans: the answer is not "), std::string::npos) << o.err;
    EXPECT_FALSE(fs::exists(v.work / "testcase.svg"));
  }
  for (const fs::path& t : invalid) EXPECT_EQ(run(val, t).status, 43) << t.filename();

  // The 2025-09 solution slides name every planted solution's fault.
  std::string slides = l.slides ? slurp(p / "solution/solution.en.tex") : "";
  EXPECT_EQ(l.slides, !slides.empty());
  EXPECT_EQ(l.slides, fs::exists(p / "solution/solution.en.tex"));
  for (const fs::path& pl : planted)
    if (l.slides) {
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
                         testing::Values(Format{"Legacy", &legacy, {}}, Format{"New", &bapc2025, {"--repeats"}},
                                         Format{"Wide", &legacy, {"--wide"}},
                                         Format{"Easy", &bapc2025, {"--coord-min", "-1000", "--coord-max", "1000", "--side-max", "100"}}),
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

// --title names the problem for people, in problem.yaml and the statement, as each reads it;
// the short name stays DIR's.
TEST(Package, TitleNamesTheProblem) {
  Scratch s;
  ASSERT_TRUE(makes(s, {"--n-max", "50", "--title", "Points & a \"box\"_1", "tolvaric"}));
  EXPECT_EQ(slurp(s.work / "tolvaric/problem.yaml").substr(0, 29), "name: \"Points & a \\\"box\\\"_1\"\n");
  EXPECT_EQ(slurp(s.work / "tolvaric/problem_statement/problem.tex").rfind("\\problemname{Points \\& a \"box\"\\_1}\n", 0), 0u);
  ASSERT_TRUE(makes(s, {"--format", "2025-09", "--n-max", "50", "new"}));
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
  ASSERT_TRUE(makes(s, {"--n-max", "50", "--title", "a%b{", "legacy"}));
  // A tab is white space in a title, and UTF-8 stands as written.
  ASSERT_TRUE(makes(s, {"--force", "--title", "Tab\there \xc3\xa9t\xc3\xa9", "tolvaric"}));
  const std::string named = "name: \"Tab\\x09here \xc3\xa9t\xc3\xa9\"\n";
  EXPECT_EQ(slurp(s.work / "tolvaric/problem.yaml").substr(0, named.size()), named);
  // Cyrillic and Greek from fonts that the statement declares, each letter by its slot, a
  // tonos as the font's ligature, and a space within a run as a control space.
  ASSERT_TRUE(makes(s, {"--force", "--title", "\xd0\x94\xd0\xb0 \xce\xac, \xc3\xa9", "tolvaric"}));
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
  ASSERT_TRUE(makes(s, {"--format", "2025-09", "--slowest", "250", "tolvaric"}));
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
  ASSERT_TRUE(makes(s, {"--n-max", "100", "--subtask", "3 --coord-min 0 --coord-max 100", "--subtask", "4", "tolvaric"}));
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
  ASSERT_TRUE(makes(s, {"--format", "2025-09", "--n-max", "100", "new"}));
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
    std::vector<std::string> argv = flags;
    argv.push_back("tolvaric");
    ASSERT_TRUE(makes(s, argv));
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
