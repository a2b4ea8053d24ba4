// The package's folder on disk: the manifest read and checked, the setter's files and edits
// kept, and the new package written beside DIR and swapped into its place.
#include "folder.h"

#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "testset.h"

const char manifest[] = ".tolvaric-package";

namespace {

namespace fs = std::filesystem;

const char edited[] = ".tolvaric-package-edited";  // the setter's edits of files the tool rewrote
const char nolink[] = "is a link: --force goes through no link; remove it first";

bool no(failure* err, const std::string& what, const std::string& why) {
  *err = {what, why};
  return false;
}

// FNV-1a, to tell a file that the setter edited from the one the tool wrote.
std::string hashof(const std::string& text) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char ch : text) h = (h ^ ch) * 0x100000001b3ULL;
  char b[20];
  std::snprintf(b, sizeof b, "%016llx", (unsigned long long)h);
  return b;
}

// Writes the whole of text to path, never through a link; false with errno set.
bool writefile(const std::string& path, const std::string& text, mode_t mode = 0666) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return false;
  size_t done = 0;
  while (done < text.size()) {
    ssize_t m = ::write(fd, text.data() + done, text.size() - done);
    if (m < 0 && errno == EINTR) continue;
    if (m <= 0) {
      int e = m < 0 ? errno : ENOSPC;
      close(fd);
      return errno = e, false;
    }
    done += (size_t)m;
  }
  return close(fd) == 0;
}

// A plain file's bytes, never through a link.
bool readfile(const std::string& path, std::string* text) {
  // O_NONBLOCK, so that a FIFO in the file's place is refused rather than waited on.
  int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return errno = EINVAL, false;
  }
  char buf[1 << 14];
  ssize_t m;
  while ((m = read(fd, buf, sizeof buf)) != 0) {
    if (m < 0 && errno == EINTR) continue;
    if (m < 0) {
      int e = errno;
      close(fd);
      return errno = e, false;
    }
    text->append(buf, (size_t)m);
  }
  return close(fd) == 0;
}

// Makes every folder of path below root.
bool folders(const std::string& root, const std::string& path) {
  for (size_t i = path.find('/'); i != std::string::npos; i = path.find('/', i + 1)) {
    std::string dir = root + "/" + path.substr(0, i);
    if (mkdir(dir.c_str(), 0777) != 0 && errno != EEXIST) return false;
  }
  return true;
}

