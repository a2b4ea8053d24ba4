// The keeper is forked from a threaded process, so between fork and _exit it makes only
// async-signal-safe calls: no allocation, no stdio.
#include "keeper.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/capability.h>
#include <poll.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "wholefile.h"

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

// Writes the whole of b, as far as the pipe takes it.
void tell(int fd, const void* b, size_t len) {
  for (const char* p = (const char*)b; len > 0;) {
    long m = write(fd, p, len);
    if (m < 0 && errno == EINTR) continue;
    if (m <= 0) return;
    p += m, len -= (size_t)m;
  }
}

// Writes text to a file of /proc, for the maps of a user namespace.
bool writeproc(const char* path, const char* text, size_t len) {
  int fd = open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = write(fd, text, len) == (long)len;
  return close(fd) == 0 && ok;
}

// Every signal at its default action: a handler that the tool (or a sanitizer) set would let a
// signal from the run reach the namespace's init, which takes none at its default, and would
// turn the keeper's death by it into an exit.
void defaults() {
  struct sigaction none {};
  none.sa_handler = SIG_DFL;
  for (int s = 1; s < NSIG; s++) sigaction(s, &none, nullptr);  // fails harmlessly where none may be set
}

// Leaves the run no way to trace the keeper's processes, or to read or write their memory: they
// are not dumpable, so only CAP_SYS_PTRACE reaches them, and nothing the keeper starts holds it,
// root's command least of all. The command's own threads and children it may still trace.
void untraceable() {
  prctl(PR_SET_DUMPABLE, 0);
  prctl(PR_CAPBSET_DROP, CAP_SYS_PTRACE);  // fails where the keeper holds no capability
  prctl(PR_CAP_AMBIENT, PR_CAP_AMBIENT_LOWER, CAP_SYS_PTRACE, 0, 0);
  __user_cap_header_struct h{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct d[_LINUX_CAPABILITY_U32S_3];
  if (syscall(SYS_capget, &h, d) == 0) {
    d[CAP_TO_INDEX(CAP_SYS_PTRACE)].inheritable &= ~CAP_TO_MASK(CAP_SYS_PTRACE);
    syscall(SYS_capset, &h, d);
  }
}

// A PID namespace of its own for what the keeper starts next, so that the run can see, signal
// or stop no process outside it, the keeper least of all: as root directly, else inside a user
// namespace that maps the user to itself. False where the system allows neither.
bool isolate() {
  if (unshare(CLONE_NEWPID) == 0) return true;
  uid_t uid = geteuid();
  gid_t gid = getegid();
  if (unshare(CLONE_NEWUSER) != 0) return false;
  char line[64];
  int m;
  // "ID ID 1": the user, and its group, stand for themselves inside.
  auto map = [&](unsigned id) {
    char digits[16];
    int k = 0;
    for (unsigned v = id; k == 0 || v; v /= 10) digits[k++] = (char)('0' + v % 10);
    m = 0;
    for (int t = 0; t < 2; t++) {
      for (int d = k - 1; d >= 0; d--) line[m++] = digits[d];
      line[m++] = ' ';
    }
    line[m++] = '1', line[m++] = '\n';
  };
  map(uid);
  if (!writeproc("/proc/self/uid_map", line, m)) return false;
  writeproc("/proc/self/setgroups", "deny", 4);
  map(gid);
  if (!writeproc("/proc/self/gid_map", line, m)) return false;
  return unshare(CLONE_NEWPID) == 0;
}

// The first process of the run's namespace: it starts the command, hands its end to the
// keeper, and ends, which kills whatever of the run is left. As the namespace's init it takes
// no signal from the run, so the run cannot stop, kill or fool its keeping.
[[noreturn]] void init(const runplan& p, char* const* argv, posix_spawn_file_actions_t* acts, posix_spawnattr_t* attr,
                       int relay) {
  prctl(PR_SET_PDEATHSIG, SIGKILL);  // the keeper gone, the run goes too
  setpgid(0, 0);
  pid_t cmd;
  int err = posix_spawn(&cmd, p.path.c_str(), acts, attr, argv, environ);
  int end[2] = {err, 0};
  if (!err)
    for (;;) {
      int st;
      pid_t w = waitpid(-1, &st, 0);
      if (w < 0 && errno == EINTR) continue;
      if (w == cmd || w < 0) {
        end[1] = st;
        break;
      }
    }
  tell(relay, end, sizeof end);
  _exit(0);
}

[[noreturn]] void keep(const runplan& p, char* const* argv, posix_spawn_file_actions_t* acts, posix_spawnattr_t* attr,
                       int report) {
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  prctl(PR_SET_PDEATHSIG, SIGTERM);  // its thread gone, the run goes too
  defaults();
  sigset_t ends;
  sigemptyset(&ends);
  for (int s : {SIGCHLD, SIGTERM, SIGINT, SIGHUP}) sigaddset(&ends, s);
  sigprocmask(SIG_BLOCK, &ends, nullptr);
  // One byte past the limit may be written, so that output of the limit itself is allowed.
  rlimit big{(rlim_t)p.outmax + 1, (rlim_t)p.outmax + 1};
  setrlimit(RLIMIT_FSIZE, &big);
  pid_t tool = getppid();
  runend r;
  pid_t cmd;
  int relay[2] = {-1, -1};
  bool apart = p.apart && pipe2(relay, O_CLOEXEC) == 0 && isolate();
  untraceable();  // after the namespace's maps, which a process that is not dumpable cannot write
  if (apart) {
    cmd = fork();
    if (cmd == 0) {
      close(relay[0]);
      init(p, argv, acts, attr, relay[1]);
    }
    r.err = cmd < 0 ? errno : 0;
    close(relay[1]);
  } else {
    r.err = posix_spawn(&cmd, p.path.c_str(), acts, attr, argv, environ);
  }
  r.apart = apart;
  pid_t told = r.err ? 0 : cmd;
  tell(report, &told, sizeof told);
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
      siginfo_t info;
      int sig = sigtimedwait(&ends, &info, &t);
      if (sig == SIGTERM || sig == SIGINT || sig == SIGHUP) {
        // Only the tool halts a run; the same signal from the run itself is its own doing.
        r.how = info.si_pid == tool ? halted : signalled;
        r.err = sig;
        break;
      }
    }
    kill(apart ? cmd : -cmd, SIGKILL);
    sweep(cmd, &reaped, &r.status);
    if (apart && r.how == finished) {
      int got[2] = {0, 0};
      size_t have = 0;
      while (have < sizeof got) {
        long m = read(relay[0], (char*)got + have, sizeof got - have);
        if (m < 0 && errno == EINTR) continue;
        if (m <= 0) break;
        have += (size_t)m;
      }
      if (have < sizeof got) r.how = lost;  // its init was killed: by nothing of the run's
      if (got[0]) r.how = nostart, r.err = got[0];
      r.status = got[1];
    }
  }
  tell(report, &r, sizeof r);
  _exit(0);
}

