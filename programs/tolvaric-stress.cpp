// tolvaric-stress: runs a solution on generated jobs against tolvaric's own count, stops at the
// first job it gets wrong, shrinks that job while the fault holds, and reports it with the
// placement that explains the right count. POSIX only: each run goes under a keeper
// (keeper.h), so that nothing a run starts outlives it.
//
// Exit status: 0 no run failed, 1 a failure was found and saved, 2 a wrong call, a COMMAND that
// cannot be started, or a file of its own that cannot be written; 128 + N when signal N (SIGINT,
// SIGTERM, SIGHUP) stopped it, after saving what it had found.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "answer.h"
#include "cli.h"
#include "wholefile.h"
#include "points.h"
#include "gen.h"
#include "job.h"
#include "keeper.h"
#include "testset.h"
#include "placement.h"
#include "shrink.h"
#include "tree.h"

namespace fs = std::filesystem;

static const char usage[] =
    "Usage: tolvaric-stress [OPTIONS] -- COMMAND [ARG...]\n"
    "Runs COMMAND on generated jobs (the job on standard input, the count on standard output)\n"
    "against tolvaric, and shrinks the first job it gets wrong.\n"
    "  --runs N            runs at most, 1000 by default\n"
    "  --seconds S         stop after S seconds\n"
    "  --seed S            run 1 uses seed S, run 2 S + 1, and so on; drawn and printed by default\n"
    "  --gen 'OPTIONS'     tolvaric-gen's options for the jobs, shape, domain and --case NAME\n"
    "                      alike; by default small jobs of every shape\n"
    "  --jobs N            runs at once, 1 by default\n"
    "  --time-limit S      seconds a run, 2 by default\n"
    "  --output-limit M    MiB of output a run, 256 by default\n"
    "  --file-io           run COMMAND in a folder of its own, with tolvaric.in and tolvaric.out\n"
    "  --no-namespace      run COMMAND without a PID namespace of its own, as where the system\n"
    "                      allows none\n"
    "  --shrink-runs N     runs the shrinking may take, 500 by default\n"
    "  --shrink-seconds S  seconds the shrinking may take, 60 by default\n"
    "  --save DIR          where the failing job goes, tolvaric-stress by default\n";

namespace {

const cli c{"tolvaric-stress", usage};

struct settings {
  long long runs = 1000;
  double seconds = 0;  // 0: no bound
  uint64_t seed = 0;
  bool drawn = true;
  bool custom = false;  // jobs from gen's options rather than small ones
  genspec gen;
  domain d = solvers();  // what --gen's jobs lie within
  int casek = -1;        // --gen's --case, drawn from each run's seed
  int jobs = 1;
  double limit = 2;
  long long outmax = 256LL << 20;
  bool fileio = false;
  bool apart = true;  // a PID namespace for each run, where the system allows one
  long long shrinkruns = 500;
  double shrinkseconds = 60;
  std::string save = "tolvaric-stress";
  std::string path;  // COMMAND, as an absolute path
  std::vector<std::string> argv;
};

enum { ok, wa, pe, re, tle, ole, verdicts, trouble = verdicts, stopped };
const char* const names[verdicts] = {"OK", "WA", "PE", "RE", "TLE", "OLE"};

struct outcome {
  int verdict;
  std::string said;  // what the solution did: "answered 6", "exit status 3", ...; or what failed
};

// The signal that stops the whole tool, 0 while none came; and the keepers of the runs going on.
std::atomic<int> halt{0};
std::mutex keepers;
std::vector<std::atomic<pid_t>*> running;

// The count of the job, or -1 with *why where the tool's own solve fails: then no verdict
// can be given, against the solution or for it. Each worker solves at once, into points and a
// workspace of its own thread.
int rightcount(const std::string& text, std::string* why) {
  thread_local std::unique_ptr<points> mine(new (std::nothrow) points);
  thread_local std::unique_ptr<workspace> space(new (std::nothrow) workspace);
  if (!mine || !space) return *why = "out of memory", -1;
  int res = 0;
  if (solve(text.data(), text.size(), *mine, *space, &res, why) != solved) return -1;
  return res;
}

bool spit(const fs::path& p, const std::string& text, std::string* why) {
  int e = writeall(p.c_str(), text);
  if (e) *why = (p.empty() ? "''" : p.string()) + ": " + std::strerror(e);
  return !e;
}

// Whether the file system of dir has no room left: then a run's verdict is not the solution's.
bool full(const fs::path& dir) {
  struct statvfs v;
  return statvfs(dir.c_str(), &v) == 0 && (v.f_bavail == 0 || v.f_favail == 0);
}

// One worker's folder, where COMMAND runs.
struct runner {
  const settings& set;
  fs::path dir;
  std::string in, out;  // where the job goes and the answer comes from
  std::atomic<pid_t> keeper{0};

