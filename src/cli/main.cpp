/*
 * Starts the program by handing its arguments to hc::cli::Main.
 */
#include "cli/cli.h"

int main(int argc, char** argv) { return hc::cli::Main(argc, argv); }