// What a killed keeper kept comes to this process, where it is the child subreaper: each
// child outside its process group, where the keepers stand, is killed and reaped, until none
// is left.
void orphans() {
  for (bool any = true; any;) {
    any = false;
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return;
    while (dirent* t = readdir(tasks)) {
      if (t->d_name[0] == '.') continue;
      std::string path = std::string("/proc/self/task/") + t->d_name + "/children", list;
      readall(path.c_str(), &list);  // none where the task has ended
      for (size_t i = 0; i < list.size();) {
        pid_t c = (pid_t)std::strtol(list.c_str() + i, nullptr, 10);
        i = list.find(' ', i);
        i = i == std::string::npos ? list.size() : i + 1;
        if (c <= 0 || getpgid(c) == getpgrp()) continue;
        kill(c, SIGKILL);
        int st;
        waitpid(c, &st, 0);
        any = true;
      }
    }
    closedir(tasks);
  }
}

}  // namespace

void keepersreaper() { prctl(PR_SET_CHILD_SUBREAPER, 1); }

namespace {

// How the keeper starts the command: its words, its files and its signals, as posix_spawn
// takes them; one of its own for each run.
struct spawning {
  std::vector<char*> argv;
  posix_spawn_file_actions_t acts;
  posix_spawnattr_t attr;

