// Programs a test starts as a person would: an argument vector, never a shell
// line, and waits for what they do rather than for a fixed time.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace test {

// Starts args[0] with its arguments, standard output and error into the file
// (appended to, or written afresh); its pid, or 0.
// `folder`, when given, is the program's working folder.
pid_t StartProgram(const std::vector<std::string>& args, const std::string& output, bool append = false,
                   const char* folder = nullptr);

// The program's end: its exit code, or 128 + the signal that ended it; -1
// when it is not a child. With a time-out (milliseconds), a program still
// running then is killed and -1 answered.
int WaitProgram(pid_t pid, int timeoutMs = -1);

// Waits until the file holds the text, woken by the file's folder changing;
// false when the time-out (milliseconds) passes first.
bool WaitForText(const std::string& path, const std::string& text, int timeoutMs);

} // namespace test
