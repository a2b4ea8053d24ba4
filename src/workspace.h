// The core's scratch: all that a job's search writes beside the job's points, owned by the
// caller and passed by reference beside them, as the points are. One workspace serves one job
// at a time; threads that solve at once take one each. About 1.4 MB, with the rooms it holds
// on the heap: a static or heap object, not one on a stack.
#pragma once

#include "rooms.h"
#include "wide.h"

struct workspace {
  rooms room;                   // the sort's keys, the bands' lists and the cells' grid
  widetree wide;                // the sweep's tree
  int digits[3][1 << 11];       // prepare's radix counts, one row a pass
  int half[1 << 11];            // and the first half's places
};
