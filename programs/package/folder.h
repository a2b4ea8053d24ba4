// The package's folder: what an earlier package in DIR holds and may be replaced by --force,
// the setter's tests and entries carried over, and the write that puts the new package in
// DIR's place whole or not at all. Each call that fails says what failed in *err, and main
// says it.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "settings.h"

// The manifest in DIR: what the tool wrote, with a hash of each, its setter's tests and the
// options that made it.
extern const char manifest[];

// What failed: a path or a thing, and why.
struct failure {
  std::string what, why;
};

// An earlier package in DIR, as --force finds it.
struct old {
  std::map<std::string, std::string> wrote;  // the tool's files, by path, with their hashes ("" unknown)
  std::set<std::string> tests;               // the names of the setter's tests
  std::vector<std::string> own, folders;     // the setter's files and folders, not the tool's
  std::map<std::string, std::string> links;  // the setter's links, by path, with their targets
  std::set<std::string> unplanted;           // the plants that the setter deleted, now or before
};

// What the manifest says, each line checked: the tool's files with their hashes, its links,
// the setter's tests, and the options that made the package.
struct listing {
  std::map<std::string, std::string> wrote;
  std::set<std::string> links, tests, unplanted;
  std::vector<std::string> options;
  bool anyoption = false;  // a manifest from before options were recorded has none
};

// The options that the package in dir recorded, as words; *any false where it holds no manifest
// that says them (none there, or one from before they were recorded). False where the manifest
// is not a plain file, or holds a line that the tool does not write, with the line in *err.
bool recorded(const std::string& dir, std::vector<std::string>* words, bool* any, failure* err);

// What stands in s.dir: nothing or an empty folder (*replace false), or a package that --force
// may replace, read into *before and locked against a second --force until the process ends.
bool claim(const settings& s, old* before, bool* replace, failure* err);

// What became of the setter's tests of the earlier package, for the report.
struct setters {
  std::vector<std::string> dropped;  // their files gone from data/: taken out
  std::set<std::string> edited;      // their files edited since: answered again
};

// The setter's tests into s->hand: those of the earlier package, then those given by name and
// path, which replace any of the same name. Only plain files are read.
bool handtests(settings* s, const old& before, const std::vector<std::pair<std::string, std::string>>& given,
               setters* news, failure* err);

// Whether files can be written over the earlier package: nothing that the tool did not write is
// written over, and nothing is written through a link.
bool fits(const settings& s, const old& before, const std::vector<file>& files, failure* err);

// Writes files as the package in s.dir, with the setter's files and edits of before, with the
// signals that stop the tool held back. kept gets a line of the report for each edit kept or
// set aside, and for each of the setter's generators.yaml entries carried. An edit of a test's
// job or answer never stays in its place, for the tool made both.
bool write(const settings& s, const std::vector<file>& files, const old& before, bool replace, std::vector<std::string>* kept,
           failure* err);
