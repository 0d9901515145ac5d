#pragma once
// hengchuan-cli: the core without the window.
namespace hc::cli {

// Runs one command line; returns the exit status (0 done, 1 a file that cannot
// be read or written, 2 invalid input or usage, 130 stopped by Ctrl-C).
int Main(int argc, char** argv);

}  // namespace hc::cli
