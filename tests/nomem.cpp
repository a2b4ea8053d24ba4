// The core's scratch rooms with no memory to give, linked in place of src/rooms.cpp: a tool's
// own solve then fails on every job with points, as where memory runs out.
#include "rooms.h"

rooms::~rooms() {}

int* roomfor(rooms&, int, size_t) { return nullptr; }

void drop(rooms&, int) {}
