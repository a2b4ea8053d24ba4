// Solutions with one planted fault each, for tolvaric-stress to find and shrink:
//   faulty [--file-io] FAULT [N]
// FAULT is right, oneway (only a along x), border (the far sides not covered), dedupe
// (repeated points counted once), crash or hang (from N points on), form (a word before the
// count), wrong (-1 at once, after N ms), flood (output without end), or orphan (right, but
// leaves a detached process named tolvaric-test-orphan-N behind), pad (right, padded with
// blanks to exactly N MiB), wrong-and-vanish (-1, then removes its own program), and with
// --file-io fifo or zero (leaves a FIFO, or a link to /dev/zero, as tolvaric.out); term, kill
// and stop send SIGTERM, SIGKILL or SIGSTOP to its parent, kill after starting a detached
// tolvaric-test-orphan-N, then answer -1. With
// --file-io it reads tolvaric.in and writes tolvaric.out, else the console.
#include <sys/stat.h>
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
  const char* attacks[] = {"term", "kill", "stop"};
  const int sigs[] = {SIGTERM, SIGKILL, SIGSTOP};
  for (int k = 0; k < 3; k++) {
    if (std::strcmp(fault, attacks[k]) != 0) continue;
    if (sigs[k] == SIGKILL && fork() == 0) {
      setsid();
      std::string name = "tolvaric-test-orphan-" + std::to_string(from);
      execl("/bin/sleep", name.c_str(), "60", (char*)nullptr);
      _exit(1);
    }
    kill(getppid(), sigs[k]);
    usleep(100 * 1000);
    std::fprintf(out, "-1\n");
    return 0;
  }
  if (!std::strcmp(fault, "wrong-and-vanish")) {
    unlink(argv[0]);
    std::fprintf(out, "-1\n");
    return 0;
  }
  if (files && (!std::strcmp(fault, "fifo") || !std::strcmp(fault, "zero"))) {
    std::fclose(out);
    unlink("tolvaric.out");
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
  return std::fclose(out) == 0 ? 0 : 2;
}
