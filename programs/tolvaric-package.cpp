// tolvaric-package: writes a problem package that judges build and run as it stands: the
// validator, the checker and the solver each as one source, planted wrong solutions, a
// statement, and a test set drawn from a seed within the domain, each test with its answer.
// Exit status: 0 written, 2 a wrong call or a package that could not be written; then nothing
// of the new package is left behind.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cli.h"
#include "gen.h"
#include "job.h"
#include "reach.h"
#include "testset.h"
#include "val.h"

extern const char onefile_tolvaric[], onefile_check[], onefile_val[], onefile_gen[], planted[], example[];

static const std::string usage = std::string(
    "Usage: tolvaric-package [--format legacy|2025-09] [--seed S] [--force] [DOMAIN OPTIONS] DIR\n"
    "Writes a problem package into DIR, whose name is the problem's short name: legacy for\n"
    "problemtools (the default), 2025-09 for BAPCtools. The tests are drawn from the seed, 1 by\n"
    "default, within the domain, the default one of tolvaric-val unless narrowed or widened:\n") +
    domainusage +
    "  --force                   replace the package that tolvaric-package wrote in DIR before\n";

namespace {

const cli c{"tolvaric-package", usage.c_str()};
const char manifest[] = ".tolvaric-package";  // what the tool wrote, one path a line

struct file {
  std::string path, text;
};

struct settings {
  bool legacy = true;
  uint64_t seed = 1;
  std::string seedtext = "1";
  bool force = false;
  domain d;
  std::vector<std::string> flags;  // the domain's options, as the validator takes them
  std::string dir, name;
};

std::string joinwords(const std::vector<std::string>& w, const char* sep) {
  std::string s;
  for (const std::string& x : w) s += (s.empty() ? "" : sep) + x;
  return s;
}

// A YAML string in double quotes, every byte as it stands.
std::string quoted(const std::string& s) {
  std::string q = "\"";
  for (unsigned char ch : s) {
    char b[8];
    if (ch == '"' || ch == '\\')
      q += '\\', q += (char)ch;
    else if (ch == '\n')
      q += "\\n";
    else if (ch == '\r')
      q += "\\r";
    else if (ch < ' ' || ch > '~')
      std::snprintf(b, sizeof b, "\\x%02X", ch), q += b;
    else
      q += (char)ch;
  }
  return q + "\"";
}

bool validin(const std::string& in, const domain& d) {
  int a, b;
  fault f;
  return strict(in.data(), in.size(), d, &a, &b, &f) == valid;
}

// The problem's statement, in LaTeX, from the domain.
std::string statement(const settings& s) {
  const domain& d = s.d;
  std::string t = "\\problemname{" + s.name + "}\n\n";
  t += "You are given $n$ points with integer coordinates and two side lengths $a$ and $b$. Find the largest\n"
       "number of the points that one closed rectangle can cover, with its sides parallel to the axes and of\n"
       "size $a$ by $b$ in either orientation: $a$ along the $x$ axis and $b$ along the $y$ axis, or the other\n"
       "way round. A point on the rectangle's border is covered.\n\n"
       "\\section*{Input}\n"
       "The first line holds $n$ (" + std::to_string(d.nmin) + " $\\le n \\le$ " + std::to_string(d.nmax) +
       "), the number of points. Each of the next $n$ lines holds a point's coordinates $x$ and $y$ (" +
       std::to_string(d.cmin) + " $\\le x, y \\le$ " + std::to_string(d.cmax) + "). The last line holds $a$ and $b$ (" +
       std::to_string(d.smin) + " $\\le a, b \\le$ " + std::to_string(d.smax) + ").\n";
  if (!d.wide) t += "Every coordinate plus the larger side length, and $(a + 1)(b + 1)$, are at most 2147483647.\n";
  t += d.repeats ? "A point may be listed more than once; each copy counts.\n" : "No point is listed twice.\n";
  t += "\n\\section*{Output}\n"
       "Output one line with the largest number of the points that one such rectangle covers.\n";
  return t;
}

// Malformed files that the validator must refuse, each checked against the domain first. Each
// ends in a line feed, as bt ends every file it writes.
std::vector<std::pair<std::string, std::string>> invalidinputs(const domain& d) {
  const std::vector<std::pair<std::string, std::string>> all = {
      {"leading-zero", "1\n05 5\n0 0\n"},        {"plus-sign", "1\n+5 5\n0 0\n"},
      {"minus-zero", "1\n-0 5\n0 0\n"},          {"crlf", "1\r\n5 5\r\n0 0\r\n"},
      {"blank-line-after", "1\n5 5\n0 0\n\n"},
      {"two-blanks", "1\n5  5\n0 0\n"},          {"count-too-large", "2\n5 5\n0 0\n"},
      {"negative-side", "1\n5 5\n-1 0\n"},       {"beyond-32-bits", "1\n2147483648 0\n0 0\n"},
      {"repeated-point", "2\n5 5\n5 5\n0 0\n"},  {"sum-too-large", "1\n2147483647 0\n1 0\n"},
      {"product-too-large", "1\n0 0\n65536 65536\n"},
  };
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& f : all)
    if (!validin(f.second, d)) out.push_back(f);
  return out;
}