  explicit spawning(const runplan& p) {
    for (const std::string& a : p.argv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_init(&acts);
    posix_spawn_file_actions_addopen(&acts, 0, p.in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acts, 1, p.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&acts, 2, "/dev/null", O_WRONLY, 0);
    if (!p.dir.empty()) posix_spawn_file_actions_addchdir_np(&acts, p.dir.c_str());
    posix_spawnattr_init(&attr);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setpgroup(&attr, 0);  // a group of its own, killed whole
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~spawning() {
    posix_spawn_file_actions_destroy(&acts);
    posix_spawnattr_destroy(&attr);
  }
  spawning(const spawning&) = delete;
  spawning& operator=(const spawning&) = delete;
};

// Waits for keeper k's word on fd: the command's pid, then its end. A keeper that has not
// answered well past the limit, or soon after a halt, was stopped, and is killed with the
// run's process group; then k is reaped.
runend await(pid_t k, int fd, const runplan& p, std::atomic<pid_t>* keeper, const std::atomic<int>& halt) {
  runend r;
  pid_t cmd = 0;
  char buf[sizeof cmd + sizeof r];
  size_t got = 0;
  double deadline = now() + p.limit + 5, haltat = 0;
  bool late = false;
  while (got < sizeof buf) {
    if (halt && !haltat) haltat = now();
    double t = now(), until = haltat ? std::min(deadline, haltat + 2) : deadline;
    if (t >= until) {
      late = true;
      break;
    }
    pollfd f{fd, POLLIN, 0};
    if (poll(&f, 1, (int)std::min(100.0, (until - t) * 1000) + 1) <= 0) continue;
    long m = read(fd, buf + got, sizeof buf - got);
    if (m > 0)
      got += m;
    else if (m == 0 || errno != EINTR)
      break;
  }
  if (got >= sizeof cmd) std::memcpy(&cmd, buf, sizeof cmd);
  if (got == sizeof buf) std::memcpy(&r, buf + sizeof cmd, sizeof r);
  *keeper = 0;  // before the reaping, so that no signal can reach a pid used again
  if (got < sizeof buf) {
    kill(k, SIGKILL);
    if (cmd > 0) kill(-cmd, SIGKILL);  // without a namespace, what the keeper kept
  }
  int st = 0;
  while (waitpid(k, &st, 0) < 0 && errno == EINTR) {
  }
  if (got < sizeof buf) {
    orphans();
    r = runend{};
    // Killed by no one of the tool's, by any signal: the run's doing, as is a keeper that
    // stopped. The tool's own SIGKILL above comes only after the keeper was late or gone.
    r.how = late ? stuck : WIFSIGNALED(st) ? killed : lost;
  }
  return r;
}

}  // namespace

runend runkept(const runplan& p, std::atomic<pid_t>* keeper, const std::atomic<int>& halt) {
  spawning sp(p);
  runend r;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return r.how = nostart, r.err = errno, r;
  pid_t k = fork();
  if (k == 0) {
    close(fds[0]);
    keep(p, sp.argv.data(), &sp.acts, &sp.attr, fds[1]);
  }
  close(fds[1]);
  if (k < 0) {
    r.how = nostart, r.err = errno;
  } else {
    *keeper = k;
    if (halt) kill(k, SIGTERM);  // a halt that came before *keeper was set
    r = await(k, fds[0], p, keeper, halt);
  }
  close(fds[0]);
  return r;
}
