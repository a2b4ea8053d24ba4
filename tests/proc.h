// A program run as a process in a scratch folder of its own, with what it leaves: its status
// and what it wrote to the console. Every run is killed after a minute, so that a program that
// hangs fails its test instead of the suite.
#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

// The program under test: the one that the environment's `var` names, where it does (ctest
// runs one suite against two builds so), else the one built for the suite.
inline std::string program(const char* var, const char* built) {
  const char* v = getenv(var);
  return v && *v ? v : built;
}

// A program of the kit: the one of that name in the folder that TOLVARIC_KIT_DIR names, where
// it does, else the one built for the suite.
inline std::string inkit(const char* name, const char* built) {
  const char* v = getenv("TOLVARIC_KIT_DIR");
  return v && *v ? (fs::path(v) / name).string() : built;
}

inline std::string slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

inline void spit(const fs::path& p, const std::string& s) {
  std::ofstream f(p, std::ios::binary);
  f << s;
}

// A scratch folder: work/ is the program's current folder, the console goes beside it, and
// so does what the program reads on standard input, when there is a file "stdin" there.
struct Scratch {
  fs::path root, work;
  Scratch() {
    std::string t = (fs::temp_directory_path() / "tolvaric-test-XXXXXX").string();
    if (!mkdtemp(t.data())) throw fs::filesystem_error("mkdtemp", t, std::error_code(errno, std::generic_category()));
    root = t;
    work = root / "work";
    fs::create_directory(work);
  }
  ~Scratch() {
    fs::permissions(work, fs::perms::owner_all);
    fs::remove_all(root);
  }
};

// A copy of program in s.root, for a run as user nobody, who may not pass through the folders
// above the build (a clone under mktemp -d lies in a folder of mode 700); s.root lets others
// through, and nothing more.
inline std::string reachable(const Scratch& s, const std::string& program) {
  fs::path copy = s.root / fs::path(program).filename();
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, fs::perms::all & ~fs::perms::others_write & ~fs::perms::group_write);
  fs::permissions(s.root, fs::perms::others_exec, fs::perm_options::add);
  return copy.string();
}

struct Outcome {
  int status;
  std::string out, err;  // console: standard output, standard error
};

const int cannot = 126;  // the child could not arrange the run
const int killed = -1;   // the child died of a signal: a crash, or the time limit

// Starts argv in s.work; as user nobody when asked and the suite runs as root, so that file
// permissions hold for it; with an address-space limit of `space` bytes, and a limit of `files`
// descriptors, where they are not 0. The child inherits no descriptor but 0, 1 and 2.
inline pid_t start(const Scratch& s, const std::vector<std::string>& argv, bool nobody = false, rlim_t space = 0,
                   rlim_t files = 0) {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int i = open((s.root / "stdin").c_str(), O_RDONLY);
    if (i < 0) i = open("/dev/null", O_RDONLY);
    int o = open((s.root / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int e = open((s.root / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (i < 0 || o < 0 || e < 0 || dup2(i, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0) _exit(cannot);
    close_range(3, ~0u, 0);
    if (nobody && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(cannot);
    rlimit as{space, space}, fd{files, files};
    if (space && setrlimit(RLIMIT_AS, &as) != 0) _exit(cannot);
    if (files && setrlimit(RLIMIT_NOFILE, &fd) != 0) _exit(cannot);
    alarm(60);
    if (chdir(s.work.c_str()) != 0) _exit(cannot);
    execv(args[0], args.data());
    _exit(cannot);
  }
  return pid;
}

// What the run of start() left, once it ends.
inline Outcome finish(const Scratch& s, pid_t pid) {
  int st = 0;
  waitpid(pid, &st, 0);
  return {WIFEXITED(st) ? WEXITSTATUS(st) : killed, slurp(s.root / "stdout"), slurp(s.root / "stderr")};
}

inline Outcome launch(const Scratch& s, const std::vector<std::string>& argv, bool nobody = false, rlim_t space = 0,
                      rlim_t files = 0) {
  return finish(s, start(s, argv, nobody, space, files));
}
