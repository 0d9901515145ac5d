#pragma once
// The command line after the command name: "--name VALUE" (or
// "--name=VALUE") options, "--flag" options and bare arguments, checked
// against what the command takes.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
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

// The option after which every word is a file: --exclude FILE...
inline constexpr const char* kLastOption = "--exclude";

// Where the options of `words` end: at "--", or at the last option
// (inclusive of neither); every word from there on is an argument.
size_t EndOfOptions(const std::vector<std::string>& words);

// Parses `words` (the arguments after the command name). "--" ends the
// options, and so does --exclude (for a command that takes it): every word
// after them is a bare argument, even one that starts with "-". UsageError
// for an option the command does not take, a value option without its
// value, or an option given twice.
Args ParseArgs(const std::vector<std::string>& words, const std::vector<std::string>& valueOptions,
               const std::vector<std::string>& flagOptions);

// A message about the value of an option, the option named first:
// "--count：'abc' is not a valid integer value".
std::string OptionMessage(std::string_view option, std::string_view message);

// `read()` for the value of `option`: an InputError it raises (other than a
// UsageError) comes back with the option named, as OptionMessage words it.
template <class Read>
auto ReadOption(std::string_view option, Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const UsageError&) {
    throw;
  } catch (const InputError& e) {
    throw InputError(OptionMessage(option, e.what()));
  }
}

// UsageError unless there are no bare arguments.
void ExpectNoPositional(const Args& args);

// The option's integer (the same conversion as everything typed in the
// window), or `fallback` when the option is absent. InputError naming the
// option when the value does not convert.
int32_t IntegerOption(const Args& args, const std::string& name, int32_t fallback);

// A number from 0 to 2^64 - 1 (the --seed of a repeatable run), read as
// every other number is (StrToInt's leading spaces, sign and "$" form).
uint64_t Seed(const std::string& text);

}  // namespace hc::cli
