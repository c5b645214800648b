// Fitting the check's threads into the address space that the process may use.
#pragma once

// Under a limit on the address space (ulimit -v, prlimit --as): how many of jobs threads fit
// beside what the process holds already and a reserve for the reading thread, at least one.
// The threads then share one heap, as each thread's own would reserve 64 MB. jobs when there
// is no limit.
int JobsWithinAddressSpace(int jobs);
