// The setter's and the judge's kit as processes: tolvaric-val on tables of valid and invalid
// files, through a file, standard input and Kattis's codes; its summary; tolvaric-check's
// verdicts and the placement it names.
#include <gtest/gtest.h>

#include <cstring>

#include <sstream>
#include <string>
#include <vector>

#include "job.h"
#include "proc.h"
#include "val.h"

namespace {

const std::string val = TOLVARIC_VAL, check = TOLVARIC_CHECK;
// Also the job behind the checker's verdict table, where its count is 7. Objects in one source
// file are initialised in the order they are written, so this must stay above the tables that copy
// it.
const std::string example = slurp(fs::path(TOLVARIC_EXAMPLES) / "tolvaric.in");

// n points (k, 0) for k from 0, with sides 0 and 0.
std::string line(int count) {
  // For example, line(2) is "2\n0 0\n1 0\n0 0\n". The points are distinct and in x order, so the
  // count alone decides whether such a file is valid.
  std::string s = std::to_string(count) + "\n";
  for (int k = 0; k < count; k++) s += std::to_string(k) + " 0\n";
  return s + "0 0\n";
}

// One file and the options it is checked with. `fault` leaves out the program's and the file's
// name, because the same row runs under two names.
struct ValCase {
  const char* name;
  std::string file;
  std::vector<std::string> options;
  std::string fault;  // "LINE:COLUMN: what is wrong", or empty for a valid file
};

// gtest finds this by argument-dependent lookup and prints the row's name in a failure instead of
// the whole file text, which may have 65534 points.
void PrintTo(const ValCase& c, std::ostream* os) { *os << c.name; }

// Holds no state; it only ties the row type to the tests. Accepted derives from it so that its own
// test can be given the valid rows alone.
class Val : public testing::TestWithParam<ValCase> {};

// Named on the command line, and on standard input; the verdict and the one message.
TEST_P(Val, FileAndStandardInput) {
  const ValCase& c = GetParam();
  for (bool piped : {false, true}) {
    // A new directory for each round, so the file of the first round is not there when the second
    // one reads standard input.
    Scratch s;
    std::vector<std::string> argv = {val};
    argv.insert(argv.end(), c.options.begin(), c.options.end());
    if (piped) {
      // What is written to `stdin` in the root becomes the program's standard input. No file is
      // named in argv then, and the message must say <stdin> instead.
      spit(s.root / "stdin", c.file);
    } else {
      spit(s.work / "t.in", c.file);
      argv.push_back("t.in");
    }
    Outcome o = launch(s, argv);
    std::string name = piped ? "<stdin>" : "t.in";
    // 3 is the status for an invalid file. The whole of standard error is compared, so a second
    // message for the same file would fail the row too.
    EXPECT_EQ(o.status, c.fault.empty() ? 0 : 3) << name;
    EXPECT_EQ(o.err, c.fault.empty() ? "" : "tolvaric-val: " + name + ":" + c.fault + "\n");
    // Empty for valid files as well: a single file gets no summary unless --summary asks for it.
    EXPECT_EQ(o.out, "");
  }
}

// What the validator accepts, the solver solves, from the same numbers.
class Accepted : public Val {};

TEST_P(Accepted, ReadAlikeInTheSolver) {
  const ValCase& c = GetParam();
  // The row's options are not applied here. A file that is valid in a narrowed domain must be
  // valid in this one too, so the domain has to take in the rows for --wide and --repeats.
  domain d = solvers();
  int a, b, a2, b2;
  fault f;
  static points v, s;  // what each reader read
  // ASSERT, not EXPECT: the comparisons below make sense only when both readers have filled their
  // arrays.
  ASSERT_EQ(strict(c.file.data(), c.file.size(), d, v, &a, &b, &f), valid) << f.what;
  std::string why;
  ASSERT_EQ(readjob(c.file.data(), c.file.size(), s, &a2, &b2, &why), solved) << why;
  // Comparing vectors also compares their lengths, so a reader that found another number of points
  // fails here.
  EXPECT_EQ(std::vector<int>(s.x, s.x + s.n), std::vector<int>(v.x, v.x + v.n));
  EXPECT_EQ(std::vector<int>(s.y, s.y + s.n), std::vector<int>(v.y, v.y + v.n));
  if (s.n > 0) {  // the solver reads no sides after a count of 0
    EXPECT_EQ(a2, a);
    EXPECT_EQ(b2, b);
  }
  int res;
  EXPECT_EQ(solve(c.file.data(), c.file.size(), &res, &why), solved) << why;
}

// The limits are met exactly: 2147483547 + 100 = 2147483647 for a coordinate plus the larger side,
// and (0 + 1)(2147483646 + 1) = 2147483647 for the product. WideCount has one point more than the
// usual limit of 65533. From here on `valid` names this array inside the namespace and hides the
// reader's status of that name, so the test above that compares with the status must stay above.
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

// gtest builds the test's name from this, so the names must be unique within an instantiation and
// made of letters, digits and underscores.
std::string named(const testing::TestParamInfo<ValCase>& i) { return i.param.name; }

// The same rows run twice: here through the program, and below through the two readers inside this
// process.
INSTANTIATE_TEST_SUITE_P(Valid, Val, testing::ValuesIn(valid), named);
INSTANTIATE_TEST_SUITE_P(Valid, Accepted, testing::ValuesIn(valid), named);

const std::string two = "2\n0 0\n1 1\n1 1\n";  // a valid job, for variants that break it

// Lines and columns count from 1, in bytes. A number that is out of range is reported at its first
// character, but a missing digit or separator at the place where it should have been: in "0 0 \n"
// the extra blank is the fourth byte, so 2:4. A coordinate's bound depends on the sides, which
// come last: with side 100 it is 2147483647 - 100 = 2147483547, and the message still points back
// at the coordinate. "65534\n" has no points at all, yet the count is the fault named, so its
// limit is checked before the points are read.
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
    [](const testing::TestParamInfo<ValCase>& i) { return std::string(i.param.name); });

