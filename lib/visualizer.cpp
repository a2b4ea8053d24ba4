// The input visualizer of a 2025-09 package: bt runs it as `tolvaric-visualizer IN ANS` in a
// folder of its own and keeps the testcase.svg that it writes there beside the test, the
// picture that tolvaric-show --svg draws of the job and its best rectangle. IN is read as the
// solver reads it and ANS as the checker reads an answer, each only as far as it must be, and
// each only where it is a plain file. testcase.svg is written as a new file: a link or a second
// name standing there is replaced, never written through. Exit status: 0 drawn, 1 a job that
// is refused or an answer that is not the job's count, 2 a file that cannot be read or written
// (or no memory left).
#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "answer.h"
#include "files.h"
#include "points.h"
#include "job.h"
#include "picture.h"
#include "placement.h"
#include "tree.h"

namespace {

int fail(const std::string& what, const std::string& why, int status) {
  std::fprintf(stderr, "tolvaric-visualizer: %s: %s\n", what.c_str(), why.c_str());
  return status;
}

[[noreturn]] void nomemory() {
  std::fputs("tolvaric-visualizer: out of memory\n", stderr);
  std::_Exit(2);
}

// Why path is not a file to read, or "": a FIFO would block and a device need not end.
std::string unreadable(const char* path) {
  struct stat st;
  if (stat(path, &st) != 0) return std::strerror(errno);
  return S_ISREG(st.st_mode) ? "" : "is not a plain file";
}

#ifdef O_BINARY
const int binary = O_BINARY;
#else
const int binary = 0;
#endif

// Writes text as a new file at path, beside it first and then renamed into its place; 0 or
// the errno of the step that failed.
int writefresh(const char* path, const std::string& text) {
  std::string tmp = std::string(path) + ".~new~";
  int fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | binary, 0666);
  if (fd < 0 && errno == EEXIST && std::remove(tmp.c_str()) == 0)  // a run cut short left it
    fd = open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | binary, 0666);
  if (fd < 0) return errno;
  for (size_t done = 0; done < text.size();) {
    long m = (long)write(fd, text.data() + done, (unsigned)std::min<size_t>(text.size() - done, 1 << 20));
    if (m < 0 && errno == EINTR) continue;
    if (m <= 0) {
      int e = m < 0 ? errno : ENOSPC;
      close(fd);
      std::remove(tmp.c_str());
      return e;
    }
    done += (size_t)m;
  }
  if (close(fd) != 0) {
    int e = errno;
    std::remove(tmp.c_str());
    return e;
  }
#ifdef _WIN32
  std::remove(path);  // Windows' rename takes no name that stands
#endif
  if (std::rename(tmp.c_str(), path) != 0) {
    int e = errno;
    std::remove(tmp.c_str());
    return e;
  }
  return 0;
}

int draw(int argc, char** argv) {
  if (argc < 3) return fail("usage", "tolvaric-visualizer IN ANS, writing testcase.svg", 2);
  for (const char* f : {argv[1], argv[2]})
    if (std::string why = unreadable(f); !why.empty()) return fail(f, why, 2);
  static points pts;  // each a few MB: not on the stack
  static workspace ws;
  static tree t;
  static jobfile in;
  in.fd = openjob(argv[1]);
  if (in.fd < 0) return fail(argv[1], std::strerror(errno), 2);
  int a, b;
  std::string why;
  int st = readjob(pullfd, &in, pts, &a, &b, &why);
  closejob(in.fd);
  if (st != solved) return fail(argv[1], why, st);
  if (!prepare(pts, ws)) return fail(argv[1], "out of memory", 2);
  answer given;
  long long v;
  std::string found;
  if (!readanswer(argv[2], &given)) return fail(argv[2], std::strerror(errno), 2);
  if (!given.done(&v, &found)) return fail(argv[2], "the answer is not one integer: found " + found, 1);
  placement p = bestplace(pts, a, b, t);
  // A picture of another count than the answer's would mislead whoever reads them together.
  if (v != p.count) return fail(argv[2], "the answer is not " + std::to_string(p.count) + ", the job's count", 1);
  if (pts.n == 0 && !emptysides(argv[1], &a, &b)) a = b = -1;  // the reader stops at the count
  if (int e = writefresh("testcase.svg", picture(pts, p, a, b))) return fail("testcase.svg", std::strerror(e), 2);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::set_new_handler(nomemory);
  return draw(argc, argv);
}