// The files of the package, and what the report says of them.
struct package {
  std::vector<file> files;
  std::vector<std::string> notes;  // what the domain leaves out
  std::vector<std::string> plantedlines;
  reach r;
  int samples = 0, tests = 0;
};

bool build(const settings& s, package* p, std::string* why) {
  const domain& d = s.d;
  auto add = [&](const std::string& path, const std::string& text) { p->files.push_back({path, text}); };
  add("input_validators/tolvaric-val.cpp", onefile_val);
  add(s.legacy ? "output_validators/tolvaric-check.cpp" : "output_validator/tolvaric-check.cpp", onefile_check);
  add("submissions/accepted/tolvaric.cpp", onefile_tolvaric);

  // Samples: the example job and a small one where only the turned rectangle does best.
  std::vector<file> samples = {{"01-example", example}, {"02-turned", "2\n0 0\n4 3\n3 4\n"}};
  std::vector<file> sampleins;
  for (const file& f : samples) {
    if (!validin(f.text, d)) {
      p->notes.push_back("sample " + f.path + " left out: it is not in the domain");
      continue;
    }
    sampleins.push_back(f);
  }
  // The tests, each validated as it is made.
  std::vector<file> secret;
  std::vector<testjob> jobs;
  for (int k = 0; k < ncases; k++) {
    testjob t;
    std::string w;
    if (!makecase(k, d, s.seed, &t, &w)) {
      if (!cases[k].repeats || d.repeats) p->notes.push_back(std::string(cases[k].name) + " left out: " + w);
      continue;
    }
    secret.push_back({cases[k].name, jobtext(t.pts, t.a, t.b)});
    jobs.push_back(t);
  }
  // Each test's answer is the count of the solver's search, which the summary runs anyway.
  std::string firstans;  // the first sample's
  for (const auto& [group, list] : {std::make_pair("sample", &sampleins), std::make_pair("secret", &secret)}) {
    for (const file& f : *list) {
      int a, b, count;
      fault flt;
      strict(f.text.data(), f.text.size(), d, &a, &b, &flt);
      if (!p->r.add(a, b, &count)) return *why = "out of memory", false;
      std::string ans = std::to_string(count) + "\n";
      if (firstans.empty()) firstans = ans;
      add(std::string("data/") + group + "/" + f.path + ".in", f.text);
      add(std::string("data/") + group + "/" + f.path + ".ans", ans);
    }
  }
  p->samples = (int)sampleins.size(), p->tests = (int)secret.size();

  // The planted solutions that some test catches.
  for (const plant& pl : plants) {
    std::string w = "none of its tests is in the set";
    std::string by;
    for (const char* name : pl.caught)
      for (size_t i = 0; i < secret.size() && by.empty(); i++)
        if (secret[i].path == name && catches(pl, jobs[i], &w)) by = name;
    if (by.empty()) {
      // A plant that only repeated points catch is no news where points may not repeat.
      bool repeatsonly = true;
      for (const char* name : pl.caught) repeatsonly &= cases[casenamed(name)].repeats;
      if (!repeatsonly || d.repeats) p->notes.push_back(std::string(pl.name) + " not planted: " + w);
      continue;
    }
    add(std::string("submissions/") + pl.folder + "/" + pl.name + ".cpp",
        std::string("// Planted: ") + pl.what + ". " + by + " catches it.\n#define " + pl.fault + "\n" + planted);
    p->plantedlines.push_back(std::string(pl.name) + " (" + pl.folder + "): " + pl.what + "; " + by + " catches it");
  }

  std::vector<std::string> valflags = {"--kattis"};
  valflags.insert(valflags.end(), s.flags.begin(), s.flags.end());
  if (s.legacy) {
    add("problem.yaml", "name: " + s.name + "\nvalidation: custom\nlicense: public domain\n");
    add("problem_statement/problem.tex", statement(s));
    add("data/testdata.yaml",
        "input_validator_flags: " + joinwords(valflags, " ") + "\noutput_validator_flags: --kattis\n");
    return true;
  }
  // A name-based UUID, so that the same short name gives the same package.
  uint64_t h1 = seedof("uuid:" + s.name + ":1"), h2 = seedof("uuid:" + s.name + ":2");
  char uuid[40];
  std::snprintf(uuid, sizeof uuid, "%08x-%04x-4%03x-%04x-%012llx", (unsigned)(h1 >> 32), (unsigned)(h1 >> 16) & 0xffff,
                (unsigned)h1 & 0xfff, (unsigned)(0x8000 | ((h2 >> 48) & 0x3fff)), (unsigned long long)(h2 & 0xffffffffffffULL));
  add("problem.yaml", "problem_format_version: 2025-09\ntype: pass-fail\nname: " + s.name + "\nuuid: " + uuid +
                          "\nlicense: public domain\nlimits:\n  time_limit: 1.0\n");
  add("statement/problem.en.tex", statement(s));
  add("generators/tolvaric-gen.cpp", onefile_gen);
  // bt makes every file of data/ again from this, and the tests with the package's generator:
  // each entry gives what this tool wrote, byte for byte.
  std::string group = "input_validator_args:\n";
  for (const std::string& f : valflags) group += "  - " + f + "\n";
  group += "output_validator_args:\n  - --kattis\n";
  add("data/test_group.yaml", group);  // as bt writes it from the key below
  std::string y = "solution: /submissions/accepted/tolvaric.cpp\ntest_group.yaml:\n";
  for (size_t i = 0, j; (j = group.find('\n', i)) != std::string::npos; i = j + 1) y += "  " + group.substr(i, j - i + 1);
  y += "data:\n  sample:\n    data:\n";
  for (const file& f : sampleins) y += "      " + f.path + ":\n        in: " + quoted(f.text) + "\n";
  y += "  secret:\n    data:\n";
  std::string domainargs = joinwords(s.flags, " ");
  for (const file& f : secret)
    y += "      " + f.path + ":\n        generate: tolvaric-gen.cpp --case " + f.path + " --seed " + s.seedtext +
         (domainargs.empty() ? "" : " " + domainargs) + "\n";
  auto invalid = invalidinputs(d);
  if (!invalid.empty()) y += "  invalid_input:\n    data:\n";
  for (const auto& [name, text] : invalid) {
    y += "      " + name + ":\n        in: " + quoted(text) + "\n";
    add("data/invalid_input/" + name + ".in", text);
  }
  // Answers that the checker must refuse, byte for byte, as a contestant's output too.
  if (!sampleins.empty()) {
    const file& f = sampleins[0];
    std::string v = firstans.substr(0, firstans.size() - 1);
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"leading-zero", "0" + v + "\n"}, {"plus-sign", "+" + v + "\n"}, {"text", "seven\n"},
        {"two-numbers", v + " " + v + "\n"}, {"empty", ""}, {"leading-blank", " " + v + "\n"},
        {"trailing-blank", v + " \n"}, {"crlf", v + "\r\n"}, {"blank-line-after", v + "\n\n"}};
    y += "  invalid_answer:\n    data:\n";
    for (const auto& [name, text] : bad) {
      y += "      " + name + ":\n        in: " + quoted(f.text) + "\n        ans: " + quoted(text) + "\n";
      add("data/invalid_answer/" + name + ".in", f.text);
      add("data/invalid_answer/" + name + ".ans", text);
    }
  }
  add("generators/generators.yaml", y);
  return true;
}