TEST(Val, CountOnePastTheLimitAfterItsPoints) {
  Scratch s;
  // Complete and otherwise valid, unlike the row that stops after the count. The second call shows
  // it: raising --n-max by one is enough to have it accepted.
  spit(s.work / "t.in", line(65534));
  EXPECT_EQ(launch(s, {val, "t.in"}).err, "tolvaric-val: t.in:1:1: the count is 65534, above 65533\n");
  EXPECT_EQ(launch(s, {val, "--n-max", "65534", "t.in"}).status, 0);
}

// Kattis's codes; a file that cannot be read and a wrong call are neither verdict.
TEST(Val, KattisCodesAndFailures) {
  Scratch s;
  spit(s.work / "good.in", two);
  // The extra digit makes the first line "02", a leading zero.
  spit(s.work / "bad.in", "0" + two);
  EXPECT_EQ(launch(s, {val, "--kattis", "good.in"}).status, 42);
  // One invalid file among several decides the status of the whole call, also when a valid one
  // comes before it.
  EXPECT_EQ(launch(s, {val, "--kattis", "good.in", "bad.in"}).status, 43);
  Outcome missing = launch(s, {val, "--kattis", "missing.in"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "tolvaric-val: missing.in: No such file or directory\n");
  // 102400 is the largest count the kit takes, even as an option, so one more is a wrong call with
  // status 2. So is an empty range, as on the next line.
  EXPECT_EQ(launch(s, {val, "--n-max", "102401"}).status, 2);
  EXPECT_EQ(launch(s, {val, "--coord-min", "5", "--coord-max", "4"}).status, 2);
  // Each invalid file has its line; checking goes on after it.
  Outcome both = launch(s, {val, "bad.in", "good.in", "bad.in"});
  EXPECT_EQ(both.status, 3);
  // The same message twice, once for each time bad.in is named; the valid file between them adds
  // nothing.
  EXPECT_EQ(both.err, "tolvaric-val: bad.in:1:1: the count has a leading zero\n"
                      "tolvaric-val: bad.in:1:1: the count has a leading zero\n");
  EXPECT_EQ(both.out, "");
}

// The verdict is settled at a number's eleventh digit: nothing after it is read.
TEST(Val, EndlessNumberOnAPipe) {
  Scratch s;
  // The shell gets the validator's path as $0. The input is a count of 1 and then a line of ones
  // that never ends. A validator that waited for the end of the number would be stopped by
  // `timeout` after 20 seconds with another status than 3. The pipeline's status is that of its
  // last command, so 3 comes from the validator itself.
  Outcome o = launch(s, {"/bin/sh", "-c", "(printf '1\\n'; yes 1 | tr -d '\\n') | timeout 20 \"$0\"", val});
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.err, "tolvaric-val: <stdin>:2:1: the x of point 1 has more than 10 digits: 11111111111...\n");
}

