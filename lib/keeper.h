// One run of a command under a keeper: a process of its own that is the child subreaper of
// everything the command starts, so that no process of the run outlives it, however it
// detaches (setsid, a double fork). The run has a PID namespace of its own where the system
// allows one (as root, or in a user namespace), so that it can neither see nor signal its
// keeper; elsewhere a signal from the run to the keeper is told apart from the tool's, and a
// keeper that stops answering is killed. The keeper enforces the time limit, and on SIGTERM,
// SIGINT or SIGHUP from the tool ends the run early. POSIX (Linux) only.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <atomic>
#include <string>
#include <vector>

struct runplan {
  std::string path;               // the command, an absolute path
  std::vector<std::string> argv;
  std::string in, out;            // standard input and output: files, or /dev/null
  std::string dir;                // the folder it runs in; empty: this one
  double limit = 2;               // seconds
  long long outmax = 256 << 20;   // bytes it may write to a file
  bool apart = true;              // a PID namespace of its own, where the system allows one
};

enum { finished, overtime, halted, nostart, lost, signalled, stuck, killed };

struct runend {
  // finished with status set, overtime, halted, nostart with err set, lost (the keeper ended
  // without a word), signalled (the run sent signal err to its keeper), stuck (the keeper
  // stopped answering and was killed), killed (the keeper was killed, by no one of the tool's)
  int how = lost;
  int status = 0;  // as waitpid gives it
  int err = 0;
  bool apart = false;  // whether the run had a PID namespace of its own
};

// Makes this process the child subreaper of what a killed keeper leaves, so that runkept can
// end it: call once, before any run.
void keepersreaper();

// Runs p to its end. *keeper holds the keeper's pid while the run goes on, 0 before and after,
// so that another thread can end the run early by SIGTERM to it: what the run started is then
// killed and runkept returns halted. It does so itself when halt is set, before or during.
runend runkept(const runplan& p, std::atomic<pid_t>* keeper, const std::atomic<int>& halt);
