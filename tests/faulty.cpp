// Solutions with one planted fault each, for tolvaric-stress to find and shrink:
//   faulty [--file-io] FAULT [N]
// FAULT is right, oneway (only a along x), border (the far sides not covered), dedupe
// (repeated points counted once), crash or hang (from N points on), form (a word before the
// count), wrong (-1 at once, after N ms), flood (output without end), or orphan (right, but
// leaves a detached process named tolvaric-test-orphan-N behind), pad (right, padded with
// blanks to exactly N MiB), xfsz (right, then SIGXFSZ to itself from N points on), wrong-and-vanish (-1, then removes its own program), and with
// --file-io fifo, socket or zero (leaves a FIFO, a Unix socket, or a link to /dev/zero, as
// tolvaric.out); term, kill,
// stop, usr1, usr2, quit, alrm, pipe, segv and abrt send that signal to its parent, kill after
// starting a detached tolvaric-test-orphan-N, and trace seizes its parent to be killed when the
// tracer ends; each then answers -1. With
// --file-io it reads tolvaric.in and writes tolvaric.out, else the console.
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
  bool files = argc > 1 && std::strcmp(argv[1], "--file-io") == 0;
  if (argc < 2 + files) return 2;
  const char* fault = argv[1 + files];
  int from = argc > 2 + files ? std::atoi(argv[2 + files]) : 0;
  FILE* in = files ? std::fopen("tolvaric.in", "r") : stdin;
  FILE* out = files ? std::fopen("tolvaric.out", "w") : stdout;
  if (!in || !out) return 2;
  int n = 0;
  long long a = 0, b = 0;
  if (std::fscanf(in, "%d", &n) != 1) return 2;
  std::vector<std::pair<long long, long long>> p(n);
  for (auto& [px, py] : p)
    if (std::fscanf(in, "%lld %lld", &px, &py) != 2) return 2;
  if (std::fscanf(in, "%lld %lld", &a, &b) != 2) return 2;
  if (!std::strcmp(fault, "crash") && n >= from) std::abort();
  const struct {
    const char* name;
    int sig;  // 0: trace
  } attacks[] = {{"term", SIGTERM}, {"kill", SIGKILL}, {"stop", SIGSTOP}, {"usr1", SIGUSR1}, {"usr2", SIGUSR2},
                 {"quit", SIGQUIT}, {"alrm", SIGALRM},  {"pipe", SIGPIPE}, {"segv", SIGSEGV}, {"abrt", SIGABRT},
                 {"trace", 0}};
  for (auto [name, sig] : attacks) {
    if (std::strcmp(fault, name) != 0) continue;
    if (sig == SIGKILL && fork() == 0) {
      setsid();
      std::string orphan = "tolvaric-test-orphan-" + std::to_string(from);
      execl("/bin/sleep", orphan.c_str(), "60", (char*)nullptr);
      _exit(1);
    }
    if (sig)
      kill(getppid(), sig);
    else
      ptrace(PTRACE_SEIZE, getppid(), nullptr, (void*)PTRACE_O_EXITKILL);
    usleep(100 * 1000);
    std::fprintf(out, "-1\n");
    return 0;
  }
  if (!std::strcmp(fault, "wrong-and-vanish")) {
    unlink(argv[0]);
    std::fprintf(out, "-1\n");
    return 0;
  }
  if (files && (!std::strcmp(fault, "fifo") || !std::strcmp(fault, "zero") || !std::strcmp(fault, "socket"))) {
    std::fclose(out);
    unlink("tolvaric.out");
    if (!std::strcmp(fault, "socket")) {
      sockaddr_un at{};
      at.sun_family = AF_UNIX;
      std::strcpy(at.sun_path, "tolvaric.out");
      int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      return fd < 0 || bind(fd, (sockaddr*)&at, sizeof at) != 0;
    }
    return !std::strcmp(fault, "fifo") ? mkfifo("tolvaric.out", 0644) != 0 : symlink("/dev/zero", "tolvaric.out") != 0;
  }
  if (!std::strcmp(fault, "wrong")) {
    usleep(from * 1000);
    std::fprintf(out, "-1\n");
    return 0;
  }
  if (!std::strcmp(fault, "flood"))
    for (;;) std::fputs("1 ", out);
  if (!std::strcmp(fault, "orphan") && fork() == 0) {
    setsid();
    if (fork() == 0) {
      std::string name = "tolvaric-test-orphan-" + std::to_string(from);
      execl("/bin/sleep", name.c_str(), "60", (char*)nullptr);
    }
    _exit(0);
  }
  if (!std::strcmp(fault, "hang") && n >= from)
    for (;;) pause();
  if (!std::strcmp(fault, "dedupe")) {
    std::sort(p.begin(), p.end());
    p.erase(std::unique(p.begin(), p.end()), p.end());
  }
  bool border = !std::strcmp(fault, "border");
  int best = 0;
  for (int turn = 0; turn < (std::strcmp(fault, "oneway") ? 2 : 1); turn++) {
    long long w = turn ? b : a, h = turn ? a : b;
    for ([[maybe_unused]] auto [lx, unused] : p)
      for ([[maybe_unused]] auto [unused, ly] : p) {
        int c = 0;
        for (auto [qx, qy] : p)
          c += lx <= qx && ly <= qy && (border ? qx < lx + w && qy < ly + h : qx <= lx + w && qy <= ly + h);
        best = std::max(best, c);
      }
  }
  if (!std::strcmp(fault, "pad")) {
    std::string text = std::to_string(best);
    text.resize(((size_t)from << 20) - 1, ' ');
    std::fprintf(out, "%s\n", text.c_str());
    return std::fclose(out) == 0 ? 0 : 2;
  }
  std::fprintf(out, std::strcmp(fault, "form") ? "%d\n" : "count: %d\n", best);
  if (!std::strcmp(fault, "xfsz") && n >= from) {
    std::fflush(out);
    raise(SIGXFSZ);
  }
  return std::fclose(out) == 0 ? 0 : 2;
}