bool endswith(const std::string& s, const std::string& end) {
  return s.size() > end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// One entry of a generators.yaml's secret group: its name, its lines, and where they start.
struct entry {
  std::string name, text;
  size_t at;
};

// The entries of a generators.yaml's secret group, as this tool writes it ("  secret:",
// "    data:", then a name at six spaces, its lines deeper), each with its lines; *end gets the
// offset where the group ends, or npos where it has none.
std::vector<entry> secretentries(const std::string& y, size_t* end) {
  std::vector<entry> e;
  const std::string head = "\n  secret:\n    data:\n";
  size_t at = y.find(head);
  *end = std::string::npos;
  if (at == std::string::npos) return e;
  for (at += head.size(); at < y.size();) {
    size_t eol = y.find('\n', at);
    eol = eol == std::string::npos ? y.size() : eol + 1;
    std::string line = y.substr(at, eol - at);
    size_t indent = line.find_first_not_of(' ');
    if (indent != std::string::npos && line[indent] != '\n' && indent < 6) break;  // the next group
    if (indent == 6 && line.find(':') != std::string::npos) e.push_back({line.substr(6, line.find(':') - 6), "", at});
    if (!e.empty()) e.back().text += line;
    at = eol;
  }
  *end = at;
  return e;
}

// y with the text of each of its entries named in to replaced by to's, or taken out where to
// gives "".
std::string swapped(const std::string& y, const std::map<std::string, std::string>& to) {
  size_t end;
  std::vector<entry> e = secretentries(y, &end);
  std::string out = y;
  for (auto it = e.rbegin(); it != e.rend(); ++it)
    if (auto t = to.find(it->name); t != to.end()) out.replace(it->at, it->text.size(), t->second);
  return out;
}

// The new generators.yaml, from the tool's fresh one (now, whose earlier text had the hash
// recorded, "" unknown) and the setter's file (was), so that bt generate keeps what the setter
// made: the setter's own entries, those of no test of the tool's, carried to the end of the
// group; and while the tool's text is as before, each edit of the tool's entries in its place.
// lines gets what was carried; *whole is false where the setter's file holds a change that the
// new one does not.
std::string merged(const std::string& was, const std::string& now, const std::string& recorded,
                   const std::set<std::string>& tools, std::vector<std::string>* lines, bool* whole) {
  size_t end, wasend;
  std::vector<entry> fresh = secretentries(now, &end), old = secretentries(was, &wasend);
  *whole = was == now;
  if (end == std::string::npos || wasend == std::string::npos) return now;  // no longer read as the tool's
  std::map<std::string, std::string> tool, dropped;
  for (const entry& e : fresh) tool[e.name] = e.text;
  std::string add;
  for (const entry& e : old)
    if (!tools.count(e.name) && !tool.count(e.name))
      add += e.text, dropped[e.name] = "", lines->push_back("carried your generators.yaml entry " + e.name);
  std::string mine = swapped(was, dropped), out = now;
  bool edited = recorded.empty() ? mine != now : hashof(mine) != recorded;
  *whole = !edited;
  if (edited && recorded == hashof(now)) {
    std::map<std::string, std::string> edits, back;
    for (const entry& e : secretentries(mine, &wasend))
      if (tool.count(e.name) && tool[e.name] != e.text) edits[e.name] = e.text, back[e.name] = tool[e.name];
    *whole = swapped(mine, back) == now;  // nothing changed but the entries
    out = swapped(now, edits);
    for (const auto& [name, text] : edits) lines->push_back("kept your edit of the tool's generators.yaml entry " + name + " in place");
  }
  secretentries(out, &end);
  return out.substr(0, end) + add + out.substr(end);
}

// Whether writing path would go through link: path is the link, or lies below it.
bool through(const std::string& link, const std::string& path) { return path == link || path.rfind(link + "/", 0) == 0; }

bool safepath(const std::string& p) {
  return !p.empty() && p[0] != '/' && p.find("..") == std::string::npos && p.find("//") == std::string::npos;
}

// A line of the manifest for a message, cut short; the message shows its control characters.
std::string inquotes(const std::string& line) { return "'" + line.substr(0, 60) + (line.size() > 60 ? "...'" : "'"); }

bool hexhash(const std::string& h) { return h.size() == 16 && h.find_first_not_of("0123456789abcdef") == std::string::npos; }

// The manifest of the package in dir, as the tool writes it, into *m; *found false where there
// is none. Only the tool's own lines are taken, each checked before anything they name is read.
bool readmanifest(const std::string& dir, listing* m, bool* found, failure* err) {
  const std::string path = dir + "/" + manifest;
  struct stat st;
  *found = lstat(path.c_str(), &st) == 0;
  if (!*found) return errno == ENOENT || errno == ENOTDIR || no(err, path, std::strerror(errno));
  if (S_ISLNK(st.st_mode)) return no(err, path, nolink);
  if (!S_ISREG(st.st_mode)) return no(err, path, "is not a plain file: remove it first");
  std::string list;
  if (!readfile(path, &list)) return no(err, path, std::strerror(errno));
  int number = 0;
  for (size_t i = 0, j; i < list.size(); i = j + 1) {
    j = std::min(list.find('\n', i), list.size());
    std::string line = list.substr(i, j - i);
    number++;
    if (!line.empty() && line.back() == '\r') line.pop_back();  // an editor's CR LF
    if (line.empty()) continue;
    auto refuse = [&](const std::string& why) { return no(err, path, "line " + std::to_string(number) + ": " + why); };
    for (unsigned char ch : line)  // a title may hold a tab
      if ((ch < ' ' && ch != '\t') || ch == 127) return refuse(inquotes(line) + " holds a control character: the tool writes none");
    size_t sp = line.find(' ');
    std::string kind = sp == std::string::npos ? "" : line.substr(0, sp), rest = line.substr(sp + 1);
    if (kind == "option") {
      std::string w = unescaped(rest);
      if (!w.empty() && !isoption(w))
        return refuse("records " + optname(w) + ", which is no option of this tool: remove its line, "
                      "or make the package anew in an empty folder");
      if (w == "--force" || optname(w) == "--test")
        return refuse("records " + optname(w) + ", which the tool never records: remove its line");
      m->anyoption = true;
      if (!w.empty()) m->options.push_back(w);  // a package made without options records an empty one
    } else if (kind == "unplanted") {
      bool known = false;
      for (const plant& pl : plants) known |= rest == pl.name;
      if (!known) return refuse("names no planted solution: " + inquotes(rest));
      m->unplanted.insert(rest);
    } else if (kind == "test") {
      std::string name;
      if (!testname(rest, &name) || name != rest) return refuse("names no test of the setter's: " + inquotes(rest));
      m->tests.insert(rest);
    } else if (kind == "link" || hexhash(kind) || sp == std::string::npos) {  // no hash: an old manifest's line
      if (sp == std::string::npos) rest = line;
      if (!safepath(rest)) return refuse("names a path outside the package: " + inquotes(rest));
      if (kind == "link")
        m->links.insert(rest);
      else
        m->wrote[rest] = kind;
    } else {
      return refuse(inquotes(line) + " is no line that tolvaric-package writes");
    }
  }
  return true;
}

// Reads DIR as an earlier package: refused where anything in it is a link or not a plain file
// or folder, or where it holds no manifest.
bool examine(const std::string& dir, old* o, failure* err) {
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    fs::file_status st = it->symlink_status(ec);
    if (ec) break;
    std::string rel = it->path().lexically_relative(dir).generic_string();
    if (fs::is_symlink(st)) {
      o->links[rel] = fs::read_symlink(it->path(), ec).string();  // kept as a link, never followed
      if (ec) break;
    } else if (fs::is_directory(st)) {
      o->folders.push_back(rel);
    } else if (!fs::is_regular_file(st)) {
      return no(err, dir + "/" + rel, "is not a plain file: remove it first");
    } else if (rel != manifest) {
      o->own.push_back(rel);
    }
  }
  if (ec) return no(err, dir, ec.message());
  listing m;
  bool found;
  if (!readmanifest(dir, &m, &found, err)) return false;
  if (!found) return no(err, dir, std::string("holds no package of tolvaric-package's: ") + manifest + " is missing");
  for (const std::string& link : m.links) o->links.erase(link);  // the tool's own, made anew
  o->tests = m.tests, o->wrote = m.wrote, o->unplanted = m.unplanted;
  // A plant of the tool's whose file the setter deleted stays out, as its manifest line says.
  std::set<std::string> present(o->own.begin(), o->own.end());
  for (const auto& [path, hash] : o->wrote) {
    if (path.rfind("submissions/", 0) != 0 || !endswith(path, ".cpp") || present.count(path)) continue;
    std::string name = fs::path(path).stem().string();
    for (const plant& pl : plants)
      if (name == pl.name) o->unplanted.insert(name);
  }
  std::vector<std::string> own;
  for (const std::string& f : o->own)
    if (!o->wrote.count(f)) own.push_back(f);
  o->own = own;
  return true;
}

