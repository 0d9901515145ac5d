#pragma once
// hengchuan-cli: the core without the window.
#include <functional>
#include <string>
#include <vector>

#include "cli/console.h"

namespace hc::cli {

// Runs one command line (`words` are the arguments after the program's
// name) with its output on `console`; returns the exit status (0 done, 1 a
// file that cannot be read or written, 2 invalid input or usage, 130
// stopped by Ctrl-C). Errors are one line on the console's standard error.
int Run(const std::vector<std::string>& words, Console& console);

// What Run does with a command's failures: calls `command` and turns
// whatever it throws into that exit status and one line on `console`'s
// standard error (1 for anything but invalid input, even an exception that
// is no std::exception). A seam, so that failures no command gives today can
// be tested.
int ExitStatus(const std::function<int()>& command, Console& console);

// The program: Run with the process's arguments and standard streams.
int Main(int argc, char** argv);

}  // namespace hc::cli
