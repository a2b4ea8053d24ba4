// Shrinking a job while a failure holds on it, over a predicate, so that no process need run:
// points deleted by halves down to one at a time, each side lowered, the whole job moved to the
// domain's value nearest 0 and each coordinate brought nearer it, in rounds until a round
// changes nothing or the caller stops it. Only candidates that are valid jobs of the domain are
// tried, so that the job kept is one of it too. The job kept is then 1-minimal in the domain:
// no single point can go, nor either side be one less.
#pragma once

#include <functional>
#include <string>

#include "domain.h"
#include "testset.h"

// Whether a candidate keeps the failure.
using keeps = std::function<bool(const testjob& cand)>;
// Why the shrinking must end now, or "" while it may go on: a budget spent, a signal.
using stops = std::function<std::string()>;

// How the shrinking went: the candidates it tried, and why it ended short of a 1-minimal job.
struct shrunk {
  long long used = 0;
  bool minimal = false;
  std::string cut;  // "" when minimal: "its budget of 500 runs ran out", ...
};

// Shrinks j, a job of d, while holds(candidate); no candidate is built once spent() gives a
// reason.
shrunk shrink(testjob& j, const keeps& holds, const stops& spent, const domain& d = solvers());
