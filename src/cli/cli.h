#pragma once
// hengchuan-cli: the core without the window.
#include <string>
#include <vector>

#include "cli/console.h"

namespace hc::cli {

// Runs one command line (`words` are the arguments after the program's
// name) with its output on `console`; returns the exit status (0 done, 1 a
// file that cannot be read or written, 2 invalid input or usage, 130
// stopped by Ctrl-C). Errors are one line on the console's standard error.
int Run(const std::vector<std::string>& words, Console& console);

// The program: Run with the process's arguments and standard streams.
int Main(int argc, char** argv);

}  // namespace hc::cli
