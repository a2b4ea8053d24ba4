// The keeper is forked from a threaded process, so between fork and _exit it makes only
// async-signal-safe calls: no allocation, no stdio.
#include "keeper.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace {

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

// Kills every child of the keeper, reaping each; what a killed child leaves comes to the
// keeper, its subreaper, and goes the same way. *status gets the command's own end.
void sweep(pid_t cmd, bool* reaped, int* status) {
  char path[64] = "/proc/";
  char* p = path + 6;
  char digits[16];
  int k = 0;
  for (pid_t v = getpid(); v; v /= 10) digits[k++] = (char)('0' + v % 10);
  for (int i = 0; i < 2; i++) {
    for (int j = k - 1; j >= 0; j--) *p++ = digits[j];
    const char* part = i ? "/children" : "/task/";
    while (*part) *p++ = *part++;
  }
  *p = 0;
  for (;;) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    char b[4096];
    long m = fd < 0 ? 0 : read(fd, b, sizeof b);
    if (fd >= 0) close(fd);
    for (long i = 0; i < m;) {
      pid_t c = 0;
      while (i < m && b[i] >= '0' && b[i] <= '9') c = c * 10 + (b[i++] - '0');
      while (i < m && (b[i] < '0' || b[i] > '9')) i++;
      if (c > 0) kill(c, SIGKILL);
    }
    int st;
    pid_t w = waitpid(-1, &st, 0);
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return;  // no child left
    if (w == cmd && !*reaped) *reaped = true, *status = st;
  }
}

[[noreturn]] void keep(const runplan& p, char* const* argv, posix_spawn_file_actions_t* acts, posix_spawnattr_t* attr,
                       int report) {
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  prctl(PR_SET_PDEATHSIG, SIGTERM);  // its thread gone, the run goes too
  sigset_t ends;
  sigemptyset(&ends);
  for (int s : {SIGCHLD, SIGTERM, SIGINT, SIGHUP}) sigaddset(&ends, s);
  sigprocmask(SIG_BLOCK, &ends, nullptr);
  rlimit big{(rlim_t)p.outmax + 1, (rlim_t)p.outmax + 1};  // a file of the limit itself is allowed
  setrlimit(RLIMIT_FSIZE, &big);
  runend r;
  pid_t cmd;
  r.err = posix_spawn(&cmd, p.path.c_str(), acts, attr, argv, environ);
  if (r.err) {
    r.how = nostart;
  } else {
    bool reaped = false;
    double end = now() + p.limit;
    for (r.how = finished; !reaped;) {
      int st;
      for (pid_t w; (w = waitpid(-1, &st, WNOHANG)) > 0;)
        if (w == cmd) reaped = true, r.status = st;
      if (reaped) break;
      double left = end - now();
      if (left <= 0) {
        r.how = overtime;
        break;
      }
      timespec t{(time_t)left, (long)((left - (time_t)left) * 1e9)};
      int sig = sigtimedwait(&ends, nullptr, &t);
      if (sig == SIGTERM || sig == SIGINT || sig == SIGHUP) {
        r.how = halted;
        break;
      }
    }
    kill(-cmd, SIGKILL);
    sweep(cmd, &reaped, &r.status);
  }
  for (const char* b = (const char*)&r; b < (const char*)&r + sizeof r;) {
    long m = write(report, b, (const char*)&r + sizeof r - b);
    if (m < 0 && errno == EINTR) continue;
    if (m <= 0) break;
    b += m;
  }
  _exit(0);
}

}  // namespace

runend runkept(const runplan& p, std::atomic<pid_t>* keeper, const std::atomic<int>& halt) {
  std::vector<char*> argv;
  for (const std::string& a : p.argv) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acts;
  posix_spawn_file_actions_init(&acts);
  posix_spawn_file_actions_addopen(&acts, 0, p.in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&acts, 1, p.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&acts, 2, "/dev/null", O_WRONLY, 0);
  if (!p.dir.empty()) posix_spawn_file_actions_addchdir_np(&acts, p.dir.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setpgroup(&attr, 0);  // a group of its own, killed whole
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  runend r;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    r.how = nostart, r.err = errno;
  } else {
    pid_t k = fork();
    if (k == 0) {
      close(fds[0]);
      keep(p, argv.data(), &acts, &attr, fds[1]);
    }
    close(fds[1]);
    if (k < 0) {
      r.how = nostart, r.err = errno;
    } else {
      *keeper = k;
      if (halt) kill(k, SIGTERM);  // a halt that came before *keeper was set
      size_t got = 0;
      while (got < sizeof r) {
        long m = read(fds[0], (char*)&r + got, sizeof r - got);
        if (m > 0)
          got += m;
        else if (m == 0 || errno != EINTR)
          break;
      }
      if (got < sizeof r) r = runend{};  // the keeper died without a word
      *keeper = 0;  // before the reaping, so that no signal can reach a pid used again
      int st;
      while (waitpid(k, &st, 0) < 0 && errno == EINTR) {
      }
    }
    close(fds[0]);
  }
  posix_spawn_file_actions_destroy(&acts);
  posix_spawnattr_destroy(&attr);
  return r;
}
