// tolvaric-show run as a process: its first line, status and messages, and its picture read
// back by an XML parser.
#include <expat.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "gen.h"
#include "proc.h"
#include "helpers.h"

namespace {

const fs::path examples = TOLVARIC_EXAMPLES;

Outcome show(const Scratch& s, std::vector<std::string> args) {
  args.insert(args.begin(), TOLVARIC_SHOW);
  return launch(s, args);
}

std::string first(const std::string& out) { return out.substr(0, out.find('\n')); }

struct ShowCase : named {
  std::optional<std::string> job;  // tolvaric.in; none: no such file
  std::vector<std::string> args;
  int status;
  std::string line;  // the first line of standard output
  std::string err;
  void (*arrange)(const Scratch&) = nullptr;  // what else the folder holds
};

class Show : public testing::TestWithParam<ShowCase> {};

TEST_P(Show, FirstLineStatusAndMessage) {
  const ShowCase& c = GetParam();
  Scratch s;
  if (c.job) spit(s.work / "tolvaric.in", *c.job);
  if (c.arrange) c.arrange(s);
  Outcome o = show(s, c.args);
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(first(o.out), c.line);
  EXPECT_EQ(o.err, c.err);
  // The job is untouched whatever happens, and none is made where there was none.
  if (c.job) {
    EXPECT_EQ(slurp(s.work / "tolvaric.in"), *c.job);
  } else {
    EXPECT_FALSE(fs::exists(s.work / "tolvaric.in"));
  }
}

void symlink(const Scratch& s) { fs::create_symlink("tolvaric.in", s.work / "pic.svg"); }
void hardlink(const Scratch& s) { fs::create_hard_link(s.work / "tolvaric.in", s.work / "pic.svg"); }

const char same[] = "tolvaric-show: pic.svg: is the same file as tolvaric.in\n";

const std::string example = slurp(examples / "tolvaric.in");

INSTANTIATE_TEST_SUITE_P(
    Tool, Show,
    testing::Values(
        ShowCase{"Example", example, {}, 0, "7 10 20 12 24", ""},
        ShowCase{"ExampleNamed", std::nullopt, {(examples / "tolvaric.in").string()}, 0, "7 10 20 12 24", ""},
        ShowCase{"BeyondThe32BitRange", "2 2147483647 0 2147483000 -2147483648 2147483647 1", {}, 0,
                 "1 2147483000 -2147483649 4294966647 -2147483648", ""},
        ShowCase{"NoJobFile", std::nullopt, {}, 0, "0", ""},
        ShowCase{"CountZero", "0", {}, 0, "0", ""},
        ShowCase{"Refused", "1 0 0 -1 5", {}, 1, "", "tolvaric-show: tolvaric.in: the side length a is negative\n"},
        ShowCase{"RefusedNamed", "1 0 0 5", {"tolvaric.in"}, 1, "", "tolvaric-show: tolvaric.in: the side length b is missing\n"},
        ShowCase{"MissingFileNamed", std::nullopt, {"missing.in"}, 2, "", "tolvaric-show: missing.in: No such file or directory\n"},
        ShowCase{"PictureIntoMissingFolder", example, {"--svg", "nowhere/t.svg"}, 2, "7 10 20 12 24",
                 "tolvaric-show: nowhere/t.svg: No such file or directory\n"},
        ShowCase{"WrongCall", example, {"--svg"}, 2, "", "tolvaric-show: --svg: needs a value\nTry 'tolvaric-show --help' for more information.\n"},
        ShowCase{"StandardInput", std::nullopt, {"-"}, 0, "7 10 20 12 24", "",
                 [](const Scratch& s) { spit(s.root / "stdin", example); }},
        ShowCase{"PictureIsStandardInput", std::nullopt, {"-", "--svg", "job"}, 2, "",
                 "tolvaric-show: job: is the same file as <stdin>\n",
                 [](const Scratch& s) {
                   spit(s.work / "job", example);
                   fs::create_symlink(s.work / "job", s.root / "stdin");
                 }},
        // The picture's file is the job file: refused before the job is read, the job untouched.
        ShowCase{"PictureIsTheJob", example, {"--svg", "tolvaric.in"}, 2, "",
                 "tolvaric-show: tolvaric.in: is the same file as tolvaric.in\n"},
        ShowCase{"PictureIsTheNamedJob", example, {"tolvaric.in", "--svg", "./tolvaric.in"}, 2, "",
                 "tolvaric-show: ./tolvaric.in: is the same file as tolvaric.in\n"},
        ShowCase{"PictureIsALinkToTheJob", example, {"--svg", "pic.svg"}, 2, "", same, symlink},
        ShowCase{"PictureIsAHardLinkToTheJob", example, {"tolvaric.in", "--svg", "pic.svg"}, 2, "", same, hardlink},
        ShowCase{"PictureIsALinkToTheMissingJob", std::nullopt, {"--svg", "pic.svg"}, 2, "", same, symlink}),
    byname());

// Every element's attributes, and all the text, as an XML parser reads them; false when the
// file is not well-formed XML.
struct Parsed {
  std::vector<std::pair<std::string, std::map<std::string, std::string>>> elements;
  std::string text;
};

bool parse(const std::string& xml, Parsed* p) {
  XML_Parser x = XML_ParserCreate(nullptr);
  XML_SetUserData(x, p);
  XML_SetStartElementHandler(x, [](void* u, const XML_Char* name, const XML_Char** at) {
    std::map<std::string, std::string> m;
    for (int i = 0; at[i]; i += 2) m[at[i]] = at[i + 1];
    static_cast<Parsed*>(u)->elements.push_back({name, m});
  });
  XML_SetCharacterDataHandler(x, [](void* u, const XML_Char* s, int len) { static_cast<Parsed*>(u)->text.append(s, len); });
  bool ok = XML_Parse(x, xml.data(), (int)xml.size(), 1) == XML_STATUS_OK;
  XML_ParserFree(x);
  return ok;
}

// The picture is well-formed SVG whose placement holds the corners of the first line.
void picture(const Scratch& s, const Outcome& o) {
  ASSERT_EQ(o.status, 0) << o.err;
  std::istringstream line(o.out);
  std::string count, x0, y0, x1, y1;
  line >> count >> x0 >> y0 >> x1 >> y1;
  Parsed p;
  ASSERT_TRUE(parse(slurp(s.work / "t.svg"), &p));
  ASSERT_FALSE(p.elements.empty());
  EXPECT_EQ(p.elements[0].first, "svg");
  EXPECT_EQ(p.elements[0].second["xmlns"], "http://www.w3.org/2000/svg");
  int found = 0;
  for (auto& [name, at] : p.elements)
    if (at["id"] == "placement") {
      found++;
      EXPECT_EQ(name, "rect");
      EXPECT_EQ(at["data-count"], count);
      EXPECT_EQ(at["data-x0"], x0);
      EXPECT_EQ(at["data-y0"], y0);
      EXPECT_EQ(at["data-x1"], x1);
      EXPECT_EQ(at["data-y1"], y1);
      // One scale for both axes: drawn as long as it is wide, unless drawn at its least size.
      double w = std::stod(at["width"]), h = std::stod(at["height"]);
      double sw = std::stod(x1) - std::stod(x0), sh = std::stod(y1) - std::stod(y0);
      if (w > 6 && h > 6) {
        EXPECT_NEAR(w / h, sw / sh, 0.01 * sw / sh);
      }
    }
  EXPECT_EQ(found, 1);
  EXPECT_NE(p.text.find("(" + x0 + ", " + y0 + ")"), std::string::npos);
  EXPECT_NE(p.text.find("(" + x1 + ", " + y1 + ")"), std::string::npos);
}

TEST(Picture, ExampleMatchesTheCommittedOne) {
  Scratch s;
  spit(s.work / "tolvaric.in", example);
  Outcome o = show(s, {"--svg", "t.svg"});
  picture(s, o);
  EXPECT_EQ(slurp(s.work / "t.svg"), slurp(examples / "tolvaric.svg"));
}

TEST(Picture, LargestJobOverTheWholeRange) {
  Scratch s;
  genspec g = genwith().n(102400).range(INT_MIN, INT_MAX).sides(100000000, 300000000);
  std::vector<std::pair<int, int>> pts;
  std::string why;
  ASSERT_TRUE(genpoints(g, &pts, &why)) << why;
  spit(s.work / "tolvaric.in", jobtext(pts, g.a, g.b));
  Outcome o = show(s, {"--svg", "t.svg"});
  picture(s, o);
  EXPECT_LT(fs::file_size(s.work / "t.svg"), 8u << 20);
  // A picture far larger than a buffer, onto a full device, names the cause.
  Outcome full = show(s, {"--svg", "/dev/full"});
  EXPECT_EQ(full.status, 2);
  EXPECT_EQ(full.err, "tolvaric-show: /dev/full: No space left on device\n");
}

// The cells of the density paths, by the least count of their step.
std::map<std::string, int> shading(const Parsed& p) {
  std::map<std::string, int> cells;
  for (auto [name, at] : p.elements)
    if (at["class"] == "density") cells[at["data-min"]] = (int)std::count(at["d"].begin(), at["d"].end(), 'M');
  return cells;
}

// The overview at 0.1 pixels a unit, in cells of 40 units: a block of 100 points in one cell
// shades it in the step of 64 to 255, and two lone points in the lightest.
TEST(Picture, OverviewShadesEachCellByItsCount) {
  Scratch s;
  auto pts = pointsby(100, [](int k) { return std::pair<int, int>{2000 + 4 * (k / 10), 2044 + 4 * (k % 10)}; });
  pts.insert(pts.begin(), {{0, 0}, {4160, 4160}});
  spit(s.work / "tolvaric.in", jobtext(pts, 40, 40));
  Outcome o = show(s, {"--svg", "t.svg"});
  EXPECT_EQ(first(o.out).substr(0, 4), "100 ");
  picture(s, o);
  Parsed p;
  ASSERT_TRUE(parse(slurp(s.work / "t.svg"), &p));
  EXPECT_EQ(shading(p), (std::map<std::string, int>{{"1", 2}, {"4", 0}, {"16", 0}, {"64", 1}}));
  EXPECT_EQ(p.text.find("stretched"), std::string::npos);
}

// A job about 300 times wider than tall: the overview stretches y and says so; the close view
// keeps the rectangle's shape.
TEST(Picture, FlatJobStretchedInTheOverviewOnly) {
  Scratch s;
  auto pts = pointsby(1001, [](int k) { return std::pair<int, int>{k * 1000, k % 2 * 1000}; });
  spit(s.work / "tolvaric.in", jobtext(pts, 3000, 1000));
  Outcome o = show(s, {"--svg", "t.svg"});
  picture(s, o);
  Parsed p;
  ASSERT_TRUE(parse(slurp(s.work / "t.svg"), &p));
  size_t at = p.text.find("stretched");
  EXPECT_EQ(p.text.rfind("the whole job, y ", at), at - 17) << p.text;
  EXPECT_EQ(p.text.find("stretched", at + 1), std::string::npos);
}

// Degenerate jobs: no points says so with the sides and draws nothing to place; a rectangle
// that is a line or a point (the package's 13-limits-sides and 12-limits) names no coordinate
// beyond 32 bits and each corner once.
TEST(Picture, DegenerateJobs) {
  Scratch s;
  spit(s.work / "tolvaric.in", "0\n3 5\n");
  Outcome none = show(s, {"--svg", "t.svg"});
  ASSERT_EQ(none.status, 0) << none.err;
  Parsed p;
  ASSERT_TRUE(parse(slurp(s.work / "t.svg"), &p));
  EXPECT_NE(p.text.find("no points for one 3-by-5 rectangle to cover"), std::string::npos) << p.text;
  EXPECT_EQ(p.text.find("points per cell"), std::string::npos) << p.text;
  for (auto& [name, at] : p.elements) EXPECT_NE(at["class"], "place") << name;
  for (const char* name : {"12-limits", "13-limits-sides"}) {
    Outcome made = launch(s, {TOLVARIC_GEN, "--case", name, "-o", "tolvaric.in"});
    ASSERT_EQ(made.status, 0) << made.err;
    Outcome o = show(s, {"--svg", "t.svg"});
    picture(s, o);
    Parsed q;
    ASSERT_TRUE(parse(slurp(s.work / "t.svg"), &q));
    std::istringstream words(q.text);
    std::string w;
    while (std::getline(words, w, ' ')) {
      size_t at = w.find_first_of("-0123456789");
      if (at == std::string::npos || w.find_first_of("0123456789") == std::string::npos) continue;
      long long v = std::atoll(w.c_str() + at);
      EXPECT_TRUE(v >= INT_MIN && v <= INT_MAX) << name << ": " << w;
    }
    std::istringstream line(o.out);
    std::string count, x0, y0;
    line >> count >> x0 >> y0;
    std::string corner = "(" + x0 + ", " + y0 + ")";
    size_t once = q.text.find(corner);
    EXPECT_EQ(q.text.find(corner, once + 1), std::string::npos) << name << ": " << q.text;
  }
}

// The package's input visualizer as bt runs it, `tolvaric-visualizer IN ANS` in a folder of its
// own: the answer taken as the checker takes it; a job or an answer that is no plain file
// refused at once, never read without end; testcase.svg written as a new file, never through
// a link or a second name of another file.
struct Drawn : named {
  std::string ans;  // t.ans; the job is two points that one rectangle covers
  int status;
  std::string err;
  void (*arrange)(const Scratch&) = nullptr;
};

class Visualizer : public testing::TestWithParam<Drawn> {};

TEST_P(Visualizer, DrawsOnlyWhatItShould) {
  const Drawn& c = GetParam();
  if (!*TOLVARIC_VISUALIZER) GTEST_SKIP() << "the one-file builds are off";
  Scratch s;
  spit(s.work / "t.in", "2\n0 0\n1 1\n1 1\n");
  spit(s.work / "t.ans", c.ans);
  spit(s.work / "victim", "kept\n");
  if (c.arrange) c.arrange(s);
  Outcome o = launch(s, {TOLVARIC_VISUALIZER, "t.in", "t.ans"});
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(o.err, c.err);
  EXPECT_EQ(slurp(s.work / "victim"), "kept\n");
  EXPECT_EQ(fs::is_regular_file(fs::symlink_status(s.work / "testcase.svg")), c.status == 0);
  if (c.status == 0) {
    EXPECT_NE(slurp(s.work / "testcase.svg").find(" data-count=\"2\""), std::string::npos);
  }
}

const std::string visualizer = "tolvaric-visualizer: ";

INSTANTIATE_TEST_SUITE_P(
    Package, Visualizer,
    testing::Values(
        Drawn{"Answer", "2\n", 0, ""}, Drawn{"AnswerWithCrLf", "2\r\n", 0, ""}, Drawn{"AnswerAfterABlank", " 2", 0, ""},
        Drawn{"AnswerBeforeABlank", "2 ", 0, ""}, Drawn{"AnswerThenABlankLine", "2\n\n", 0, ""},
        Drawn{"WrongCount", "3\n", 1, visualizer + "t.ans: the answer is not 2, the job's count\n"},
        Drawn{"NoInteger", "two\n", 1, visualizer + "t.ans: the answer is not one integer: found 'two'\n"},
        Drawn{"JobAsAFifo", "2\n", 2, visualizer + "t.in: is not a plain file\n",
              [](const Scratch& s) {
                fs::remove(s.work / "t.in");
                ASSERT_EQ(mkfifo((s.work / "t.in").c_str(), 0644), 0);
              }},
        Drawn{"JobEndless", "2\n", 2, visualizer + "t.in: is not a plain file\n",
              [](const Scratch& s) {
                fs::remove(s.work / "t.in");
                fs::create_symlink("/dev/zero", s.work / "t.in");
              }},
        Drawn{"AnswerEndless", "", 2, visualizer + "t.ans: is not a plain file\n",
              [](const Scratch& s) {
                fs::remove(s.work / "t.ans");
                fs::create_symlink("/dev/zero", s.work / "t.ans");
              }},
        Drawn{"PictureALinkElsewhere", "2\n", 0, "",
              [](const Scratch& s) { fs::create_symlink(s.work / "victim", s.work / "testcase.svg"); }},
        Drawn{"PictureASecondName", "2\n", 0, "",
              [](const Scratch& s) { fs::create_hard_link(s.work / "victim", s.work / "testcase.svg"); }}),
    byname());

// Under any limit on its address space: the placement, or status 2 with a message, never a
// crash; 127 is the loader's, when the libraries do not fit.
TEST(Show, UnderAnyAddressSpaceLimit) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "no address-space limit under AddressSanitizer";
#endif
  Scratch s;
  spit(s.work / "tolvaric.in", "1 0 0 0 0\n");
  int short_ = 0;
  for (rlim_t kib = 16 << 10; kib >= 6 << 10; kib -= 8) {
    Outcome o = launch(s, {TOLVARIC_SHOW, "--svg", "t.svg"}, false, kib << 10);
    if (o.status == 127 || o.status == cannot) continue;
    if (o.status == 0) {
      EXPECT_EQ(first(o.out), "1 0 0 0 0") << kib << " KiB";
      continue;
    }
    short_++;
    EXPECT_EQ(o.status, 2) << kib << " KiB";
    EXPECT_EQ(o.err.rfind("tolvaric-show: ", 0), 0u) << kib << " KiB: " << o.err;
    EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << kib << " KiB: " << o.err;
  }
  EXPECT_GT(short_, 0) << "no limit left the tool short of memory";
}

}  // namespace
