// The job file and the files written beside it: opening the job file, telling a file that is
// no job from a process that failed to open it, and whether two names lead to one file.
// Nothing here allocates, prints or exits.
#pragma once

// The job file, opened for reading. When it cannot be opened, errno is set and openjob returns
// nojobfile where that is the file's own doing (missing, a folder, no permission, a dangling
// link or a loop of links, a name too long, a socket), which is no job; and cannotopen where
// the process is at fault (no descriptor or no memory left, and any other cause).
const int nojobfile = -1, cannotopen = -2;
int openjob(const char* name);
// Standard input as a job file, read byte for byte as files are; returns its descriptor.
int stdinjob();
// A job file as a source of bytes: its descriptor, from openjob or stdinjob, and the buffer
// that its chunks are read into, one for each reader.
struct jobfile {
  int fd;
  char buf[1 << 16];
};
// src points at a jobfile: a pull of pull.h. A negative descriptor, from a failed openjob, is a
// source at its end.
long pullfd(void* src, const char** chunk);
void closejob(int fd);

// Whether writing to q would write to p: both exist and are one file, through links or under
// two names, or q is a symbolic link, dangling or not, to the name p finally stands for.
bool samefile(const char* p, const char* q);
// Whether writing to q would write to the file open as fd.
bool samefd(int fd, const char* q);