  explicit runner(const settings& s) : set(s) {
    std::string t = (fs::temp_directory_path() / "tolvaric-stress-XXXXXX").string();
    if (!mkdtemp(t.data())) throw fs::filesystem_error("cannot make a scratch folder", std::error_code(errno, std::generic_category()));
    dir = t;
    in = (dir / (set.fileio ? "tolvaric.in" : "stdin")).string();
    out = (dir / (set.fileio ? "tolvaric.out" : "stdout")).string();
    std::lock_guard<std::mutex> hold(keepers);
    running.push_back(&keeper);
  }
  ~runner() {
    {
      std::lock_guard<std::mutex> hold(keepers);
      running.erase(std::find(running.begin(), running.end(), &keeper));
    }
    std::error_code e;
    fs::remove_all(dir, e);
  }

  outcome run(const std::string& text, int want) {
    std::string why;
    if (!spit(in, text, &why)) return {trouble, why};
    unlink(out.c_str());
    runplan p{set.path, set.argv, set.fileio ? "/dev/null" : in, set.fileio ? "/dev/null" : out,
              set.fileio ? dir.string() : "", set.limit, set.outmax, set.apart};
    runend e = runkept(p, &keeper, halt);
    outcome o = verdict(e, want);
    if (o.verdict != ok && o.verdict < verdicts && full(dir))
      return {trouble, dir.string() + ": no space left for the run, so it cannot be judged"};
    return o;
  }

