/*
 * Finds a plant by its macro in a table ended by a null fault, then feeds it the text and takes
 * its answer through memory streams.
 */
#include "plantrun.h"

#include <stdio.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "plantruns.h"

bool runplant(const char* fault, const std::string& text, long long* count, bool* crashed) {
  const plantentry* e = plantruns;
  while (e->fault && std::strcmp(e->fault, fault) != 0) e++;
  if (!e->fault) return false;
  *crashed = false, *count = -1;
  FILE* in = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
  char* buf = nullptr;
  size_t len = 0;
  FILE* out = open_memstream(&buf, &len);
  if (!in || !out) {
    if (in) fclose(in);
    if (out) fclose(out);
    std::free(buf);
    throw std::bad_alloc();
  }
  int status = 1;
  try {
    status = e->run(in, out);
  } catch (const std::exception&) {
    status = -1;
  }
  fclose(in);
  // Closing flushes the stream and settles buf, so it has to come before buf is read; freeing buf
  // is left to this function.
  fclose(out);
  char* end = nullptr;
  if (status == 0 && buf) *count = std::strtoll(buf, &end, 10);
  *crashed = status != 0 || !end || end == buf;
  std::free(buf);
  return true;
}