// Whatever the generator writes within a domain, the validator accepts within the same one:
// the settings of every example the guide gives, and the ends of each domain.
TEST(Val, GeneratedFilesPassWithinTheirDomain) {
  const std::string gen = TOLVARIC_GEN;
  // 65533 and 102400 are the largest counts without and with --wide. With b = 0, the side
  // 2147483646 gives the product 2147483647, the largest allowed without --wide; the next row goes
  // one further and so needs the option.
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
    // A local argument list, which hides the checker's path of the same name in this loop.
    std::vector<std::string> check = {val, "t.in"};
    // Only the options that set the domain are passed on, since the validator has no use for the
    // others. Those with -min or -max take the next argument along as their value; --wide and
    // --repeats stand alone. The row with the shape repeats gives "t.in --repeats --coord-min -3
    // --coord-max 3". The rfind call with position 0 tests for a prefix, which keeps values such
    // as "-3" out.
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
  const std::string gen = TOLVARIC_GEN;
  // The numbers in the messages follow from the arguments: 1000001 * 3000001 = 3000004000001, and
  // 2147483647 - 5 = 2147483642 for the largest --hi beside a side of 5.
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
    // Only the first line is compared, so more text may follow the reason. Nothing may reach
    // standard output, where a part of a job could be taken for a whole one.
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')), "tolvaric-gen: " + r.why);
    EXPECT_EQ(o.out, "");
  }
}

// Each feature in a known number of files; what none has is listed last, and what the domain
// rules out is not listed as missed.
TEST(Val, SummaryOfASet) {
  // The expected numbers can be worked out by hand. In turned.in, 3 along x and 1 along y cover
  // one point, while 1 along x and 3 along y cover both. In unsorted.in, 3 along x covers both
  // points and the turned rectangle one. The best count equals n in four files, all but apart.in,
  // where no two points fit in a square of side 2. Change a file and these lines change with it.
  Scratch s;
  spit(s.work / "turned.in", "2\n0 0\n0 3\n3 1\n");    // only turned; all covered
  spit(s.work / "one.in", "1\n5 5\n0 0\n");             // 1 of 1; a side 0; a = b
  spit(s.work / "far.in", "1\n2147483647 0\n0 0\n");    // as one.in, at 2147483647
  spit(s.work / "apart.in", "3\n0 0\n5 5\n9 9\n2 2\n"); // 1 of 3; a = b
  spit(s.work / "unsorted.in", "2\n3 0\n0 0\n3 0\n");  // only unturned; not in x order
  Outcome o = launch(s, {val, "turned.in", "one.in", "far.in", "apart.in", "unsorted.in"});
  EXPECT_EQ(o.status, 0);
  EXPECT_EQ(o.err, "");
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
  // The line feeds at both ends of the text make this match the whole line, so an item too many or
  // too few fails.
  Outcome some = launch(s, {val, "turned.in", "apart.in"});
  EXPECT_NE(some.out.find("\nnot reached: count 0, count 65533, coordinate -2147483648, coordinate 2147483647, "
                          "side length 0, side length 2147483646, the best count only unturned, the best count "
                          "above 32767, more than 32768 distinct y values, points not in x order, a side is 0, a "
                          "window's far side at 2147483647\n"),
            std::string::npos)
      << some.out;
  // One file alone prints a summary only when --summary is given; several valid files print it
  // unasked.
  EXPECT_EQ(launch(s, {val, "apart.in"}).out, "");
  EXPECT_EQ(launch(s, {val, "--summary", "apart.in"}).out.substr(0, 13), "1 valid file\n");

  // A small domain rules the large features out; with --repeats, a copy that counts is one.
  spit(s.work / "copies.in", "3\n1 1\n0 0\n0 0\n1 1\n");
  Outcome small = launch(s, {val, "--summary", "--n-max", "3", "--repeats", "copies.in", "apart.in"});
  EXPECT_NE(small.out.find("       -  the best count above 32767 (not in the domain)\n"), std::string::npos) << small.out;
  EXPECT_NE(small.out.find("       1  a repeated point that changes the count\n"), std::string::npos) << small.out;
  // The comma makes the difference: the table still names the feature, followed by " (not in the
  // domain)", while the list of what was missed would have a comma after 32767.
  EXPECT_EQ(small.out.find("32767,"), std::string::npos) << small.out;
  // Without --repeats the copy makes the file invalid, and asking for a summary does not change
  // the status.
  EXPECT_EQ(launch(s, {val, "--summary", "copies.in"}).status, 3);  // no --repeats
}