const std::string generators = "generators/generators.yaml";

// Whether the tool derives path from the tests it solves, so that no edit of it may stand in
// its place: a test's job or answer, which the seed and the solver make.
bool derived(const std::string& path) { return path.rfind("data/", 0) == 0 && (endswith(path, ".in") || endswith(path, ".ans")); }

// Why the setter's edit of path was set aside, where that is not plain.
std::string setaside(const std::string& path) {
  if (path == generators) return "; its own entries are carried, and its edits of the tool's while those stand as before";
  if (!derived(path)) return "";
  return endswith(path, ".ans") ? "; a test's answer is the solver's count, written again"
                                : "; the tool's test is made again from the seed: add your own with --test";
}

// The names that the tool's tests have or had, in this package or any: every other entry of
// generators.yaml is the setter's.
std::set<std::string> toolnames(const settings& s, const old& before) {
  std::set<std::string> tools(before.tests.begin(), before.tests.end());
  for (int k = 0; k < ncases; k++) tools.insert(cases[k].name);
  for (int k = 0; k < nrandoms; k++) tools.insert(randoms[k].name);
  for (const file& f : s.hand) tools.insert(f.path);
  return tools;
}

// A name under edited/ for path that no earlier kept copy has, as GNU's numbered backups name
// theirs.
std::string keptname(const std::string& tmp, const std::string& path) {
  std::string k = std::string(edited) + "/" + path;
  struct stat st;
  for (int i = 1; lstat((tmp + "/" + k).c_str(), &st) == 0; i++) k = std::string(edited) + "/" + path + ".~" + std::to_string(i) + "~";
  return k;
}

