// The solution slides of a 2025-09 package, solution/solution.en.tex, as bt's beamer frames
// read them (bt solutions, bt zip): the method, and the fault of each planted wrong solution
// with the tests that catch it.
#pragma once

#include <string>

#include "content.h"
#include "settings.h"

std::string solution(const settings& s, const content& p);
