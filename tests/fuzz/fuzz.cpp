// libFuzzer target: any bytes as a job file, from reading to the count or the refusal.
#include <cstdio>
#include <cstdlib>

#include "check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string fault = check(data, size);
  if (!fault.empty()) {
    std::fprintf(stderr, "tolvaric fuzz: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