// A fresh folder beside DIR, into *tmp, with the mode that the umask gives a new folder.
bool freshfolder(const settings& s, std::string* tmp, failure* err) {
  const std::string& dir = s.dir;
  std::string parent = dir.find('/') == std::string::npos ? "." : dir.substr(0, dir.rfind('/'));
  if (parent.empty()) parent = "/";
  std::string name = parent + "/." + s.name + ".XXXXXX";
  std::vector<char> t(name.begin(), name.end());
  t.push_back(0);
  if (!mkdtemp(t.data())) return no(err, parent, std::strerror(errno));
  *tmp = t.data();
  mode_t mask = umask(0);
  umask(mask);
  chmod(tmp->c_str(), 0777 & ~mask);  // mkdtemp's folder is the owner's alone
  return true;
}

// What the new package's files hold: the tool's text, or the setter's edit where it stays; and
// the manifest that lists them.
struct plan {
  std::map<std::string, const std::string*> made;  // the text that each path gets
  std::map<std::string, std::string> stays;        // the setter's edits of files the tool left as they were
  std::string list;                                // the manifest
  bool wholeyaml = true;                           // the setter's generators.yaml, all of it carried
};

plan planned(const settings& s, const std::vector<file>& files, const old& before, bool replace, std::vector<std::string>* kept) {
  const std::string& dir = s.dir;
  plan pl;
  for (const file& f : files) {
    if (f.link) {
      pl.list += "link " + f.path + "\n";
      continue;
    }
    std::string h = hashof(f.text), text;
    auto it = before.wrote.find(f.path);
    if (f.path == generators && replace && readfile(dir + "/" + f.path, &text)) {
      pl.made[f.path] = &(pl.stays[f.path] = merged(text, f.text, it == before.wrote.end() ? "" : it->second,
                                                    toolnames(s, before), kept, &pl.wholeyaml));
    } else if (it != before.wrote.end() && it->second == h && !derived(f.path) && readfile(dir + "/" + f.path, &text) &&
               text != f.text) {
      // Where the tool's file is what it wrote before, the setter's edit of it stays in its place.
      pl.made[f.path] = &(pl.stays[f.path] = text);
      kept->push_back("edited since: " + f.path + " (yours kept in place: the tool's file is as before)");
    } else {
      pl.made[f.path] = &f.text;
    }
    pl.list += h + " " + f.path + "\n";  // the tool's own text, so that an edit stays known as one
  }
  for (const file& f : s.hand) pl.list += "test " + f.path + "\n";
  for (const std::string& name : s.unplanted) pl.list += "unplanted " + name + "\n";
  for (const std::string& w : s.choices) pl.list += "option " + escaped(w) + "\n";
  return pl;
}

// Writes the plan into tmp, then the setter's own folders, files and links as they stand, and
// the setter's edits of the tool's files that the new package would lose, under edited/; kept
// names the latter. False, with the path at fault in *at and the error in *e, where a write
// fails.
bool wrote(const settings& s, const std::vector<file>& files, const old& before, const plan& pl, const std::string& tmp,
           std::vector<std::string>* kept, std::string* at, int* e) {
  const std::string& dir = s.dir;
  auto fault = [&](const std::string& path) { return *e = errno, *at = path, false; };
  for (const auto& [path, text] : pl.made)
    if (!folders(tmp, path) || !writefile(tmp + "/" + path, *text)) return fault(dir + "/" + path);
  for (const file& f : files)
    if (f.link && (!folders(tmp, f.path) || symlink(f.text.c_str(), (tmp + "/" + f.path).c_str()) != 0))
      return fault(dir + "/" + f.path);
  for (const std::string& f : before.folders)
    if (!folders(tmp, f + "/x")) return fault(dir + "/" + f);
  for (const std::string& f : before.own) {
    std::string text;
    struct stat st;
    if (!readfile(dir + "/" + f, &text) || lstat((dir + "/" + f).c_str(), &st) != 0) return fault(dir + "/" + f);
    if (!folders(tmp, f) || !writefile(tmp + "/" + f, text, st.st_mode & 07777)) return fault(dir + "/" + f);
  }
  // The setter's links (bt leaves its statement's PDF as one), never followed.
  for (const auto& [path, target] : before.links)
    if (!folders(tmp, path) || symlink(target.c_str(), (tmp + "/" + path).c_str()) != 0) return fault(dir + "/" + path);
  for (const auto& [path, hash] : before.wrote) {
    std::string text;
    if (!readfile(dir + "/" + path, &text)) continue;  // removed by the setter
    auto it = pl.made.find(path);
    bool same = it != pl.made.end() && *it->second == text;
    if (path == generators && it != pl.made.end() ? pl.wholeyaml : same || (hash.empty() ? false : hashof(text) == hash)) continue;
    if (hash.empty() && it == pl.made.end()) continue;  // an old manifest's file that the tool no longer writes
    std::string k = keptname(tmp, path);
    if (!folders(tmp, k) || !writefile(tmp + "/" + k, text)) return fault(dir + "/" + path);
    kept->push_back("edited since: " + path + " (yours kept as " + k + setaside(path) + ")");
  }
  if (!writefile(tmp + "/" + manifest, pl.list)) return fault(dir + "/" + manifest);
  return true;
}

