#pragma once
// The command line after the command name: "--name VALUE" (or
// "--name=VALUE") options, "--flag" options and bare arguments, checked
// against what the command takes.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/errors.h"

namespace hc::cli {

// Wrong use of the command line (unknown option, missing value, …): exit 2.
class UsageError : public InputError {
 public:
  using InputError::InputError;
};

struct Args {
  std::map<std::string, std::string> values;
  std::map<std::string, bool> flags;
  std::vector<std::string> positional;

  bool Has(const std::string& name) const { return values.count(name) || flags.count(name); }
  std::optional<std::string> Get(const std::string& name) const;
};

// Parses `words` (the arguments after the command name). UsageError for an
// option the command does not take, a value option without its value, or an
// option given twice.
Args ParseArgs(const std::vector<std::string>& words, const std::vector<std::string>& valueOptions,
               const std::vector<std::string>& flagOptions);

// UsageError unless there are no bare arguments.
void ExpectNoPositional(const Args& args);

// The option's integer (the same conversion as everything typed in the
// window), or `fallback` when the option is absent.
int32_t IntegerOption(const Args& args, const std::string& name, int32_t fallback);

// A decimal number from 0 to 2^64 - 1 (the --seed of a repeatable run).
uint64_t Seed(const std::string& text);

}  // namespace hc::cli