// --constraints_file writes the bounds BAPCtools reads, only once a valid file gives some, and
// never over a file that is read: by its name, through a link or as standard input.
TEST(Val, ConstraintsFileNeverOverAJob) {
  Scratch s;
  // `bad` promises two points and ends after the first, so it gives no bounds.
  const std::string job = "2\n0 0\n0 3\n3 1\n", bad = "2\n0 0\n";
  spit(s.work / "t.in", job);
  spit(s.work / "bad.in", bad);
  // A link's target is resolved from the directory that holds the link, so "../stdin" in the work
  // directory is the root's `stdin`. A comparison of names would miss these three; the files
  // themselves have to be compared.
  fs::create_hard_link(s.work / "t.in", s.work / "hard");
  fs::create_symlink("t.in", s.work / "soft");
  spit(s.root / "stdin", job);
  fs::create_symlink("../stdin", s.work / "piped");
  // Each pair is the constraints file and the job that is read, where "-" stands for standard
  // input.
  const std::pair<const char*, const char*> calls[] = {{"t.in", "t.in"}, {"hard", "t.in"}, {"soft", "t.in"}, {"piped", "-"}};
  for (auto [over, read] : calls) {
    Outcome o = launch(s, {val, "--constraints_file", over, "bad.in", read});
    EXPECT_EQ(o.status, 2) << over;
    // bad.in comes first in the call, yet the first line is about the clash, so the clash is found
    // before any verdict is printed.
    EXPECT_EQ(o.err.substr(0, o.err.find('\n')),
              std::string("tolvaric-val: ") + over + " is " + (*read == '-' ? "<stdin>" : read) + ": it would be written over");
    EXPECT_EQ(slurp(s.work / "t.in"), job);
    EXPECT_EQ(slurp(s.root / "stdin"), job);
  }
  spit(s.work / "bounds", "kept\n");
  EXPECT_EQ(launch(s, {val, "--constraints_file", "bounds", "bad.in"}).status, 3);
  EXPECT_EQ(slurp(s.work / "bounds"), "kept\n") << "no valid file, nothing to write";
  // The status stays 3 because of bad.in, but the valid file's bounds are still written.
  EXPECT_EQ(launch(s, {val, "--constraints_file", "bounds", "bad.in", "t.in"}).status, 3);
  // The fifth and sixth fields are the least and greatest value in t.in: count 2, x from 0 to 0, y
  // from 0 to 3, a = 3 and b = 1. The last two fields are the bounds of the domain.
  EXPECT_EQ(slurp(s.work / "bounds"),
            "n n 0 0 2 2 0 65533\nx x 0 0 0 0 -2147483648 2147483647\ny y 0 0 0 3 -2147483648 2147483647\n"
            "a a 0 0 3 3 0 2147483647\nb b 0 0 1 1 0 2147483647\n");
}

