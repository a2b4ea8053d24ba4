// Reads and identity checks on the platform's own calls, with fixed buffers only, so that they
// work in a process that has no memory left.
#include "files.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
// The lean header has no byte, small or hyper, and far and near are undone: each would take
// a name of the files that a one-file source joins after this one.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#undef WIN32_LEAN_AND_MEAN
#undef far
#undef near
#else
#include <climits>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>

// Windows' flag that keeps CR LF and ^Z as they stand; no macro, so that none leaks into a
// source that this file is joined into.
#ifdef O_BINARY
static const int filesbinary = O_BINARY;
#else
static const int filesbinary = 0;
#endif

// Whether the open that just failed was the file's own doing. The Windows runtime folds many
// causes into EINVAL, so there the system's own code tells.
static bool filesfault() {
#ifdef _WIN32
  switch (_doserrno) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case 433:                           // ERROR_NO_SUCH_DEVICE: a socket, under wine
    case ERROR_CANT_RESOLVE_FILENAME:   // a loop of links
      return errno != EMFILE;
  }
  return false;
#else
  switch (errno) {
    case ENOENT:
    case ENOTDIR:
    case EACCES:
    case EPERM:
    case ELOOP:
    case ENAMETOOLONG:
    case ENXIO:  // a socket
    case ENODEV:
      return true;
  }
  return false;
#endif
}

int openjob(const char* name) {
  int fd;
  do fd = open(name, O_RDONLY | filesbinary);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return filesfault() ? nojobfile : cannotopen;
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    errno = EISDIR;
    return nojobfile;
  }
  return fd;
}

int stdinjob() {
#ifdef _WIN32
  _setmode(0, filesbinary);  // else CR LF would reach the reader as LF, and ^Z as the end
#endif
  return 0;
}

long pullfd(void* src, const char** chunk) {
  auto* f = static_cast<jobfile*>(src);
  if (f->fd < 0) return 0;
  long m;
  do m = read(f->fd, f->buf, sizeof f->buf);
  while (m < 0 && errno == EINTR);
  *chunk = f->buf;
  return m;
}

void closejob(int fd) {
  if (fd >= 0) close(fd);
}

#ifdef _WIN32

// A file's identity: its volume and its index there. False when it cannot be had.
static bool identity(HANDLE h, BY_HANDLE_FILE_INFORMATION* i) {
  return h != INVALID_HANDLE_VALUE && GetFileInformationByHandle(h, i) && i->nFileIndexHigh | i->nFileIndexLow;
}

static bool identity(const char* name, BY_HANDLE_FILE_INFORMATION* i) {
  HANDLE h = CreateFileA(name, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  bool ok = identity(h, i);
  if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
  return ok;
}

static bool same(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b) {
  return a.dwVolumeSerialNumber == b.dwVolumeSerialNumber && a.nFileIndexHigh == b.nFileIndexHigh &&
         a.nFileIndexLow == b.nFileIndexLow;
}

bool samefile(const char* p, const char* q) {
  BY_HANDLE_FILE_INFORMATION a, b;
  return identity(p, &a) && identity(q, &b) && same(a, b);
}

bool samefd(int fd, const char* q) {
  BY_HANDLE_FILE_INFORMATION a, b;
  return identity((HANDLE)_get_osfhandle(fd), &a) && identity(q, &b) && same(a, b);
}

#else

// Follows name's symbolic links to the entry it finally stands for, whether that exists or
// not: sets *dir to the folder that holds it and base to its name there. False when a folder
// on the way cannot be reached or a name does not fit.
static bool leads(const char* name, struct stat* dir, char (&base)[PATH_MAX]) {
  char p[PATH_MAX], t[PATH_MAX];
  size_t len = std::strlen(name);
  if (len >= sizeof p) return false;
  std::memcpy(p, name, len + 1);
  for (int hop = 0; hop < 40; hop++) {  // the kernel's own bound on a chain of links
    struct stat st;
    if (lstat(p, &st) != 0 || !S_ISLNK(st.st_mode)) break;
    ssize_t m = readlink(p, t, sizeof t - 1);
    if (m < 0) return false;
    t[m] = 0;
    const char* s = std::strrchr(p, '/');
    size_t keep = t[0] == '/' || !s ? 0 : s - p + 1;  // a relative target lies beside its link
    if (keep + m >= sizeof p) return false;
    std::memcpy(p + keep, t, m + 1);
  }
  char* s = std::strrchr(p, '/');
  std::strcpy(base, s ? s + 1 : p);
  if (!s)
    std::strcpy(p, ".");
  else
    s[s == p] = 0;  // "/name" is in "/"
  return stat(p, dir) == 0;
}

bool samefd(int fd, const char* q) {
  struct stat a, b;
  return fstat(fd, &a) == 0 && stat(q, &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool samefile(const char* p, const char* q) {
  struct stat a, b;
  if (stat(p, &a) == 0 && stat(q, &b) == 0) return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
  char pb[PATH_MAX], qb[PATH_MAX];
  return leads(p, &a, pb) && leads(q, &b, qb) && a.st_dev == b.st_dev && a.st_ino == b.st_ino &&
         std::strcmp(pb, qb) == 0;
}

#endif