// Writes the whole of text to path; false with errno set.
bool writefile(const std::string& path, const std::string& text) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  int e = errno;
  if (std::fclose(f) != 0 || !ok) {
    if (ok) e = errno;
    errno = e ? e : EIO;
    return false;
  }
  return true;
}

// Makes every folder of path below root.
bool folders(const std::string& root, const std::string& path) {
  for (size_t i = path.find('/'); i != std::string::npos; i = path.find('/', i + 1)) {
    std::string dir = root + "/" + path.substr(0, i);
    if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// Removes the folders of path below root, from the deepest up, where they are empty.
void prune(const std::string& root, std::string path) {
  for (size_t i; (i = path.rfind('/')) != std::string::npos;) {
    path.resize(i);
    if (rmdir((root + "/" + path).c_str()) != 0) return;
  }
}

bool readfile(const std::string& path, std::string* text) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  char buf[1 << 14];
  size_t m;
  while ((m = std::fread(buf, 1, sizeof buf, f)) > 0) text->append(buf, m);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

int fail(const std::string& what, const std::string& why) {
  std::fprintf(stderr, "%s: %s: %s\n", c.tool, what.c_str(), why.c_str());
  return 2;
}

// Writes the package: in a fresh folder beside DIR, which then takes DIR's place; or, with
// --force over an earlier package, file by file in place, problem.yaml last, so that a package
// cut short by a failure has no problem.yaml to claim to be one.
int write(const settings& s, const package& p) {
  const std::string& dir = s.dir;
  struct stat st;
  bool exists = stat(dir.c_str(), &st) == 0;
  if (exists && !S_ISDIR(st.st_mode)) return fail(dir, "is not a folder");
  bool empty = true;
  if (exists) {
    DIR* dp = opendir(dir.c_str());
    if (!dp) return fail(dir, std::strerror(errno));
    while (dirent* e = readdir(dp)) empty &= !std::strcmp(e->d_name, ".") || !std::strcmp(e->d_name, "..");
    closedir(dp);
  }
  std::string list;
  for (const file& f : p.files) list += f.path + "\n";
  if (!exists || empty) {
    std::string parent = dir.find('/') == std::string::npos ? "." : dir.substr(0, dir.rfind('/'));
    if (parent.empty()) parent = "/";
    std::string tmp = parent + "/." + s.name + ".XXXXXX";
    std::vector<char> t(tmp.begin(), tmp.end());
    t.push_back(0);
    if (!mkdtemp(t.data())) return fail(parent, std::strerror(errno));
    tmp = t.data();
    mode_t mask = umask(0);
    umask(mask);
    chmod(tmp.c_str(), 0777 & ~mask);  // mkdtemp's folder is the owner's alone
    std::error_code gone;               // what is left of it is removed as far as it can be
    for (const file& f : p.files)
      if (!folders(tmp, f.path) || !writefile(tmp + "/" + f.path, f.text)) {
        int e = errno;
        std::filesystem::remove_all(tmp, gone);
        return fail(dir + "/" + f.path, std::strerror(e));
      }
    if (!writefile(tmp + "/" + manifest, list) || (exists && rmdir(dir.c_str()) != 0) || rename(tmp.c_str(), dir.c_str()) != 0) {
      int e = errno;
      std::filesystem::remove_all(tmp, gone);
      return fail(dir, std::strerror(e));
    }
    return 0;
  }
  if (!s.force) return fail(dir, "exists and is not empty (--force replaces a package that tolvaric-package wrote)");
  std::string old;
  if (!readfile(dir + "/" + manifest, &old))
    return fail(dir, std::string("holds no package of tolvaric-package's: ") + manifest + " is missing");
  std::set<std::string> before;
  for (size_t i = 0, j; (j = old.find('\n', i)) != std::string::npos; i = j + 1) before.insert(old.substr(i, j - i));
  for (const std::string& b : before)
    if (b.empty() || b[0] == '/' || b.find("..") != std::string::npos)
      return fail(dir + "/" + manifest, "names a path outside the package: " + b);
  // Nothing that the tool did not write is written over.
  for (const file& f : p.files)
    if (!before.count(f.path) && access((dir + "/" + f.path).c_str(), F_OK) == 0)
      return fail(dir + "/" + f.path, "was not written by tolvaric-package: move it away first");
  if (unlink((dir + "/" + manifest).c_str()) != 0) return fail(dir + "/" + manifest, std::strerror(errno));
  unlink((dir + "/problem.yaml").c_str());
  for (const std::string& b : before) {
    unlink((dir + "/" + b).c_str());
    prune(dir, b);
  }
  const file* yaml = nullptr;
  for (const file& f : p.files) {
    if (f.path == "problem.yaml") {
      yaml = &f;
      continue;
    }
    if (!folders(dir, f.path) || !writefile(dir + "/" + f.path, f.text)) return fail(dir + "/" + f.path, std::strerror(errno));
  }
  if (!writefile(dir + "/" + manifest, list)) return fail(dir + "/" + manifest, std::strerror(errno));
  if (yaml && !writefile(dir + "/problem.yaml", yaml->text)) return fail(dir + "/problem.yaml", std::strerror(errno));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  enum { formatkey = 0x100, seedkey, forcekey };
  static const option own[] = {{"format", required_argument, nullptr, formatkey},
                               {"seed", required_argument, nullptr, seedkey},
                               {"force", no_argument, nullptr, forcekey},
                               {nullptr, 0, nullptr, 0}};
  std::vector<option> longs = joined({domainopts, own});
  settings s;
  domainargs args;
  for (int k, status; (k = nextopt(c, argc, argv, "", longs.data(), true, &status)) != optend;) {
    std::string why;
    if (k == optstop) return status;
    if (k == formatkey) {
      if (std::strcmp(optarg, "legacy") != 0 && std::strcmp(optarg, "2025-09") != 0)
        return wrongcall(c, std::string("--format: '") + optarg + "' is neither legacy nor 2025-09");
      s.legacy = std::strcmp(optarg, "legacy") == 0;
    } else if (k == seedkey) {
      s.seedtext = optarg;
      s.seed = seedof(optarg);
    } else if (k == forcekey) {
      s.force = true;
    } else if (args.take(k, optarg, &why)) {
      if (!why.empty()) return wrongcall(c, why);
      const option* o = &domainopts[0];
      while (o->val != k) o++;
      s.flags.push_back(std::string("--") + o->name);
      if (o->has_arg) s.flags.push_back(optarg);
    }
  }
  if (argc - optind != 1) return wrongcall(c, argc == optind ? "needs DIR" : "takes one DIR");
  std::string why;
  if (!args.done(&s.d, &why)) return wrongcall(c, why);
  // Both words go into the generator's command, which splits at white space.
  if (s.seedtext.empty() || s.seedtext.find_first_of(" \t\n\r\"'\\#{}:") != std::string::npos)
    return wrongcall(c, "--seed: a seed of the package is one word of letters, digits and signs");
  s.dir = argv[optind];
  while (s.dir.size() > 1 && s.dir.back() == '/') s.dir.pop_back();
  s.name = s.dir.substr(s.dir.rfind('/') + 1);
  bool shortname = !s.name.empty();
  for (char ch : s.name) shortname &= (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9');
  if (!shortname) return wrongcall(c, "DIR's name '" + s.name + "' is not a short name: lowercase letters and digits");

  package p;
  if (!build(s, &p, &why)) return fail(s.dir, why);
  if (int st = write(s, p)) return st;
  std::printf("%s: %s package %s: %d samples, %d tests, %zu planted wrong solutions\n", c.tool,
              s.legacy ? "legacy" : "2025-09", s.dir.c_str(), p.samples, p.tests, p.plantedlines.size());
  for (const std::string& l : p.plantedlines) std::printf("  planted %s\n", l.c_str());
  for (const std::string& l : p.notes) std::printf("  %s\n", l.c_str());
  std::vector<std::string> miss = missed(p.r, s.d);
  std::printf("  not reached: %s\n", miss.empty() ? "nothing" : joinwords(miss, ", ").c_str());
  if (std::fflush(stdout) != 0) return fail("standard output", std::strerror(errno));
  return 0;
}