// One output and one answer for the example job, with the exit status of the plain call and of the
// Kattis call. `verdict` is compared as a prefix, so a row may leave out the rest of the line.
struct CheckCase {
  const char* name;
  std::string output, answer;
  int status, kattis;  // -1: not run with --kattis
  std::string verdict;  // the start of the one line
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class Check : public testing::TestWithParam<CheckCase> {};

TEST_P(Check, VerdictAndKattisCode) {
  const CheckCase& c = GetParam();
  Scratch s;
  spit(s.work / "in", example);
  spit(s.work / "out", c.output);
  spit(s.work / "ans", c.answer);
  // The plain call takes the output as its second file and a report as its fourth. The Kattis call
  // below takes the output from standard input and the answer as its second file.
  Outcome o = launch(s, {check, "in", "out", "ans", "report"});
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(o.err.rfind(c.verdict, 0), 0u) << o.err;
  EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << o.err;
  // The report, standard error and Kattis's judgemessage.txt must hold the same bytes, so the
  // wording is checked once and holds for all three.
  EXPECT_EQ(slurp(s.work / "report"), o.err);
  fs::create_directory(s.work / "feedback");
  spit(s.root / "stdin", c.output);
  Outcome k = launch(s, {check, "--kattis", "in", "ans", "feedback", "case_sensitive"});
  // 0 turns into 42, and both 1 and 2 into 43, since Kattis has one code for a wrong answer and a
  // malformed one. The judge's own failure stays 3.
  EXPECT_EQ(k.status, c.kattis);
  EXPECT_EQ(slurp(s.work / "feedback" / "judgemessage.txt"), o.err);
}

// The rectangle runs from 10 to 10 + 2 = 12 along x and from 20 to 20 + 4 = 24 along y. Five
// points are listed and the rest counted: 5 + 2 = 7. The text ends with the message's line feed,
// so a row that uses it checks the whole line.
const std::string where = "; b = 2 along x, a = 4 along y: (10, 20)-(12, 24) covers (10, 20) (10, 23) (11, 21) "
                          "(11, 22) (11, 24) and 2 more\n";

// Status 1 is for an integer that is wrong, 2 for output that is no integer of 64 bits.
// 9223372036854775807 is the largest such integer, so one more moves from the first group to the
// second. StaleAnswer has the right output and still fails, because the checker counts for itself
// and compares the jury's answer with that. NulByte gives its length of 3, as a string built from
// the pointer alone would end at the zero byte.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, Check,
    testing::Values(CheckCase{"Right", "7\n", "7\n", 0, 42, "ok 7" + where},
                    CheckCase{"RightWithWhiteSpace", " \t7 \r\n\n", "7", 0, 42, "ok 7" + where},
                    CheckCase{"Wrong", "6\n", "7\n", 1, 43, "wrong answer: expected 7, found 6" + where},
                    CheckCase{"NotANumber", "seven\n", "7\n", 2, 43, "wrong output format: expected one integer, found 'seven'"},
                    CheckCase{"TwoNumbers", "7 7\n", "7\n", 2, 43, "wrong output format: expected one integer, found '7' and more"},
                    CheckCase{"LeadingZero", "07\n", "7\n", 2, 43, "wrong output format"},
                    CheckCase{"Empty", "", "7\n", 2, 43, "wrong output format: expected one integer, found nothing"},
                    CheckCase{"StaleAnswer", "7\n", "6\n", 3, 3, "fail: the jury's answer 6 is not the count 7 of in\n"},
                    CheckCase{"AnswerNotANumber", "7\n", "x\n", 3, 3, "fail: the jury's answer is not one integer"},
                    // Every integer of 64 bits is an answer, at any length; none beyond is.
                    CheckCase{"LargestInteger", "9223372036854775807\n", "7\n", 1, 43,
                              "wrong answer: expected 7, found 9223372036854775807" + where},
                    CheckCase{"LeastInteger", "-9223372036854775808\n", "7\n", 1, 43,
                              "wrong answer: expected 7, found -9223372036854775808" + where},
                    CheckCase{"EighteenDigits", "100000000000000000\n", "7\n", 1, 43,
                              "wrong answer: expected 7, found 100000000000000000" + where},
                    CheckCase{"PastTheLargest", "9223372036854775808\n", "7\n", 2, 43,
                              "wrong output format: expected one integer, found '9223372036854775808'"},
                    CheckCase{"PastTheLeast", "-9223372036854775809\n", "7\n", 2, 43,
                              "wrong output format: expected one integer, found '-9223372036854775809'"},
                    CheckCase{"TwentyDigits", "10000000000000000000\n", "7\n", 2, 43,
                              "wrong output format: expected one integer, found '10000000000000000000'"},
                    CheckCase{"NulByte", std::string("7\0\n", 3), "7\n", 2, 43,
                              "wrong output format: expected one integer, found '7\\x00';"},
                    CheckCase{"RawBytes", "\xff\xfe\n", "7\n", 2, 43,
                              "wrong output format: expected one integer, found '\\xFF\\xFE';"}),
    [](const testing::TestParamInfo<CheckCase>& i) { return std::string(i.param.name); });

