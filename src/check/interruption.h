// Ending tolvar-check at Ctrl-C or a request to stop with a report that ends with a whole line.
#pragma once

#include <cstdio>
#include <string>

// From now on SIGINT and SIGTERM wait for a thread of their own (each thread started later
// blocks them too). When one comes, that thread takes the report's stream between two of its
// writes, which each end at a line's end, adds lastLine, clears a terminal's progress line when
// asked, and ends the process with 128 + the signal's number, as the shell reports a program
// killed by it (without the last line when the stream stays held for 3 s, as by a write to a
// pipe that nobody reads). A signal that was ignored when the program started stays ignored; when
// no thread can start, the signals act as they would have.
void EndWholeAtInterruption(std::FILE* report, std::string lastLine, bool clearProgressLine);