  // Whether a file that the run wrote in its folder, not the job given to it, reached the
  // output limit.
  bool overflowed() const {
    std::error_code ec;
    for (const fs::directory_entry& f : fs::directory_iterator(dir, ec)) {
      struct stat st;
      if (f.path() != in && lstat(f.path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > set.outmax) return true;
    }
    return false;
  }

  outcome verdict(const runend& e, int want) {
    char b[96];
    switch (e.how) {
      case nostart: return {trouble, set.argv[0] + ": " + std::strerror(e.err)};
      case lost: return {trouble, "a run's keeper ended without a word"};
      case halted: return {stopped, ""};
      // The run reached its keeper: that is the solution's doing, whatever it answered.
      case signalled:
        std::snprintf(b, sizeof b, "sent signal %d (%s) to its keeper", e.err, strsignal(e.err));
        return {re, b};
      case killed: return {re, "killed its keeper"};
      case stuck: return {tle, "stopped its keeper"};
      case overtime: std::snprintf(b, sizeof b, "ran over the time limit of %g s", set.limit); return {tle, b};
    }
    // The keeper lets a file grow one byte past the limit, so that the limit itself is allowed:
    // a file of the run's folder past it was cut there. SIGXFSZ alone proves nothing, for the
    // run may send it to itself.
    struct stat st;
    if (overflowed()) {
      std::snprintf(b, sizeof b, "wrote past the output limit of %lld MiB", set.outmax >> 20);
      return {ole, b};
    }
    if (WIFSIGNALED(e.status)) {
      std::snprintf(b, sizeof b, "was killed by signal %d (%s)", WTERMSIG(e.status), strsignal(WTERMSIG(e.status)));
      return {re, b};
    }
    if (WEXITSTATUS(e.status) != 0) return {re, "exited with status " + std::to_string(WEXITSTATUS(e.status))};
    // Only a plain file, never through a link, and no more than the limit: a solution may
    // leave a FIFO or a link to an endless device in its place.
    int fd = open(out.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && set.fileio) {
      if (errno == ELOOP) return {pe, "left tolvaric.out as a link"};
      // A socket, say, cannot be opened at all.
      if (lstat(out.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return {pe, "left tolvaric.out as no plain file"};
      return {pe, "wrote no tolvaric.out"};
    }
    if (fd < 0) return {trouble, out + ": " + std::strerror(errno)};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
      close(fd);
      return {pe, std::string("left ") + (set.fileio ? "tolvaric.out" : "its output") + " as no plain file"};
    }
    // Read here, not through pullfd: no more than the limit is read.
    answer a;
    char chunk[1 << 16];
    long long left = set.outmax + 1;
    ssize_t m = 0;
    while (left > 0 && (m = read(fd, chunk, (size_t)std::min<long long>(sizeof chunk, left))) > 0 && a.feed(chunk, (size_t)m))
      left -= m;
    close(fd);
    if (m < 0) return {trouble, out + ": " + std::strerror(errno)};
    long long v;
    std::string found;
    if (!a.done(&v, &found)) return {pe, "answered " + found + ", not one integer"};
    return {v == want ? ok : wa, "answered " + std::to_string(v)};
  }

  outcome run(const testjob& j) {
    std::string text = jobtext(j.pts, j.a, j.b), why;
    int want = rightcount(text, &why);
    if (want < 0) return {trouble, "the job could not be solved here: " + why};
    return run(text, want);
  }
};

// The job of the run with this seed.
bool generate(const settings& s, uint64_t seed, testjob* j, std::string* why) {
  genspec g = s.gen;
  if (s.casek >= 0)
    return makecase(s.casek, s.d, seed, j, why) || (*why = std::string(cases[s.casek].name) + ": " + *why, false);
  if (s.custom)
    g.seed = seed;
  else
    g = smallspec(seed);
  j->a = g.a;
  j->b = g.b;
  return genpoints(g, &j->pts, why);
}

using steady = std::chrono::steady_clock;

double since(steady::time_point t) { return std::chrono::duration<double>(steady::now() - t).count(); }

// Shrinks j while COMMAND keeps the verdict of *o, within the budget of runs and seconds, and
// stops at a signal or a run in trouble. *o becomes the outcome on the job kept.
shrunk shrinkrun(runner& r, testjob& j, outcome* o, const settings& set, bool tty) {
  steady::time_point start = steady::now(), last = start;
  long long runs = 0;
  std::string stuck;  // why a run ended in trouble
  auto holds = [&](const testjob& cand) {
    runs++;
    outcome t = r.run(cand);
    if (tty && since(last) > 0.2) {
      last = steady::now();
      std::fprintf(stderr, "\r\033[Kshrinking: %zu points, %lld runs", j.pts.size(), runs);
    }
    if (t.verdict == trouble) {
      if (stuck.empty()) stuck = "a run ended in trouble: " + t.said;
      return false;
    }
    if (t.verdict != o->verdict) return false;
    *o = t;
    return true;
  };
  auto spent = [&]() -> std::string {
    if (!stuck.empty()) return stuck;
    if (halt) return std::string("stopped by signal ") + strsignal(halt);
    if (runs >= set.shrinkruns) return "its budget of " + std::to_string(set.shrinkruns) + " runs ran out";
    if (since(start) >= set.shrinkseconds) return "its budget of " + std::to_string((long long)set.shrinkseconds) + " s ran out";
    return "";
  };
  shrunk s = shrink(j, holds, spent, set.d);
  if (tty) std::fprintf(stderr, "\r\033[K");
  return s;
}

// The path a command name runs, made absolute so that it holds in any folder: as given when it
// names a folder, else found on PATH. Empty when there is none.
std::string findcommand(const std::string& name) {
  std::error_code e;
  if (name.find('/') != std::string::npos) return fs::absolute(name, e).string();
  const char* p = std::getenv("PATH");
  std::stringstream dirs(p ? p : "/usr/bin:/bin");
  std::string d;
  while (std::getline(dirs, d, ':')) {
    fs::path f = fs::path(d.empty() ? "." : d) / name;
    if (access(f.c_str(), X_OK) == 0) return fs::absolute(f, e).string();
  }
  return "";
}

// --gen's words: tolvaric-gen's own options, within the solver's domain unless narrowed, so
// that every job is one it solves. -1, or the status to exit with.
int parsegen(const std::string& genwords, settings* set) {
  std::istringstream in(genwords);
  std::vector<std::string> words{"--gen"};
  for (std::string w; in >> w;) words.push_back(w);
  std::vector<char*> gv;
  for (std::string& w : words) gv.push_back(w.data());
  gv.push_back(nullptr);
  const cli g{"tolvaric-stress: --gen", usage, 2, false};
  enum { casekey = 0x400 };
  static const option named[] = {{"case", required_argument, nullptr, casekey}, {nullptr, 0, nullptr, 0}};
  std::vector<option> gens = joined({genopts, domainopts, named});
  optind = 0;  // getopt afresh
  std::string why;
  domainargs dargs;
  bool shaped = false, narrowed = false;
  const char* casename = nullptr;
  int k, status;
  while (why.empty() && (k = nextopt(g, (int)words.size(), gv.data(), genshorts, gens.data(), true, &status)) != optend) {
    if (k == optstop) return status;
    if (k == casekey)
      casename = optarg;
    else if (genoption(k, optarg, &set->gen, &why))
      shaped = true;
    else
      narrowed |= dargs.take(k, optarg, &why);
  }
  if (why.empty() && optind < (int)words.size()) why = std::string("unexpected ") + words[optind];
  // Without domain options the solver's own domain, as before; with them tolvaric-gen's.
  if (why.empty() && narrowed) dargs.done(&set->d, &why);
  if (why.empty() && casename && shaped) why = "--case takes no settings of the shape";
  if (why.empty() && casename && (set->casek = casenamed(casename)) < 0) why = std::string("no case ") + casename;
  if (why.empty() && !casename) genfit(&set->gen, set->d, &why);
  return why.empty() ? -1 : wrongcall(c, "--gen: " + why);
}

// Reads the command line into *set: -1 when the tool is to run, else the status to exit with.
int readcall(int argc, char** argv, settings* set) {
  enum { runs = 0x100, seconds, seed, gen, jobs, timelimit, outputlimit, fileio, shrinkruns, shrinkseconds, save,
         nonamespace };
  static const option longs[] = {{"runs", required_argument, nullptr, runs},
                                 {"seconds", required_argument, nullptr, seconds},
                                 {"seed", required_argument, nullptr, seed},
                                 {"gen", required_argument, nullptr, gen},
                                 {"jobs", required_argument, nullptr, jobs},
                                 {"time-limit", required_argument, nullptr, timelimit},
                                 {"output-limit", required_argument, nullptr, outputlimit},
                                 {"file-io", no_argument, nullptr, fileio},
                                 {"no-namespace", no_argument, nullptr, nonamespace},
                                 {"shrink-runs", required_argument, nullptr, shrinkruns},
                                 {"shrink-seconds", required_argument, nullptr, shrinkseconds},
                                 {"save", required_argument, nullptr, save},
                                 {nullptr, 0, nullptr, 0}};
  std::string genwords;
  int k, status, at;
  long long m = 0;
  while ((at = optind, k = nextopt(c, argc, argv, "", longs, false, &status)) != optend) {
    if (k == optstop) return status;
    std::string opt = std::string("--") + longs[k - runs].name, v = optarg ? optarg : "";
    bool good = true;
    switch (k) {
      case runs: good = wholenumber(optarg, 1, (long long)1e15, &set->runs); break;
      case seconds: good = decimal(optarg, 0.001, 1e9, &set->seconds); break;
      case seed: set->seed = seedof(v), set->drawn = false; break;
      case gen: genwords = v, set->custom = true; break;
      case jobs: good = wholenumber(optarg, 1, 1024, &m), set->jobs = (int)m; break;
      case timelimit: good = decimal(optarg, 0.001, 1e6, &set->limit); break;
      case outputlimit: good = wholenumber(optarg, 1, 1 << 20, &m), set->outmax = m << 20; break;
      case fileio: set->fileio = true; break;
      case nonamespace: set->apart = false; break;
      case shrinkruns: good = wholenumber(optarg, 0, (long long)1e9, &set->shrinkruns); break;
      case shrinkseconds: good = decimal(optarg, 0, 1e9, &set->shrinkseconds); break;
      case save: set->save = v; break;
    }
    if (!good) return wrongcall(c, opt + ": '" + v + "' is not allowed here");
  }
  bool dashes = optind > at;  // the last call took "--"
  if (optind == argc) return wrongcall(c, "no COMMAND after --");
  if (!dashes) return wrongcall(c, std::string("the COMMAND goes after --: tolvaric-stress [OPTIONS] -- ") + argv[optind]);
  set->argv.assign(argv + optind, argv + argc);
  if (set->custom)
    if (int st = parsegen(genwords, set); st >= 0) return st;
  set->path = findcommand(set->argv[0]);
  if (set->path.empty()) return complain(c, set->argv[0], "command not found", 2);
  if (set->drawn) {
    std::random_device rd;
    set->seed = ((uint64_t)rd() << 32 ^ rd()) % 1000000000;  // short enough to type again
  }
  return -1;
}

// What the runs found: the failure of the least seed, or trouble that stopped them.
struct hunted {
  long long runs = 0;     // done
  long long failed = -1;  // the failing run's index from 0, or -1
  testjob bad;
  outcome out;
  std::string trouble;
  double took = 0;
};

// The runs, in order of their seeds, on set.jobs workers.
hunted hunt(const settings& set, bool tty) {
  hunted f;
  std::atomic<long long> next{0}, done{0};
  std::atomic<bool> over{false};
  std::atomic<long long> counts[verdicts] = {};
  std::mutex first;
  auto start = steady::now();
  auto going = [&] { return !over && !halt && (set.seconds == 0 || since(start) < set.seconds); };
  auto work = [&] {
    try {
      runner r(set);
      for (long long k; going() && (k = next++) < set.runs;) {
        testjob j;
        std::string why;
        outcome o{trouble, ""};
        if (generate(set, set.seed + k, &j, &why)) o = r.run(j);
        if (o.verdict == stopped) break;
        std::lock_guard<std::mutex> hold(first);
        if (o.verdict == trouble) {
          if (f.trouble.empty()) f.trouble = why.empty() ? o.said : "--gen: " + why;
          over = true;
          break;
        }
        counts[o.verdict]++;
        done++;
        if (o.verdict != ok && (f.failed < 0 || k < f.failed)) f.failed = k, f.bad = j, f.out = o, over = true;
      }
    } catch (const std::exception& e) {
      std::lock_guard<std::mutex> hold(first);
      if (f.trouble.empty()) f.trouble = e.what();
      over = true;
    }
  };
  std::vector<std::thread> workers;
  workers.reserve(set.jobs);
  // A worker that cannot start (no memory for its stack) ends the runs as trouble; those that
  // started finish their run and are joined.
  try {
    for (int w = 0; w < set.jobs; w++) workers.emplace_back(work);
  } catch (const std::system_error& e) {
    std::lock_guard<std::mutex> hold(first);
    if (f.trouble.empty()) f.trouble = std::string("a worker could not start: ") + e.what();
    over = true;
  }
  while (tty && going() && done < set.runs) {
    std::string v;
    for (int k = 0; k < verdicts; k++)
      if (counts[k]) v += std::string(", ") + names[k] + " " + std::to_string(counts[k]);
    std::fprintf(stderr, "\r\033[Kruns %lld, %.0f a second%s", (long long)done, done / std::max(since(start), 1e-9), v.c_str());
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  for (std::thread& t : workers) t.join();
  if (tty) std::fprintf(stderr, "\r\033[K");
  f.runs = done;
  f.took = since(start);
  return f;
}

// Saves the failing job, shrunk and as generated, and prints the report. Returns the status.
int report(const settings& set, const hunted& f, const testjob& bad, const outcome& out, const shrunk& s) {
  uint64_t seed = set.seed + f.failed;
  std::string name = std::string(names[out.verdict]) + "-" + std::to_string(seed);
  fs::path small = fs::path(set.save) / (name + ".in"), whole = fs::path(set.save) / (name + ".orig.in");
  std::string text = jobtext(bad.pts, bad.a, bad.b), why;
  std::printf("%s at seed %llu, run %lld: %zu points, shrunk to %zu in %lld runs%s\n", names[out.verdict],
              (unsigned long long)seed, f.failed + 1, f.bad.pts.size(), bad.pts.size(), s.used,
              s.minimal ? "" : (" (not shrunk to the end: " + s.cut + ")").c_str());
  std::fflush(stdout);  // named, whatever the save does
  std::error_code e;
  fs::create_directories(set.save, e);
  if (e) return complain(c, set.save, e.message(), 2);
  for (auto [path, body] : {std::pair{small, text}, std::pair{whole, jobtext(f.bad.pts, f.bad.a, f.bad.b)}})
    if (int err = writeall(path.c_str(), body))
      return complain(c, path.empty() ? "''" : path.string(), std::strerror(err), 2);

  std::printf("saved %s, the shrunk job, and %s, the job as generated\n", small.c_str(), whole.c_str());
  if (std::count(text.begin(), text.end(), '\n') < 30) {
    std::istringstream lines(text);
    for (std::string l; std::getline(lines, l);) std::printf("  %s\n", l.c_str());
  }
  int a, b;
  static points pts;  // a few MB each: not on the stack
  static workspace ws;
  if (readjob(text.data(), text.size(), pts, &a, &b, &why) != solved || !prepare(pts, ws))
    return complain(c, "the shrunk job", why.empty() ? "out of memory" : why, 2);
  static tree t;
  placement p = bestplace(pts, a, b, t);
  std::printf("the solution %s; the count is %d:\n%s", out.said.c_str(), p.count, shown(pts, p, a, b, "  ").c_str());
  return std::fflush(stdout) == 0 ? 1 : 2;
}

}  // namespace

int toolmain(int argc, char** argv) {
  settings set;
  if (int status = readcall(argc, argv, &set); status >= 0) return status;
  keepersreaper();
  // The signals that stop the tool come to one thread, which ends every run going on.
  sigset_t ends;
  sigemptyset(&ends);
  for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ends, s);
  pthread_sigmask(SIG_BLOCK, &ends, nullptr);
  try {
    std::thread([ends] {
      int sig = 0;
      sigwait(&ends, &sig);
      std::lock_guard<std::mutex> hold(keepers);
      halt = sig;
      for (std::atomic<pid_t>* k : running)
        if (pid_t p = *k) kill(p, SIGTERM);
    }).detach();
  } catch (const std::system_error& e) {  // no memory for its stack
    return complain(c, "the thread that takes signals", std::string("cannot start: ") + e.what(), 2);
  }

  std::printf("seed %llu%s\n", (unsigned long long)set.seed, set.drawn ? " (drawn; --seed replays it)" : "");
  std::fflush(stdout);
  bool tty = isatty(2);
  hunted f = hunt(set, tty);
  // Trouble after a failure was found leaves the failure to be shrunk, saved and named.
  if (!f.trouble.empty() && f.failed < 0) return std::fprintf(stderr, "%s: %s\n", c.tool, f.trouble.c_str()), 2;
  if (!f.trouble.empty()) std::fprintf(stderr, "%s: %s; the failure already found stands\n", c.tool, f.trouble.c_str());
  if (f.failed < 0) {
    std::printf("%lld runs, all OK, in %.1f s (%.0f a second)%s\n", f.runs, f.took, f.runs / std::max(f.took, 1e-9),
                halt ? (std::string(", then stopped by signal ") + strsignal(halt)).c_str() : "");
    std::fflush(stdout);
    return halt ? 128 + halt : 0;
  }
  testjob bad = f.bad;
  outcome out = f.out;
  shrunk s;
  try {
    runner r(set);
    s = shrinkrun(r, bad, &out, set, tty);
  } catch (const std::exception& e) {
    s.cut = std::string("it could not start: ") + e.what();  // the job as found is saved
  }
  int status = report(set, f, bad, out, s);
  return halt && status == 1 ? 128 + halt : status;
}

int main(int argc, char** argv) { return guarded("tolvaric-stress", 2, toolmain, argc, argv); }