// An endless malformed token on a pipe is settled once it is longer than any integer.
TEST(Check, EndlessTokenOnAPipe) {
  Scratch s;
  spit(s.work / "in", example);
  spit(s.work / "ans", "7\n");
  fs::create_directory(s.work / "feedback");
  // An endless supply of zero bytes: a checker that read to the end of the token or of the stream
  // would never return.
  fs::create_symlink("/dev/zero", s.root / "stdin");
  Outcome k = launch(s, {check, "--kattis", "in", "ans", "feedback"});
  EXPECT_EQ(k.status, 43);
  std::string nuls;
  // 20 characters are shown before the dots, the length of the longest integer,
  // -9223372036854775808.
  for (int i = 0; i < 20; i++) nuls += "\\x00";
  EXPECT_EQ(k.err.rfind("wrong output format: expected one integer, found '" + nuls + "...';", 0), 0u) << k.err;
}

// The rectangle that a wrong answer's message names holds the count, counted point by point.
TEST(Check, WrongAnswerNamesARectangleWithTheCount) {
  Scratch s;
  // Sides 4 and 7: the window from (0, 0) to (4, 7) covers (0, 0), (1, 5), (3, 3) and (4, 4),
  // hence the answer 4.
  std::string job = "6\n0 0\n1 5\n2 10\n3 3\n9 9\n4 4\n4 7\n";
  spit(s.work / "in", job);
  spit(s.work / "out", "1\n");
  spit(s.work / "ans", "4\n");
  Outcome o = launch(s, {check, "in", "out", "ans"});
  ASSERT_EQ(o.status, 1) << o.err;
  long long x0, y0, x1, y1;
  // The first ": (" in the message stands just before the corners, as the colon after "wrong
  // answer" is followed by a word.
  size_t at = o.err.find(": (");
  ASSERT_NE(at, std::string::npos) << o.err;
  ASSERT_EQ(std::sscanf(o.err.c_str() + at, ": (%lld, %lld)-(%lld, %lld)", &x0, &y0, &x1, &y1), 4) << o.err;
  std::istringstream in(job);
  int count, px, py, inside = 0;
  in >> count;
  // Edges count as inside, so the comparisons include both ends. The job text is parsed again
  // here, which keeps this count independent of the checker's own.
  for (int k = 0; k < count && in >> px >> py; k++) inside += x0 <= px && px <= x1 && y0 <= py && py <= y1;
  EXPECT_EQ(inside, 4) << o.err;
}

TEST(Check, JuryFilesAndWrongCalls) {
  Scratch s;
  // The whole job on one line, with a = -1. The checker gets as far as the side length and names
  // that, not the layout. `out` can serve as the answer too, because the call fails on the job
  // first.
  spit(s.work / "in", "1 0 0 -1 1");
  spit(s.work / "out", "1\n");
  EXPECT_EQ(launch(s, {check, "in", "out", "out"}).err, "fail: in: the side length a is negative\n");
  // A missing job is the jury's failure, status 3; a missing output, further down, is a
  // presentation error of the contestant's, status 2.
  EXPECT_EQ(launch(s, {check, "missing", "out", "out"}).status, 3);
  EXPECT_EQ(launch(s, {check, "in", "out"}).status, 3);  // a wrong call is no contestant's fault
  spit(s.work / "in", example);
  spit(s.work / "ans", "7\n");
  Outcome gone = launch(s, {check, "in", "missing", "ans"});
  EXPECT_EQ(gone.status, 2);
  EXPECT_EQ(gone.err.rfind("wrong output format: missing: No such file or directory", 0), 0u) << gone.err;
}

