#include "wholefile.h"

#include <cerrno>

namespace {

int error() { return errno ? errno : EIO; }

}  // namespace

int putall(FILE* f, const std::string& text) {
  errno = 0;
  int e = std::fwrite(text.data(), 1, text.size(), f) == text.size() ? 0 : error();
  int c = closed(f);
  return e ? e : c;
}

int closed(FILE* f) {
  // A flush writes what is left and sets the cause; a stream whose earlier write failed keeps
  // its flag, and whatever errno that write left.
  int e = std::fflush(f) != 0 || std::ferror(f) ? error() : 0;
  errno = 0;
  if (std::fclose(f) != 0 && !e) e = error();
  return e;
}

int writeall(const char* path, const std::string& text) {
  errno = 0;
  FILE* f = std::fopen(path, "wb");
  return f ? putall(f, text) : error();
}

int readall(const char* path, std::string* text) {
  errno = 0;
  FILE* f = std::fopen(path, "rb");
  if (!f) return error();
  text->clear();
  char b[1 << 14];
  for (size_t m; (m = std::fread(b, 1, sizeof b, f)) > 0;) text->append(b, m);
  int e = std::ferror(f) ? error() : 0;
  std::fclose(f);
  return e;
}