// Puts the written package tmp in DIR's place: renamed where DIR was empty; else in one swap
// where the system has it, or two renames with the old package moved back on failure. The
// earlier package, moved aside, goes; where it cannot, the run says where it was left.
bool swapin(const std::string& dir, const std::string& tmp, bool replace, failure* err) {
  std::error_code gone;
  auto undo = [&](const std::string& what, int e) {
    fs::remove_all(tmp, gone);
    return no(err, what, std::strerror(e));
  };
  if (!replace) {
    struct stat st;
    bool exists = lstat(dir.c_str(), &st) == 0;  // an empty folder, which rename() takes the place of
    if (exists && rmdir(dir.c_str()) != 0) return undo(dir, errno);
    if (rename(tmp.c_str(), dir.c_str()) != 0) return undo(dir, errno);
    return true;
  }
  auto gonewith = [&](const std::string& old) {
    fs::remove_all(old, gone);
    return gone ? no(err, old, "the earlier package is left here: " + gone.message()) : true;
  };
#ifdef RENAME_EXCHANGE
  if (renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, dir.c_str(), RENAME_EXCHANGE) == 0) return gonewith(tmp);
  if (errno != EINVAL && errno != ENOSYS) return undo(dir, errno);
#endif
  std::string aside = tmp + ".old";
  if (rename(dir.c_str(), aside.c_str()) != 0) return undo(dir, errno);
  if (rename(tmp.c_str(), dir.c_str()) != 0) {
    int e = errno;
    rename(aside.c_str(), dir.c_str());
    return undo(dir, e);
  }
  return gonewith(aside);
}

// Writes the package into a fresh folder beside DIR, then puts it in DIR's place: an earlier
// package there changes only at that last step, so a write cut short by a full disk or a signal
// leaves it as it was. The setter's own files come along, and the setter's edits of the tool's
// files are kept under edited/; kept names the latter.
bool put(const settings& s, const std::vector<file>& files, const old& before, bool replace, std::vector<std::string>* kept,
         failure* err) {
  std::string tmp, at;
  if (!freshfolder(s, &tmp, err)) return false;
  std::error_code gone;  // what is left of it is removed as far as it can be
  plan pl = planned(s, files, before, replace, kept);
  int e = 0;
  if (!wrote(s, files, before, pl, tmp, kept, &at, &e)) {
    fs::remove_all(tmp, gone);
    return no(err, at, std::strerror(e));
  }
  // A signal held back while writing ends the run here, before DIR changes.
  sigset_t pending;
  sigpending(&pending);
  if (sigismember(&pending, SIGINT) || sigismember(&pending, SIGTERM) || sigismember(&pending, SIGHUP)) {
    fs::remove_all(tmp, gone);
    return no(err, s.dir, "interrupted: nothing written");
  }
  return swapin(s.dir, tmp, replace, err);
}

}  // namespace

