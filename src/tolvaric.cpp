// tolvaric: reads the job in tolvaric.in and writes to tolvaric.out the largest number of its
// points that one closed a-by-b rectangle, in either orientation, covers.
// Exit status: 0 with a result, 1 for a refused job, 2 when the job cannot be read, the result
// cannot be written or memory runs out; every failure says why on standard error, in one line.
#include <sys/stat.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "job.h"

static int fail(const char* what, const char* why, int status) {
  std::fprintf(stderr, "tolvaric: %s: %s\n", what, why);
  return status;
}

// Whether both names exist and are one file, through a link or under two names.
static bool samefile(const char* p, const char* q) {
#ifdef _WIN32
  BY_HANDLE_FILE_INFORMATION i[2];
  const char* names[2] = {p, q};
  for (int k = 0; k < 2; k++) {
    HANDLE h = CreateFileA(names[k], 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = GetFileInformationByHandle(h, &i[k]);
    CloseHandle(h);
    if (!ok) return false;
  }
  return i[0].dwVolumeSerialNumber == i[1].dwVolumeSerialNumber && i[0].nFileIndexHigh == i[1].nFileIndexHigh &&
         i[0].nFileIndexLow == i[1].nFileIndexLow;
#else
  struct stat a, b;
  return stat(p, &a) == 0 && stat(q, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
#endif
}

int main() {
  // Emptying the result file would destroy the job.
  if (samefile("tolvaric.in", "tolvaric.out")) return fail("tolvaric.out", "is the same file as tolvaric.in", 2);
  // Created, or emptied, before the job is read: a job that gets no result leaves it empty.
  FILE* out = std::fopen("tolvaric.out", "w");
  if (!out) return fail("tolvaric.out", std::strerror(errno), 2);
  int in = openjob("tolvaric.in");  // missing, unreadable or a folder: no job
  int res = 0;
  std::string why;
  why.reserve(128);  // a message about memory that ran out must not need more of it
  int st = solve(pullfd, &in, &res, &why);
  closejob(in);
  if (st != solved) {
    std::fclose(out);
    return fail("tolvaric.in", why.c_str(), st);
  }
  errno = 0;
  bool wrote = std::fprintf(out, "%d\n", res) > 0;
  if (std::fclose(out) != 0 || !wrote) return fail("tolvaric.out", errno ? std::strerror(errno) : "write failed", 2);
  return 0;
}
