// The reader pulls its bytes in chunks: any cut of a job gives the outcome of the whole, and
// reading stops at the byte that decides the outcome.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "helpers.h"
#include "job.h"
#include "pieces.h"
#include "val.h"

namespace {

points arrays;
workspace space;

// Status, message, and for a solved job every number read.
std::string outcome(int st, int a, int b, const std::string& why) {
  std::string o = std::to_string(st) + " " + why;
  if (st == solved) {
    o += " n=" + std::to_string(arrays.n);
    for (int k = 0; k < arrays.n; k++) o += " " + std::to_string(arrays.x[k]) + "," + std::to_string(arrays.y[k]);
    o += " a=" + std::to_string(a) + " b=" + std::to_string(b);
  }
  return o;
}

std::string read(pieces& p, reading how = bywords) {
  int a = 0, b = 0;
  std::string why;
  int st = readjob(pullpieces, &p, arrays, &a, &b, &why, how);
  return outcome(st, a, b, why);
}

struct CutCase : named {
  std::string read;  // the bytes that must be pulled
  std::string tail;  // what follows them and is never pulled
  std::string want;  // the outcome
};

class Cut : public testing::TestWithParam<CutCase> {};

// Pieces of every size from 1 byte to the whole job.
TEST_P(Cut, AnyPiecesGiveTheWholeOutcomeAndStopAtTheDecidingByte) {
  const CutCase& c = GetParam();
  std::string job = c.read + c.tail;
  for (size_t k = 1; k <= job.size(); k++) {
    pieces p{job, [k](size_t) { return k; }};
    EXPECT_EQ(read(p), c.want) << "pieces of " << k;
    EXPECT_GE(p.handed, c.read.size()) << "pieces of " << k;
    EXPECT_LT(p.handed, c.read.size() + k) << "pieces of " << k;
  }
}

const std::string some = " 9 9 9 junk";

INSTANTIATE_TEST_SUITE_P(
    Reader, Cut,
    testing::Values(
        CutCase{"Limits", "2 -2147483648 2147483647 +2147483647 -0 0 0", "",
                "0  n=2 -2147483648,2147483647 2147483647,0 a=0 b=0"},
        CutCase{"TextAfterTheSides", "1 5 5 0 0\n", "9 9 junk", "0  n=1 5,5 a=0 b=0"},
        CutCase{"LeadingZeros", "2 0000000000000000000001 -0 0000000000000000000000000002 0 01 1\t", some,
                "0  n=2 1,0 2,0 a=1 b=1"},
        CutCase{"CountZero", "0 ", "5 5", "0  n=0 a=0 b=0"},
        CutCase{"CountMinusZeros", "-000\n", "x", "0  n=0 a=0 b=0"},
        CutCase{"FirstTokenText", "a", "bc 1 2", "0  n=0 a=0 b=0"},
        CutCase{"SignThenBlank", "- ", "1 0 0 0 0", "0  n=0 a=0 b=0"},
        CutCase{"LoneSignAtTheEnd", "1 0 0 5 -", "", "1 the side length b is not a number"},
        CutCase{"TextGlued", "1 0x", "1 1 1", "1 the y of point 1 is not a number"},
        CutCase{"SideMissing", "1 0 0 5 ", "", "1 the side length b is missing"},
        CutCase{"SideNegative", "1 0 0 -1 5 ", some, "1 the side length a is negative"},
        CutCase{"ElevenDigits", "1 0 0 1 12345678901", "234567890", "1 the side length b is out of the 32-bit range"},
        CutCase{"ElevenDigitsAfterZeros", "1 -00000021474836480", "0 0 0 0", "1 the x of point 1 is out of the 32-bit range"},
        CutCase{"TenDigitsTooLarge", "9999999999 ", some, "1 the count is out of the 32-bit range"},
        CutCase{"OneBelowTheRange", "1 -2147483649 ", some, "1 the x of point 1 is out of the 32-bit range"},
        CutCase{"CountAboveCapacity", "102401 ", some, "1 the count 102401 is above 102400"}),
    byname());

// A read that fails before the byte after b's digits is a failure, never a result; a fault
// past that byte is never met.
TEST(Reader, FailedReadBeforeTheOutcomeIsAFailure) {
  const std::string job = "1 0 0 2 3 junk";
  const size_t decided = 10;  // the blank after b's digits is byte 9
  for (size_t k : {(size_t)1, (size_t)4, job.size()})
    for (size_t f = 0; f <= job.size(); f++) {
      pieces p{job, [k](size_t) { return k; }, f};
      EXPECT_EQ(read(p), f < decided ? "2 Input/output error" : "0  n=1 0,0 a=2 b=3")
          << "pieces of " << k << ", failing at byte " << f;
    }
}

// Up to `edits` bytes of s replaced, put in or taken out, each at a drawn place: a byte of odd,
// or one in `any` times any byte at all.
void damage(std::string& s, std::mt19937_64& rng, int edits, const std::string& odd, int any) {
  auto pick = [&](int n) { return (int)(rng() % (uint64_t)n); };
  for (int e = edits; e > 0 && !s.empty(); e--) {
    size_t at = rng() % s.size();
    char c = pick(any) ? odd[pick((int)odd.size())] : (char)pick(256);
    switch (pick(3)) {
      case 0: s[at] = c; break;
      case 1: s.insert(s.begin() + (long)at, c); break;
      default: s.erase(at, 1);
    }
  }
}

// A job of random tokens: numbers of 0 to 12 digits, the ends of the 32-bit range, leading
// zeros, signs, runs of every blank, and now and then text; then bytes replaced, put in or taken out: any byte, and most often
// those that a number's end or its sign turns on.
std::string damagedjob(std::mt19937_64& rng) {
  auto pick = [&](int n) { return (int)(rng() % (uint64_t)n); };
  static const char blanks[] = " \t\n\v\f\r", odd[] = "-+x./:\0\x80\xb0\xb9\xff" "0123456789 \n";
  std::string s = std::to_string(pick(14) - 1);
  int tokens = 2 * pick(13) + pick(4);
  for (int t = 0; t < tokens; t++) {
    s += blanks[pick(10) < 7 ? (pick(2) ? 0 : 2) : pick(6)];
    if (pick(8) == 0) s += blanks[pick(6)];
    if (pick(3) == 0) s += '-';
    if (pick(20) == 0) s += '+';
    if (pick(12) == 0) s += std::string(pick(12), '0');
    static const char* const edges[] = {"2147483647", "2147483648", "2147483649", "4294967295", "9999999999", "99999999"};
    int digits = pick(10) == 0 ? pick(13) : 1 + pick(10);
    if (pick(8) == 0)
      s += edges[pick(6)];
    else
      for (int d = 0; d < digits; d++) s += (char)('0' + (d == 0 ? 1 + pick(9) : pick(10)));
    if (pick(30) == 0) s += "junk";
  }
  s += pick(2) ? "\n" : "";
  damage(s, rng, pick(4), std::string(odd, sizeof odd - 1), 2);
  return s;
}

// A job of plain numbers of every length, cut once at every byte: the word-wise path reads up
// to the cut and leaves the number that it splits to the byte-wise one.
TEST(Reader, WordsAndBytesAgreeAtEveryCut) {
  const std::string job = "4\n-2147483648 2147483647\n1234567890 -999999999\n12345678 -87654321\n5 123456789\n7 9\n";
  const std::string want = "0  n=4 -2147483648,2147483647 1234567890,-999999999 12345678,-87654321 5,123456789 a=7 b=9";
  for (size_t k = 1; k <= job.size(); k++)
    for (reading how : {bywords, bybytes}) {
      pieces p{job, [k](size_t at) { return at == 0 ? k : std::string::npos; }};
      EXPECT_EQ(read(p, how), want) << "cut at " << k << (how == bywords ? ", by words" : ", by bytes");
    }
}

// The word-wise path against the byte-wise one: the same status, message, numbers and bytes
// pulled on every job, whole and in pieces that cut numbers at every place.
TEST(Reader, WordsAndBytesAgree) {
  std::mt19937_64 rng(20261225);
  for (int round = 0; round < 20000; round++) {
    std::string job = damagedjob(rng);
    for (size_t k : {(size_t)1, (size_t)7, (size_t)17, (size_t)18, (size_t)19, (size_t)33, job.size() + 1}) {
      auto rule = [k](size_t at) { return k == 7 ? at % 23 + 1 : k; };
      pieces w{job, rule}, b{job, rule};
      std::string words = read(w, bywords), bytes = read(b, bybytes);
      ASSERT_EQ(words, bytes) << "pieces of " << k << ", job: " << testing::PrintToString(job);
      ASSERT_EQ(w.handed, b.handed) << "pieces of " << k << ", job: " << testing::PrintToString(job);
    }
  }
}

// The validator's word-wise path against its byte-wise one, as the solver's are held: the same
// verdict, fault and place, numbers and bytes pulled, on valid jobs of every shape and on the
// same jobs with bytes replaced, put in or taken out, whole and in pieces, in the default domain
// and one of small coordinates.
TEST(Strict, WordsAndBytesAgree) {
  std::mt19937_64 rng(20270102);
  auto pick = [&](int n) { return (int)(rng() % (uint64_t)n); };
  domain narrow;
  narrow.cmin = -1000, narrow.cmax = 1000;
  auto judged = [](pieces& p, const domain& d, reading how) {
    int a = 0, b = 0;
    fault f;
    int v = strict(pullpieces, &p, d, arrays, &a, &b, &f, how);
    std::string o = std::to_string(v) + " " + std::to_string(f.line) + ":" + std::to_string(f.col) + " " + f.what;
    if (v == valid) o += outcome(solved, a, b, "");
    return o;
  };
  const std::string odd = "-+0123456789 \n\r\t";
  for (int round = 0; round < 6000; round++) {
    smalljob j;
    std::string why;
    ASSERT_TRUE(drawsmall(round, &j, &why)) << why;
    std::string job = j.text;
    damage(job, rng, pick(3), odd, 4);
    const domain& d = round % 3 ? domain() : narrow;
    for (size_t k : {(size_t)1, (size_t)13, (size_t)24, (size_t)25, job.size() + 1}) {
      auto rule = [k](size_t) { return k; };
      pieces w{job, rule}, b{job, rule};
      std::string words = judged(w, d, bywords), bytes = judged(b, d, bybytes);
      ASSERT_EQ(words, bytes) << "pieces of " << k << ", job: " << testing::PrintToString(job);
      ASSERT_EQ(w.handed, b.handed) << "pieces of " << k << ", job: " << testing::PrintToString(job);
    }
  }
}

}  // namespace
