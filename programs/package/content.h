// What the package holds, whatever its format: the samples, each group's tests with their
// answers, the plants that those tests are shown to catch, and what the domain leaves out.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "placement.h"
#include "points.h"
#include "reach.h"
#include "settings.h"
#include "testset.h"
#include "tree.h"

struct test {
  std::string name, text;
  testjob job;
  int count = 0;
  enum { sample, cased, drawn, hand } kind = cased;
  std::string command;  // the generator's words, for drawn and cased tests
};

// The secret tests of one domain: the package's whole one, or a subtask's.
struct group {
  std::string folder;  // below data/secret: none without subtasks, else subtaskK
  const subtask* st = nullptr;
  domain d;
  std::vector<std::string> flags;  // the domain's options, as the validator takes them
  std::vector<test> tests;
  // The tests of other groups that it holds too, as links to their one copy: every test of a
  // group whose domain lies within its own, and each setter's test that its domain holds.
  std::vector<std::pair<const group*, const test*>> also;
};

struct planting {
  const plant* pl;
  std::string by;       // the tests that catch it
  bool partial = false;  // passes some subtasks and loses the rest
  long long score = 0;  // where partial: the points of those it passes
  std::vector<int> kept;  // their numbers, from 1
};

struct content {
  std::vector<test> samples;
  std::vector<group> groups;
  std::vector<planting> planted;
  std::vector<std::string> notes;  // what the domain leaves out
  std::set<std::string> texts;     // every test's text, that no two be the same
  std::vector<std::pair<std::string, std::string>> invalid;  // files that the validator must refuse, by name
  reach r;
  bool placed = false;  // the first sample's best rectangle, for its figure
  placement first;
  testjob firstjob;
};

// What reading, answering and placing a job takes, about 5.5 MB, owned by the caller: each call
// that reads a job into it is done with it when it returns.
struct scratch {
  points job;
  workspace ws;
  tree t;
};

// The package's content for s: its samples, tests and plants. False with *why where the domain
// holds none of the tests, or memory runs out.
bool gather(const settings& s, scratch& w, content* p, std::string* why);

// The name under which a group holds another's test t: the other's folder, then t's name.
std::string linkname(const group& from, const test& t);

// "subtask 1", "subtasks 1 and 2", "subtasks 1, 2 and 4".
std::string subtasklist(const std::vector<int>& k);
