// tolvaric-package's folder as a setter keeps it: --force remakes the package from the options
// that its manifest records, keeps the setter's own files, tests and edits, and goes through no
// link; a signal leaves one package whole, and bad calls and failed writes leave nothing that
// claims to be a package.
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
  ASSERT_TRUE(makes(s, {"--n-max", "1000", "--title", "Big One", "tolvaric"}));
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
  ASSERT_TRUE(makes(s, {"--n-max", "50", "tolvaric"}));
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
  ASSERT_TRUE(makes(s, {"--n-max", "50", "--side-min", "5", "fresh/tolvaric"}));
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
  ASSERT_TRUE(makes(s, {"--n-max", "50", "tolvaric"}));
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
  ASSERT_TRUE(makes(s, {"--n-max", "50", "tolvaric"}));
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
  ASSERT_TRUE(makes(s, {"--n-max", "50", "tolvaric"}));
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
  ASSERT_TRUE(makes(s, {"--n-max", "50", "tolvaric"}));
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
  ASSERT_TRUE(makes(s, {"--force", "--n-max", "70", "tolvaric"}));
  EXPECT_EQ(slurp(p / ".tolvaric-package-edited/problem_statement/problem.tex"), "my statement\n");
  EXPECT_EQ(slurp(p / ".tolvaric-package-edited/problem_statement/problem.tex.~1~"), "my second statement\n");
  EXPECT_NE(slurp(p / "problem_statement/problem.tex").find("n \\le 70"), std::string::npos);
  // Unedited, nothing is kept.
  ASSERT_TRUE(makes(s, {"--force", "--n-max", "80", "tolvaric"}));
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
  ASSERT_TRUE(makes(s, {"--format", "2025-09", "--n-max", "50", "tolvaric"}));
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
  ASSERT_TRUE(makes(s, {"--force", "--format", "2025-09", "--n-max", "60", "tolvaric"}));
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
  ASSERT_TRUE(makes(s, {"--format", "2025-09", "--n-max", "60", "--test", "corner.in", "edits"}));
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
  ASSERT_TRUE(makes(s, {"--n-max", "50", "tolvaric"}));
  std::map<std::string, std::string> old = tree(p);
  Scratch r;
  ASSERT_TRUE(makes(r, {"--n-max", "20000", "tolvaric"}));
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

}  // namespace
