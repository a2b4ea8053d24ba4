// The tools called as a user calls them, as processes: what each call prints and its status.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proc.h"

namespace {

struct CallCase {
  const char* name;
  std::vector<std::string> argv;  // argv[0] is the tool's path
  int status;
  std::string out;  // standard output
  std::string err;  // the first line of standard error
};

void PrintTo(const CallCase& c, std::ostream* os) { *os << c.name; }

class Call : public testing::TestWithParam<CallCase> {};

TEST_P(Call, OutputAndStatus) {
  const CallCase& c = GetParam();
  Scratch s;
  Outcome o = launch(s, c.argv);
  EXPECT_EQ(o.status, c.status);
  EXPECT_EQ(o.out, c.out);
  EXPECT_EQ(o.err.substr(0, o.err.find('\n') + 1), c.err);
}

const std::string gen = TOLVARIC_GEN;

INSTANTIATE_TEST_SUITE_P(
    Gen, Call,
    testing::Values(
        CallCase{"OnePointInARangeOfOne", {gen, "-n", "1", "--lo", "0", "--hi", "0", "-a", "0", "-b", "0"}, 0,
                 "1\n0 0\n0 0\n", ""},
        CallCase{"EveryCellOfTheRange", {gen, "-n", "2", "--lo", "0", "--hi", "0", "--shape", "repeats"}, 0,
                 "2\n0 0\n0 0\n1000000 3000000\n", ""},
        CallCase{"OneCellTooMany", {gen, "-n", "5", "--lo", "0", "--hi", "1"}, 2, "",
                 "tolvaric-gen: the range holds fewer distinct points than that\n"},
        CallCase{"NegativeSide", {gen, "-a", "-5"}, 2, "",
                 "tolvaric-gen: -a: -5 is not a side length from 0 to 2147483647\n"},
        CallCase{"SideBeyond32Bits", {gen, "-b", "2147483648"}, 2, "",
                 "tolvaric-gen: -b: 2147483648 is not a side length from 0 to 2147483647\n"}),
    [](const testing::TestParamInfo<CallCase>& i) { return std::string(i.param.name); });

}  // namespace