// With space_change_sensitive the output is the integer and one line feed, byte for byte;
// without it, white space around the integer stays allowed, however much.
TEST(Check, KattisFlags) {
  // White space matters only with the flag, but "07" and "6" fail either way: one is malformed and
  // the other wrong. The last row has 3 * 2^20 = 3145728 blanks after the number, so a reader with
  // a small fixed limit on white space would fail it.
  struct Out {
    std::string text;
    int exact, lenient;  // the code with space_change_sensitive, and without
  } const outs[] = {{"7\n", 42, 42},   {" 7\n", 43, 42},  {"7 \n", 43, 42},    {"7", 43, 42},
                    {"7\r\n", 43, 42}, {"7\n\n", 43, 42}, {"\t7\n", 43, 42},  {"07\n", 43, 43},
                    {"6\n", 43, 43},   {"", 43, 43},      {"7" + std::string(3 << 20, ' ') + "\n", 43, 42}};
  Scratch s;
  spit(s.work / "in", example);
  spit(s.work / "ans", "7\n");
  fs::create_directory(s.work / "fb");
  for (const Out& o : outs) {
    spit(s.root / "stdin", o.text);
    // Keeps a failure message short for the row with millions of blanks.
    std::string shown = o.text.substr(0, 8);
    EXPECT_EQ(launch(s, {check, "--kattis", "in", "ans", "fb", "case_sensitive", "space_change_sensitive"}).status, o.exact)
        << "'" << shown << "'";
    EXPECT_EQ(launch(s, {check, "--kattis", "in", "ans", "fb"}).status, o.lenient) << "'" << shown << "'";
  }
  spit(s.work / "out", "7" + std::string(3 << 20, '\n'));
  EXPECT_EQ(launch(s, {check, "in", "out", "ans"}).status, 0) << "testlib's call reads the same stream";
}

// An answer file checked as Kattis tools check it, as the output too: malformed is 43, never
// the judge's failure; a stale answer that is well formed still is.
TEST(Check, KattisAnswerCheckedAsOutput) {
  Scratch s;
  spit(s.work / "in", example);
  fs::create_directory(s.work / "fb");
  // The same bytes go in as answer and as output. The result is 43 and not 3, so the output's form
  // has to be judged before the answer's. With a well-formed output, a malformed answer is still a
  // failure of the jury, as the verdict table shows.
  for (std::string bad : {"04\n", "+4\n", "seven\n", "7 7\n", ""}) {
    spit(s.work / "ans", bad);
    spit(s.root / "stdin", bad);
    EXPECT_EQ(launch(s, {check, "--kattis", "in", "ans", "fb", "case_sensitive", "space_change_sensitive"}).status, 43)
        << bad;
  }
  spit(s.work / "ans", "6\n");
  spit(s.root / "stdin", "6\n");
  Outcome stale = launch(s, {check, "--kattis", "in", "ans", "fb", "space_change_sensitive"});
  EXPECT_EQ(stale.status, 3);
  EXPECT_EQ(stale.err, "fail: the jury's answer 6 is not the count 7 of in\n");
}

// testlib's result file: with -appes its XML, whose outcome names the verdict and whose body is
// the message without the verdict's words, escaped; the exit codes unchanged.
TEST(Check, AppesResultFile) {
  // Drops only the final line feed, because the body is followed directly by the closing tag.
  const std::string along = where.substr(0, where.size() - 1);  // the message has no line feed here
  struct Verdict {
    std::string out, ans;
    int status;
    const char* outcome;
    std::string body;
  } const verdicts[] = {{"7\n", "7\n", 0, "accepted", "7" + along},
                        {"6\n", "7\n", 1, "wrong-answer", "expected 7, found 6" + along},
                        {"seven\n", "7\n", 2, "presentation-error", "expected one integer, found 'seven'" + along},
                        {"<&\">\n", "7\n", 2, "presentation-error",
                         "expected one integer, found '&lt;&amp;&quot;&gt;'" + along},
                        {"7\n", "6\n", 3, "fail", "the jury's answer 6 is not the count 7 of in"}};
  for (const Verdict& v : verdicts) {
    Scratch s;
    spit(s.work / "in", example);
    spit(s.work / "out", v.out);
    spit(s.work / "ans", v.ans);
    Outcome o = launch(s, {check, "in", "out", "ans", "result.xml", "-appes"});
    EXPECT_EQ(o.status, v.status) << o.err;
    // The whole file is compared, so the prefixes "ok", "wrong answer:", "wrong output format:"
    // and "fail:" must be gone from the body. The characters <, &, \" and > from the output appear
    // there as entities.
    EXPECT_EQ(slurp(s.work / "result.xml"), "<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \"" +
                                                 std::string(v.outcome) + "\">" + v.body + "</result>\n");
  }
  Scratch s;
  spit(s.work / "in", example);
  spit(s.work / "out", "7\n");
  spit(s.work / "ans", "7\n");
  // With no result file before it, -appes must not be taken for the report's name. The next line
  // checks that no file of that name was made.
  EXPECT_EQ(launch(s, {check, "in", "out", "ans", "-appes"}).status, 3) << "-appes goes after RESULT";
  EXPECT_FALSE(fs::exists(s.work / "-appes"));
}

