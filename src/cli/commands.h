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

// --encoding E: of the formula files a command writes (by default Big5
// where the system's ANSI code page is 950, else GB18030: SaveEncodingFor),
// and of its text written to a file or a pipe (StdConsole).
FileEncoding EncodingOption(const Args& args, const Console& console);

// --input-encoding E: the encoding of every file the command reads (the
// attribute file, formula files). Without it the reading rule decides, its
// last step Big5 where the system's ANSI code page is 950 (ReadingRuleFor).
ReadingRule InputEncodingOption(const Args& args, const Console& console);

int RunAttributes(const Args& args, Console& console);
int RunItems(const Args& args, Console& console);
int RunGenerate(const Args& args, Console& console);
int RunSplit(const Args& args, Console& console);
int RunCheck(const Args& args, Console& console);
int RunStats(const Args& args, Console& console);

}  // namespace hc::cli
