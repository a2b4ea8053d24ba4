// Every input in the fuzz corpus, and every one the fuzzer has found, replayed as a regression.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "fuzz/check.h"

namespace fs = std::filesystem;

namespace {

void replay(const fs::path& dir, size_t least) {
  size_t seen = 0;
  if (fs::exists(dir))
    for (const auto& e : fs::directory_iterator(dir)) {
      if (!e.is_regular_file() || e.path().filename().string()[0] == '.') continue;
      std::ifstream f(e.path(), std::ios::binary);
      std::vector<uint8_t> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      EXPECT_EQ(check(b.data(), b.size()), "") << e.path().filename();
      seen++;
    }
  EXPECT_GE(seen, least) << dir;
}

TEST(FuzzReplay, Corpus) { replay(fs::path(TOLVARIC_FUZZ) / "corpus", 30); }

TEST(FuzzReplay, Found) { replay(fs::path(TOLVARIC_FUZZ) / "found", 0); }

}  // namespace
