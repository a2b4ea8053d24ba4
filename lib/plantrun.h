// A plant's solution run in this process on a job's text, with its fault switched on, so that
// a plant is judged by the answers that its file gives, never by a stand-in for its fault.
#pragma once
#include <string>

// Runs the plant whose macro is fault on text: true with *count its answer, or *crashed where
// it ends in an exception or a failed status; false where no plant of that macro is built in.
bool runplant(const char* fault, const std::string& text, long long* count, bool* crashed);
