#pragma once
// The command line after the command name: "--name VALUE" (or
// "--name=VALUE") options, "--flag" options, "--list WORD..." options and
// bare arguments, checked against what the command takes.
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
  // The words of each list option given (--exclude FILE...).
  std::map<std::string, std::vector<std::string>> lists;
  std::vector<std::string> positional;

  bool Has(const std::string& name) const { return values.count(name) || flags.count(name) || lists.count(name); }
  std::optional<std::string> Get(const std::string& name) const;
  // The words of a list option, empty when it was not given.
  const std::vector<std::string>& List(const std::string& name) const;
};

// The options a command takes, by kind.
struct OptionNames {
  std::vector<std::string> values;  // --name VALUE
  std::vector<std::string> flags;   // --name
  std::vector<std::string> lists;   // --name WORD...
};

// Where the options of `words` end: at "--" (exclusive), or at the end.
size_t EndOfOptions(const std::vector<std::string>& words);

// Parses `words` (the arguments after the command name), options in any
// order. Before "--", a word that starts with "-" (other than "-" alone) is
// an option; a value option takes the next word, whatever it is. A list
// option takes the words after it up to the next option ("--name=WORD" is
// its first); given again, it takes more. "--" ends the options: the words after it, even those that
// start with "-", go to the list option just before it, or else are bare
// arguments. UsageError for an option the command does not take, a value
// option without its value, or a value option given twice.
Args ParseArgs(const std::vector<std::string>& words, const OptionNames& options);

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