bool recorded(const std::string& dir, std::vector<std::string>* words, bool* any, failure* err) {
  struct stat st;
  *any = false;
  if (lstat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return true;
  listing m;
  bool found;
  if (!readmanifest(dir, &m, &found, err)) return false;
  *words = m.options, *any = m.anyoption;
  return true;
}

bool claim(const settings& s, old* before, bool* replace, failure* err) {
  struct stat st;
  bool exists = lstat(s.dir.c_str(), &st) == 0;
  *replace = false;
  if (exists && S_ISLNK(st.st_mode)) return no(err, s.dir, "is a link: give the folder itself");
  if (exists && !S_ISDIR(st.st_mode)) return no(err, s.dir, "is not a folder");
  std::error_code ec;
  bool empty = exists && fs::is_empty(s.dir, ec);
  if (ec) return no(err, s.dir, ec.message());
  if (exists && !empty) {
    if (!s.force) return no(err, s.dir, "exists and is not empty (--force replaces a package that tolvaric-package wrote)");
    // One --force at a time: a second would find the first one's half-made state, and report
    // edits that nobody made. The lock ends with the process.
    int lock = open(s.dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (lock < 0) return no(err, s.dir, std::strerror(errno));
    if (flock(lock, LOCK_EX | LOCK_NB) != 0)
      return no(err, s.dir, errno == EWOULDBLOCK ? "another tolvaric-package is writing this package: run again once it ends"
                                              : std::strerror(errno));
    if (!examine(s.dir, before, err)) return false;
    // Every folder of the earlier package is emptied once the new one stands: one that cannot
    // be (read-only, for a user without root) is refused before anything is written.
    std::vector<std::string> emptied = {s.dir};
    for (const std::string& f : before->folders) emptied.push_back(s.dir + "/" + f);
    for (const std::string& path : emptied)
      if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return no(err, path, std::string("cannot be replaced: ") + std::strerror(errno));
    // A link where the earlier package had a file, or on the way to one, is refused before
    // anything is read; one where the new package writes, once that is known.
    for (const auto& [link, target] : before->links)
      for (const auto& [path, hash] : before->wrote)
        if (through(link, path)) return no(err, s.dir + "/" + link, nolink);
    *replace = true;
  }
  return true;
}

bool handtests(settings* s, const old& before, const std::vector<std::pair<std::string, std::string>>& given,
               setters* news, failure* err) {
  // The setter's tests: those of the earlier package, then those given, which replace any of
  // the same name.
  std::map<std::string, std::string> hand;
  for (const std::string& name : before.tests) {
    std::string text, at = "data/secret/" + name + ".in";
    // In data/secret, or in the subtask's group that it joined.
    bool found = readfile(s->dir + "/" + at, &text);
    for (const std::string& f : before.folders)
      if (!found && f.rfind("data/secret/", 0) == 0) found = readfile(s->dir + "/" + (at = f + "/" + name + ".in"), &text);
    if (!found) {  // removed by the setter: the way to take a test out
      news->dropped.push_back(name);
      continue;
    }
    auto it = before.wrote.find(at);
    if (it != before.wrote.end() && !it->second.empty() && it->second != hashof(text)) news->edited.insert(name);
    hand[name] = text;
  }
  for (const auto& [name, path] : given) {
    std::string text;
    // A FIFO or a device would block or never end: only a plain file, found before it is opened.
    struct stat ts;
    if (stat(path.c_str(), &ts) != 0) return no(err, path, std::strerror(errno));
    if (!S_ISREG(ts.st_mode)) return no(err, path, "is not a plain file");
    if (!readfile(path, &text)) return no(err, path, std::strerror(errno));
    hand[name] = text;
  }
  for (const auto& [name, text] : hand) s->hand.push_back({name, text});
  return true;
}

bool fits(const settings& s, const old& before, const std::vector<file>& files, failure* err) {
  for (const std::string& own : before.own)
    for (const file& f : files)
      if (f.path == own) return no(err, s.dir + "/" + own, "was not written by tolvaric-package: move it away first");
  for (const auto& [link, target] : before.links)
    for (const file& f : files)
      if (through(link, f.path)) return no(err, s.dir + "/" + link, nolink);
  return true;
}

bool write(const settings& s, const std::vector<file>& files, const old& before, bool replace, std::vector<std::string>* kept,
           failure* err) {
  // Held back while the package is written, so that it stands whole or not at all.
  sigset_t block, was;
  sigemptyset(&block);
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&block, sig);
  sigprocmask(SIG_BLOCK, &block, &was);
  bool done = put(s, files, before, replace, kept, err);
  sigprocmask(SIG_SETMASK, &was, nullptr);
  return done;
}