// A wrong call touches no file, and a report or a constraints file that would be written over
// INPUT, OUTPUT or ANSWER, under its own name, through a link or as standard input, is a wrong
// call.
TEST(Check, NoJuryFileWrittenOver) {
  Scratch s;
  spit(s.work / "in", example);
  spit(s.work / "out", "7\n");
  spit(s.work / "ans", "7\n");
  fs::create_symlink("ans", s.work / "link");
  fs::create_hard_link(s.work / "in", s.work / "hard");
  // The first six calls name a jury or contestant file as the report, the next two are wrong in
  // their form, and the last four aim the constraints file at such a file. Each has at least four
  // arguments, which the failure message relies on when it prints call[3].
  const std::vector<std::vector<std::string>> calls = {
      {"in", "out", "ans", "in"},   {"in", "out", "ans", "out"},  {"in", "out", "ans", "ans"},
      {"in", "out", "ans", "link"}, {"in", "out", "ans", "hard"}, {"in", "out", "ans", "ans", "-appes"},
      {"--frobnicate", "in", "out", "ans"}, {"in", "out", "ans", "report", "extra"},
      {"--constraints_file", "ans", "in", "out", "ans"}, {"--constraints_file=hard", "in", "out", "ans", "report"},
      {"--constraints_file", "link", "in", "out", "ans"}, {"--constraints_file", "out", "in", "out", "ans"}};
  // All calls share one directory, since each must leave it as it was. Damage done by one call
  // would show in the checks after it.
  for (const std::vector<std::string>& call : calls) {
    std::vector<std::string> argv = {check};
    argv.insert(argv.end(), call.begin(), call.end());
    Outcome o = launch(s, argv);
    EXPECT_EQ(o.status, 3) << call[0] << " " << call[3];
    EXPECT_EQ(slurp(s.work / "in"), example);
    EXPECT_EQ(slurp(s.work / "out"), "7\n");
    EXPECT_EQ(slurp(s.work / "ans"), "7\n");
    // Two of the calls name `report`, which would be harmless to write, but a refused call must
    // not create it either.
    EXPECT_FALSE(fs::exists(s.work / "report"));
  }
  // After "--" the rest are file names. This call also shows that the files are still good for a
  // normal run.
  Outcome plain = launch(s, {check, "--", "in", "out", "ans"});
  EXPECT_EQ(plain.status, 0) << plain.err;
  fs::create_directory(s.work / "fb");
  spit(s.root / "stdin", "7\n");
  EXPECT_EQ(launch(s, {check, "--kattis", "in", "ans", ""}).status, 3) << "an empty FEEDBACK_DIR";
  // A second name for the file behind standard input. Its name says nothing about that, so the
  // checker has to compare the open file with the target.
  fs::create_hard_link(s.root / "stdin", s.work / "piped");
  EXPECT_EQ(launch(s, {check, "--kattis", "in", "ans", "fb", "--constraints_file", "piped"}).status, 3);
  EXPECT_EQ(slurp(s.root / "stdin"), "7\n") << "the contestant's output, on standard input";
}

// A failure to read the contestant's output under Kattis is the judge's, not 42 or 43.
TEST(Check, KattisUnreadableOutputIsTheJudges) {
  Scratch s;
  spit(s.work / "in", example);
  spit(s.work / "ans", "7\n");
  fs::create_directory(s.work / "fb");
  // "<&-" starts the checker with standard input closed, so its first read fails. `exec` replaces
  // the shell with the checker, whose status and message are then what the test sees.
  Outcome o = launch(s, {"/bin/sh", "-c", "exec \"$0\" --kattis in ans fb <&-", check});
  EXPECT_EQ(o.status, 3);
  EXPECT_EQ(o.err, "fail: <stdin>: Bad file descriptor\n");
}

}  // namespace
