// tolvaric-val as a process: tables of valid and invalid files, through a file, standard input
// and Kattis's codes; the generator's files within their domain; its summary and bounds.
#include <gtest/gtest.h>

#include <cstring>

#include <sstream>
#include <string>
#include <vector>

#include "helpers.h"
#include "job.h"
#include "proc.h"
#include "val.h"

namespace {

const std::string val = inkit("tolvaric-val", TOLVARIC_VAL);
// Stands above the valid table because objects at namespace scope in one file are initialized in
// the order they are written, and the table's first case copies this text while the table is
// built.
const std::string example = slurp(fs::path(TOLVARIC_EXAMPLES) / "tolvaric.in");

// n points (k, 0) for k from 0, with sides 0 and 0.
std::string line(int count) {
  std::string s = std::to_string(count) + "\n";
  // No two points are equal, so these files pass without --repeats at every count. line(3) gives
  // "3", then "0 0", "1 0" and "2 0", then the sides "0 0", each on a line of its own.
  for (int k = 0; k < count; k++) s += std::to_string(k) + " 0\n";
  return s + "0 0\n";
}

// One file and the verdict on it. The text is written out byte for byte, so a case can pin a
// missing line feed or a stray blank.
struct ValCase : named {
  std::string file;
  std::vector<std::string> options;
  std::string fault;  // "LINE:COLUMN: what is wrong", or empty for a valid file
};

// Holds no state beyond the case: the tests below open a Scratch of their own, so no case sees
// another's files. Accepted derives from it to run over the same type of case.
class Val : public testing::TestWithParam<ValCase> {};

// Named on the command line, and on standard input; the verdict and the one message.
TEST_P(Val, FileAndStandardInput) {
  const ValCase& c = GetParam();
  for (bool piped : {false, true}) {
    // A new folder for each of the two ways, so the piped call cannot find the t.in of the call
    // before it.
    Scratch s;
    std::vector<std::string> argv = {val};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    if (piped) {
      // Written to the scratch's root, not its work folder, and no name is added to the call: the
      // validator then reads standard input and calls it <stdin> in its message.
      spit(s.root / "stdin", c.file);
    } else {
      spit(s.work / "t.in", c.file);
      argv.push_back("t.in");
    }
    Outcome o = launch(s, argv);
    std::string name = piped ? "<stdin>" : "t.in";
    EXPECT_EQ(o.status, c.fault.empty() ? 0 : 3) << name;
    // The whole of standard error is compared, so a second message would fail the case too. For
    // SecondBlank it is "tolvaric-val: t.in:2:3: expected the y of point 1, found a blank".
    EXPECT_EQ(o.err, c.fault.empty() ? "" : "tolvaric-val: " + name + ":" + c.fault + "\n");
    // Empty for a valid file as well: one file without --summary gets no summary.
    EXPECT_EQ(o.out, "");
  }
}

// What the validator accepts, the solver solves, from the same numbers.
class Accepted : public Val {};

TEST_P(Accepted, ReadAlikeInTheSolver) {
  const ValCase& c = GetParam();
  // The case's own options are not applied here. Every valid case, those with --wide, --repeats or
  // narrowed bounds included, has to be valid within this one domain, or the strict reading below
  // fails.
  domain d = solvers();
  int a, b, a2, b2;
  fault f;
  // Static, so they outlive each case and may still hold an earlier one's points beyond n; the
  // comparisons stop at n for that reason.
  static points v, s;  // what each reader read
  // Here valid is the header's verdict. The table of the same name is declared only further down
  // and hides the verdict from there on, so moving this test below the table would break it.
  ASSERT_EQ(strict(c.file.data(), c.file.size(), d, v, &a, &b, &f), valid) << f.what;
  std::string why;
  ASSERT_EQ(readjob(c.file.data(), c.file.size(), s, &a2, &b2, &why), solved) << why;
  // Vectors of different lengths are unequal, so this compares the two counts as well as the
  // coordinates.
  EXPECT_EQ(std::vector<int>(s.x, s.x + s.n), std::vector<int>(v.x, v.x + v.n));
  EXPECT_EQ(std::vector<int>(s.y, s.y + s.n), std::vector<int>(v.y, v.y + v.n));
  // a2 and b2 are declared without a value, so they are compared only where the solver's reader
  // had sides to read.
  if (s.n > 0) {  // the solver reads no sides after a count of 0
    EXPECT_EQ(a2, a);
    EXPECT_EQ(b2, b);
  }
  int res;
  // Only that the job is solved is checked; the count in res is not compared with anything.
  EXPECT_EQ(solve(c.file.data(), c.file.size(), &res, &why), solved) << why;
}

// Several cases sit exactly on a bound. CoordinatePlusSideExactly has 2147483547 + 100 =
// 2147483647, and ProductExactly has (0 + 1)(2147483646 + 1) = 2147483647. CountZero still has its
// line of sides. A case added here must also be one the solver can read and solve, since both
// suites below take the table.
const ValCase valid[] = {
    ValCase{"Example", example, {}, ""},
    ValCase{"CountZero", "0\n0 0\n", {}, ""},
    ValCase{"CountAtTheLimit", line(65533), {}, ""},
    ValCase{"ThirtyTwoBitEnds", "2\n-2147483648 -2147483648\n2147483647 -5\n0 0\n", {}, ""},
    ValCase{"CoordinatePlusSideExactly", "1\n2147483547 0\n100 3\n", {}, ""},
    ValCase{"ProductExactly", "0\n0 2147483646\n", {}, ""},
    ValCase{"RepeatsAllowed", "2\n1 1\n1 1\n0 0\n", {"--repeats"}, ""},
    ValCase{"NarrowedCount", line(3), {"--n-min", "3", "--n-max", "3"}, ""},
    ValCase{"NarrowedCoordinates", "2\n-5 5\n5 -5\n0 0\n", {"--coord-min", "-5", "--coord-max", "5"}, ""},
    ValCase{"NarrowedSides", "1\n0 0\n2 2\n", {"--side-min", "2", "--side-max", "2"}, ""},
    ValCase{"PackageOptionsIgnored", "0\n1 1\n", {"--testset", "main", "--group", "1"}, ""},
    ValCase{"PackageOptionsWithEquals", "0\n1 1\n", {"--testset=1", "--group=g1"}, ""},
    ValCase{"WideSumsAndProduct", "1\n2147483647 -2147483648\n2147483647 2147483647\n", {"--wide", "--repeats"}, ""},
    ValCase{"WideCount", line(65534), {"--wide"}, ""}
};

INSTANTIATE_TEST_SUITE_P(Valid, Val, testing::ValuesIn(valid), byname());
// A parameterized test belongs to the fixture it names and is not inherited, so this suite runs
// only ReadAlikeInTheSolver, and the suite above only FileAndStandardInput.
INSTANTIATE_TEST_SUITE_P(Valid, Accepted, testing::ValuesIn(valid), byname());

// It has four lines, so text put after it starts at 5:1, and a "0" put before it makes the count
// "02".
const std::string two = "2\n0 0\n1 1\n1 1\n";  // a valid job, for variants that break it

INSTANTIATE_TEST_SUITE_P(
    Invalid, Val,
    testing::Values(
        ValCase{"Empty", "", {}, "1:1: expected the count, found the end of the file"},
        ValCase{"LoneLineEnd", "\n", {}, "1:1: expected the count, found a line feed"},
        ValCase{"ByteOrderMark", "\xEF\xBB\xBF" + two, {}, "1:1: expected the count, found a byte-order mark"},
        ValCase{"LeadingZero", "0" + two, {}, "1:1: the count has a leading zero"},
        ValCase{"PlusSign", "+" + two, {}, "1:1: expected the count, found '+'"},
        ValCase{"LeadingBlank", " " + two, {}, "1:1: expected the count, found a blank"},
        ValCase{"CarriageReturns", "2\r\n0 0\r\n1 1\r\n1 1\r\n", {}, "1:2: the count must end its line with one line feed, not CR"},
        ValCase{"TrailingBlank", "2\n0 0 \n1 1\n1 1\n", {}, "2:4: the y of point 1 must end its line with one line feed, not a blank"},
        ValCase{"NoFinalLineEnd", "2\n0 0\n1 1\n1 1", {}, "4:4: the side length b must end its line with one line feed, not the end of the file"},
        ValCase{"BlankLineAfter", two + "\n", {}, "5:1: nothing may follow the side lengths' line, found a line feed"},
        ValCase{"TextAfter", two + "end\n", {}, "5:1: nothing may follow the side lengths' line, found 'e'"},
        ValCase{"MissingSides", "2\n0 0\n1 1\n", {}, "4:1: expected the side length a, found the end of the file"},
        ValCase{"SecondBlank", "1\n0  0\n1 1\n", {}, "2:3: expected the y of point 1, found a blank"},
        ValCase{"Tab", "1\n0\t0\n1 1\n", {}, "2:2: the x of point 1 must be followed by one blank, not a tab"},
        ValCase{"MinusZero", "1\n-0 0\n1 1\n", {}, "2:1: the x of point 1 is -0; 0 has no sign"},
        ValCase{"LoneMinus", "1\n- 0\n1 1\n", {}, "2:2: the x of point 1: '-' must be followed by a digit, not a blank"},
        ValCase{"CountAboveTheLimit", "65534\n", {}, "1:1: the count is 65534, above 65533"},
        ValCase{"AboveThe32BitRange", "1\n0 2147483648\n0 0\n", {}, "2:3: the y of point 1 is 2147483648, above 2147483647"},
        ValCase{"BelowThe32BitRange", "1\n-2147483649 0\n0 0\n", {}, "2:1: the x of point 1 is -2147483649, below -2147483648"},
        ValCase{"CoordinatePlusSideOneAbove", "1\n5 2147483548\n100 3\n", {},
                "2:3: the y of point 1 is 2147483548, above 2147483547, 2147483647 less the larger side length"},
        ValCase{"ProductOneAbove", "0\n0 2147483647\n", {},
                "2:3: the side lengths give (a + 1)(b + 1) = 2147483648, above 2147483647"},
        ValCase{"NegativeSide", "0\n-1 0\n", {}, "2:1: the side length a is -1, below 0"},
        ValCase{"RepeatedPoint", "3\n1 1\n2 2\n1 1\n0 0\n", {}, "4:1: point 3 repeats point 1, on line 2"},
        ValCase{"CountAboveNarrowed", line(3), {"--n-max", "2"}, "1:1: the count is 3, above 2"},
        ValCase{"CountBelowNarrowed", "0\n0 0\n", {"--n-min", "1"}, "1:1: the count is 0, below 1"},
        ValCase{"CoordinateAboveNarrowed", "1\n6 0\n0 0\n", {"--coord-max", "5"}, "2:1: the x of point 1 is 6, above 5"},
        ValCase{"CoordinateBelowNarrowed", "1\n0 -6\n0 0\n", {"--coord-min", "-5"}, "2:3: the y of point 1 is -6, below -5"},
        ValCase{"SideBelowNarrowed", "0\n0 1\n", {"--side-min", "1"}, "2:1: the side length a is 0, below 1"},
        ValCase{"SideAboveNarrowed", "0\n1 9\n", {"--side-max", "8"}, "2:3: the side length b is 9, above 8"},
        ValCase{"ElevenDigits", "1\n0 12345678901\n0 0\n", {}, "2:3: the y of point 1 has more than 10 digits: 12345678901..."},
        ValCase{"WideStillNarrowed", line(3), {"--wide", "--n-max", "2"}, "1:1: the count is 3, above 2"}),
    byname());

TEST(Val, CountOnePastTheLimitAfterItsPoints) {
  Scratch s;
  // Unlike CountAboveTheLimit, which ends after its count, this file is complete, so the count is
  // its only fault.
  spit(s.work / "t.in", line(65534));
  EXPECT_EQ(launch(s, {val, "t.in"}).err, "tolvaric-val: t.in:1:1: the count is 65534, above 65533\n");
  // The same file passes once --n-max is raised, so 65533 is a default that this option can lift
  // without --wide.
  EXPECT_EQ(launch(s, {val, "--n-max", "65534", "t.in"}).status, 0);
}

// Kattis's codes; a file that cannot be read and a wrong call are neither verdict.
TEST(Val, KattisCodesAndFailures) {
  Scratch s;
  spit(s.work / "good.in", two);
  spit(s.work / "bad.in", "0" + two);
  EXPECT_EQ(launch(s, {val, "--kattis", "good.in"}).status, 42);
  // One invalid file decides the status of the whole call, although a valid one came first.
  EXPECT_EQ(launch(s, {val, "--kattis", "good.in", "bad.in"}).status, 43);
  Outcome missing = launch(s, {val, "--kattis", "missing.in"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "tolvaric-val: missing.in: No such file or directory\n");
  // One above 102400, the most that --n-max takes.
  EXPECT_EQ(launch(s, {val, "--n-max", "102401"}).status, 2);
  // A range whose least value is above its greatest is a wrong call, not a domain that no file
  // fits.
  EXPECT_EQ(launch(s, {val, "--coord-min", "5", "--coord-max", "4"}).status, 2);
  // Each invalid file has its line; checking goes on after it.
  Outcome both = launch(s, {val, "bad.in", "good.in", "bad.in"});
  // The valid file between the two does not reset the status.
  EXPECT_EQ(both.status, 3);
  EXPECT_EQ(both.err, "tolvaric-val: bad.in:1:1: the count has a leading zero\n"
                      "tolvaric-val: bad.in:1:1: the count has a leading zero\n");
  // Several valid files get a summary without asking, as SummaryOfASet shows; a set with an
  // invalid one, called like this, prints none.
  EXPECT_EQ(both.out, "");
}

// The verdict is settled at a number's eleventh digit: nothing after it is read.
TEST(Val, EndlessNumberOnAPipe) {
  Scratch s;
  // The argument after the script becomes $0, so the shell runs the validator under timeout. It
  // reads a count of 1, then ones without end or line feed. A validator that read on would be
  // stopped after 20 seconds and the status would be timeout's 124, not 3.
  Outcome o = launch(s, {"/bin/sh", "-c", "(printf '1\\n'; yes 1 | tr -d '\\n') | timeout 20 \"$0\"", val});
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.err, "tolvaric-val: <stdin>:2:1: the x of point 1 has more than 10 digits: 11111111111...\n");
}

// Whatever the generator writes within a domain, the validator accepts within the same one:
// the settings of every example the guide gives, and the ends of each domain.
TEST(Val, GeneratedFilesPassWithinTheirDomain) {
  const std::string gen = inkit("tolvaric-gen", TOLVARIC_GEN);
  // --wide stands where the ordinary limits are passed, as for a count of 102400, or for sides of
  // 1000000 and 3000000, whose product (a + 1)(b + 1) is above 2147483647. Each -min or -max
  // option must have its value as the next entry, as the loop below reads it from there.
  const std::vector<std::vector<std::string>> settings = {
      {"-n", "65533", "--lo", "-100000000", "--hi", "100000000", "-a", "1000000", "-b", "3000000", "--shape", "uniform",
       "--seed", "1", "--wide"},
      {"-n", "20", "--lo", "0", "--hi", "9", "-a", "2", "-b", "3", "--seed", "1"},
      {"-n", "1000", "--lo", "-1000", "--hi", "1000", "-a", "40", "-b", "40", "--shape", "columns", "--lines", "30"},
      {"-n", "65533", "-a", "1000000", "-b", "0", "--seed", "3"},
      {"-n", "300", "--shape", "limits", "--lo", "0", "--hi", "20", "-a", "7", "-b", "5"},
      {"-n", "300", "--shape", "limits", "--lo", "0", "--hi", "20", "-a", "2147483646", "-b", "0"},
      {"-n", "300", "--shape", "limits", "--lo", "0", "--hi", "20", "-a", "2147483647", "-b", "9", "--wide"},
      {"-n", "102400", "--shape", "rows", "--lines", "7", "--wide"},
      {"-n", "50", "--shape", "repeats", "--repeats", "--coord-min", "-3", "--coord-max", "3", "--lo", "-3", "--hi", "3"},
      {"-n", "40", "--shape", "limits", "--lo", "0", "--hi", "3", "--coord-min", "-10", "--coord-max", "10", "-a", "1", "-b", "1"}};
  for (const std::vector<std::string>& set : settings) {
    Scratch s;
    std::vector<std::string> argv = {gen, "-o", "t.in"};
    argv.insert(argv.end(), set.begin(), set.end());
    Outcome g = launch(s, argv);
    ASSERT_EQ(g.status, 0) << g.err;
    std::vector<std::string> check = {val, "t.in"};
    // Hands the validator only the options that set the domain: -min and -max with their values,
    // --wide and --repeats. The rest, such as --lo or --shape, only steer the generator. The
    // setting with --coord-min -3 becomes "t.in --repeats --coord-min -3 --coord-max 3". A value
    // is visited as an entry too, but "-3" does not start with "--" and is passed over.
    for (size_t i = 0; i < set.size(); i++)
      if (set[i].rfind("--", 0) == 0 && (set[i].find("-min") != std::string::npos || set[i].find("-max") != std::string::npos))
        check.insert(check.end(), {set[i], set[i + 1]});
      else if (set[i] == "--wide" || set[i] == "--repeats")
        check.push_back(set[i]);
    Outcome v = launch(s, check);
    EXPECT_EQ(v.status, 0) << g.out.substr(0, 200) << v.err;
  }
}

// Settings that would leave the domain are refused, with the rule they break.
TEST(Val, GeneratorRefusesWhatLeavesTheDomain) {
  const std::string gen = inkit("tolvaric-gen", TOLVARIC_GEN);
  // A call's arguments and the first line of its message, less the tool's name. The limits in the
  // messages follow from the arguments: (1000000 + 1)(3000000 + 1) = 3000004000001, and 2147483647
  // - 5 = 2147483642.
  struct Refused {
    std::vector<std::string> args;
    std::string why;
  } const cases[] = {
      {{"-a", "1000000", "-b", "3000000"}, "the side lengths give (a + 1)(b + 1) = 3000004000001, above 2147483647 (--wide allows it)"},
      {{"-n", "65534"}, "the count 65534 is above 65533, the domain's largest count"},
      {{"-n", "102401", "--wide"}, "the count 102401 is above 102400, the domain's largest count"},
      {{"--shape", "repeats", "-n", "4"}, "the shape repeats repeats points: give --repeats"},
      {{"--hi", "2147483647", "-a", "5", "-b", "0"}, "--hi 2147483647 is above 2147483642, 2147483647 less the larger side length"},
      {{"--lo", "-20", "--coord-min", "-10"}, "--lo -20 is below -10, the domain's least coordinate"},
      {{"-a", "9", "--side-max", "8"}, "the side length 9 is above 8"}};
  for (const Refused& r : cases) {
    Scratch s;
    std::vector<std::string> argv = {gen};
    argv.insert(argv.end(), r.args.begin(), r.args.end());
    Outcome o = launch(s, argv);
    EXPECT_EQ(o.status, 2) << r.why;
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')), "tolvaric-gen: " + r.why);
    // The refusal comes before any part of a job is printed.
    EXPECT_EQ(o.out, "");
  }
}

// Each feature in a known number of files; what none has is listed last, and what the domain
// rules out is not listed as missed.
TEST(Val, SummaryOfASet) {
  Scratch s;
  // Sides 3 and 1 with the points 3 apart in y: unturned the rectangle is 1 high and covers one
  // point, turned it is 3 high and covers both.
  spit(s.work / "turned.in", "2\n0 0\n0 3\n3 1\n");    // only turned; all covered
  spit(s.work / "one.in", "1\n5 5\n0 0\n");             // 1 of 1; a side 0; a = b
  spit(s.work / "far.in", "1\n2147483647 0\n0 0\n");    // as one.in, at 2147483647
  // The nearest two points differ by 4 in x and in y, more than the side 2, so no rectangle covers
  // two.
  spit(s.work / "apart.in", "3\n0 0\n5 5\n9 9\n2 2\n"); // 1 of 3; a = b
  // Both points lie on y = 0, 3 apart in x, so 3 by 0 covers both and 0 by 3 only one.
  spit(s.work / "unsorted.in", "2\n3 0\n0 0\n3 0\n");  // only unturned; not in x order
  Outcome o = launch(s, {val, "turned.in", "one.in", "far.in", "apart.in", "unsorted.in"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
  // The 4 files whose best count is n are all but apart.in. A side is 0 in one.in, far.in and
  // unsorted.in; a equals b in one.in, far.in and apart.in. Changing any of the files shifts
  // several of these numbers.
  EXPECT_EQ(o.out,
            "5 valid files\n"
            "  count         1 to 3; 0 not reached, 65533 not reached\n"
            "  coordinates   0 to 2147483647; -2147483648 not reached, 2147483647 reached\n"
            "  side lengths  0 to 3; 0 reached, 2147483646 not reached\n"
            "  files with each feature:\n"
            "       1  the best count only with the rectangle turned\n"
            "       1  the best count only unturned\n"
            "       4  the best count equals n\n"
            "       1  the best count is 1 of more than one point\n"
            "       0  the best count above 32767\n"
            "       0  more than 32768 distinct y values\n"
            "       1  points not in x order\n"
            "       3  a side is 0\n"
            "       3  a equals b\n"
            "       1  a window's far side at 2147483647\n"
            "not reached: count 0, count 65533, coordinate -2147483648, side length 2147483646, the best count above "
            "32767, more than 32768 distinct y values\n");
  Outcome some = launch(s, {val, "turned.in", "apart.in"});
  // The line feeds at both ends of the text pin the whole line, so an extra feature in the list
  // would fail as well.
  EXPECT_NE(some.out.find("\nnot reached: count 0, count 65533, coordinate -2147483648, coordinate 2147483647, "
                          "side length 0, side length 2147483646, the best count only unturned, the best count "
                          "above 32767, more than 32768 distinct y values, points not in x order, a side is 0, a "
                          "window's far side at 2147483647\n"),
            std::string::npos)
      << some.out;
  EXPECT_EQ(launch(s, {val, "apart.in"}).out, "");
  EXPECT_EQ(launch(s, {val, "--summary", "apart.in"}).out.substr(0, 13), "1 valid file\n");

  // A small domain rules the large features out; with --repeats, a copy that counts is one.
  spit(s.work / "copies.in", "3\n1 1\n0 0\n0 0\n1 1\n");
  // The square of side 1 covers all three points of copies.in, 3 with the copy of 0 0 and 2
  // without it, so the copy changes the count.
  Outcome small = launch(s, {val, "--summary", "--n-max", "3", "--repeats", "copies.in", "apart.in"});
  EXPECT_NE(small.out.find("       -  the best count above 32767 (not in the domain)\n"), std::string::npos) << small.out;
  EXPECT_NE(small.out.find("       1  a repeated point that changes the count\n"), std::string::npos) << small.out;
  // In the list of what was not reached this feature is followed by a comma, in its own line by a
  // blank, so the search finds only the list's entry.
  EXPECT_EQ(small.out.find("32767,"), std::string::npos) << small.out;
  EXPECT_EQ(launch(s, {val, "--summary", "copies.in"}).status, 3);  // no --repeats
}

// --constraints_file writes the bounds BAPCtools reads, only once a valid file gives some, and
// never over a file that is read: by its name, through a link or as standard input.
TEST(Val, ConstraintsFileNeverOverAJob) {
  Scratch s;
  const std::string job = "2\n0 0\n0 3\n3 1\n", bad = "2\n0 0\n";
  spit(s.work / "t.in", job);
  spit(s.work / "bad.in", bad);
  fs::create_hard_link(s.work / "t.in", s.work / "hard");
  fs::create_symlink("t.in", s.work / "soft");
  spit(s.root / "stdin", job);
  // A link's target is taken from the folder the link is in, so this leads from the work folder up
  // to the file given as standard input.
  fs::create_symlink("../stdin", s.work / "piped");
  // First the name to write the bounds to, then the file read; each pair is one file under two
  // names or the same one.
  const std::pair<const char*, const char*> calls[] = {{"t.in", "t.in"}, {"hard", "t.in"}, {"soft", "t.in"}, {"piped", "-"}};
  for (auto [over, read] : calls) {
    Outcome o = launch(s, {val, "--constraints_file", over, "bad.in", read});
    EXPECT_EQ(o.status, 2) << over;
    // The refusal is the first line and the status is 2, not 3, though bad.in comes first among
    // the files: the names are compared before any verdict is given.
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')),
              std::string("tolvaric-val: ") + over + " is " + (*read == '-' ? "<stdin>" : read) + ": it would be written over");
    EXPECT_EQ(slurp(s.work / "t.in"), job);
    EXPECT_EQ(slurp(s.root / "stdin"), job);
  }
  spit(s.work / "bounds", "kept\n");
  // The old text must survive, so the file may not be opened for writing before a valid file has
  // been found.
  EXPECT_EQ(launch(s, {val, "--constraints_file", "bounds", "bad.in"}).status, 3);
  EXPECT_EQ(slurp(s.work / "bounds"), "kept\n") << "no valid file, nothing to write";
  EXPECT_EQ(launch(s, {val, "--constraints_file", "bounds", "bad.in", "t.in"}).status, 3);
  // Written although the call ends with 3, as t.in is valid. The last four numbers of a line are
  // the least and greatest value found, then the domain's bounds: the y values of t.in are 0 and
  // 3, hence "0 3" before the 32-bit ends.
  EXPECT_EQ(slurp(s.work / "bounds"),
            "n n 0 0 2 2 0 65533\nx x 0 0 0 0 -2147483648 2147483647\ny y 0 0 0 3 -2147483648 2147483647\n"
            "a a 0 0 3 3 0 2147483647\nb b 0 0 1 1 0 2147483647\n");
}

}  // namespace
