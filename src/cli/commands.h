#pragma once
// The commands of hengchuan-cli, one file each, registered in one table.
// A command gets its parsed options and the console; it returns the exit
// status, or throws InputError (exit 2) or FileError (exit 1).
#include <string>
#include <string_view>
#include <vector>

#include "base/text_codec.h"
#include "cli/args.h"
#include "cli/console.h"

namespace hc::cli {

struct Command {
  std::string_view name;
  // The lines of --help that show how it is used and what it does.
  std::string_view usage;
  OptionNames options;
  int (*run)(const Args& args, Console& console);
};

// Every command, in the order --help lists them.
const std::vector<Command>& Commands();

// --encoding E: of the formula files a command writes (GB18030 by default),
// and of its text written to a file or a pipe (StdConsole).
FileEncoding EncodingOption(const Args& args);

int RunAttributes(const Args& args, Console& console);
int RunItems(const Args& args, Console& console);
int RunGenerate(const Args& args, Console& console);
int RunSplit(const Args& args, Console& console);
int RunCheck(const Args& args, Console& console);
int RunStats(const Args& args, Console& console);

}  // namespace hc::cli
