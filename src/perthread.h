// The core's static state, kept where its speed needs fixed addresses: one for the process, or,
// built with TOLVARIC_PER_THREAD, one for each thread, for a tool that solves in several
// threads at once.
#pragma once

#ifdef TOLVARIC_PER_THREAD
#define perthread thread_local
#else
#define perthread
#endif
