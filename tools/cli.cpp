/*
 * Answers --help and --version on standard output and reports wrong calls on standard error,
 * leaving the exit itself to the caller.
 */
#include "cli.h"

#include <cstdio>
#include <cstring>

#ifndef TOLVARIC_VERSION
#error "TOLVARIC_VERSION is set by the build, from the project's version"
#endif

bool asked(int argc, char** argv, const char* name, const char* usage) {
  // Looks at option values too: "-o --help" prints the usage.
  for (int i = 1; i < argc && std::strcmp(argv[i], "--") != 0; i++) {
    if (std::strcmp(argv[i], "--help") == 0) return std::fputs(usage, stdout), true;
    if (std::strcmp(argv[i], "--version") == 0) return std::printf("%s %s\n", name, TOLVARIC_VERSION), true;
  }
  return false;
}

int wrongcall(const char* name, const std::string& why, const char* usage) {
  std::fprintf(stderr, "%s: %s\n%s", name, why.c_str(), usage);
  return 2;
}
