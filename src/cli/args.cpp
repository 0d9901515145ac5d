/*
 * Sorts the words after a command's name into options and bare arguments, and reads numbers from
 * option values. ParseArgs fills an Args in one pass; Get, List and IntegerOption then look
 * options up by name, dashes included. Wrong use ends in UsageError, thrown at the first word that
 * does not fit.
 */
#include "cli/args.h"

#include <algorithm>

#include "base/convert.h"
#include "base/translation.h"

namespace hc::cli {

std::optional<std::string> Args::Get(const std::string& name) const {
  auto it = values.find(name);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

const std::vector<std::string>& Args::List(const std::string& name) const {
  // The result is a reference, so the empty list has to outlive the call.
  static const std::vector<std::string> none;
  auto it = lists.find(name);
  return it == lists.end() ? none : it->second;
}

size_t EndOfOptions(const std::vector<std::string>& words) {
  return static_cast<size_t>(std::find(words.begin(), words.end(), "--") - words.begin());
}

Args ParseArgs(const std::vector<std::string>& words, const OptionNames& options) {
  auto isIn = [](const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
  };
  Args args;
  // Points into args.lists; a std::map never moves its elements, so adding other options leaves it
  // valid.
  std::vector<std::string>* list = nullptr;  // the list option taking words, if any
  bool optionsEnded = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& a = words[i];
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
      continue;
    }
    // The length test lets "-" alone, and an empty word, through as ordinary words.
    if (optionsEnded || a.size() < 2 || a[0] != '-') {
      (list ? *list : args.positional).push_back(a);
      continue;
    }
    std::string name = a, value;
    bool inlineValue = false;
    // Splits at the first "=" only: "--output=a=b" gives the name "--output" and the value "a=b".
    if (auto eq = a.find('='); eq != std::string::npos && a.rfind("--", 0) == 0) {
      name = a.substr(0, eq);
      value = a.substr(eq + 1);
      inlineValue = true;
    }
    list = nullptr;
    // A flag written with a value, such as "--json=1", matches no branch and ends as an unknown
    // option.
    if (isIn(options.flags, name) && !inlineValue) {
      args.flags[name] = true;
    } else if (isIn(options.lists, name)) {
      // The entry is made even when no word follows, so Has still sees the option.
      list = &args.lists[name];
      if (inlineValue) list->push_back(value);
    } else if (isIn(options.values, name)) {
      if (!inlineValue) {
        if (i + 1 >= words.size()) throw UsageError(Fill(Tr("hc::cli", "选项 %1 缺少取值。"), {name}));
        value = words[++i];
      }
      if (args.values.count(name)) throw UsageError(Fill(Tr("hc::cli", "选项 %1 重复了。"), {name}));
      args.values[name] = value;
    } else if (a.rfind("--", 0) == 0) {
      throw UsageError(Fill(Tr("hc::cli", "未知选项：%1（见 hengchuan-cli --help）。"), {a}));
    } else {
      // No command has one-letter options: "-x.txt" is most likely a file.
      throw UsageError(Fill(Tr("hc::cli", "未知选项：%1（以 - 开头的文件名写在 -- 之后，或写成 ./%1）。"), {a}));
    }
  }
  return args;
}

std::string OptionMessage(std::string_view option, std::string_view message) {
  //: An option (%1, --count) and what is wrong with its value (%2, a sentence).
  return Fill(Tr("hc::cli", "%1：%2"), {option, message});
}

void ExpectNoPositional(const Args& args) {
  if (!args.positional.empty()) throw UsageError(Fill(Tr("hc::cli", "多余的参数：%1。"), {args.positional[0]}));
}

int32_t IntegerOption(const Args& args, const std::string& name, int32_t fallback) {
  auto text = args.Get(name);
  return text ? ReadOption(name, [&] { return StrToInt(*text); }) : fallback;
}

uint64_t Seed(const std::string& text) {
  // What every other number accepts, over the range of a seed.
  IntegerRule rule = kTypedInteger;
  // The full 64 bits above zero and nothing below, so value alone is the seed and negative goes
  // unread.
  rule.maxPositive = UINT64_MAX;
  rule.maxNegative = 0;
  uint64_t value = 0;
  bool negative = false;
  if (!ReadInteger(text, rule, value, negative)) throw NotAnInteger(text);
  return value;
}

}  // namespace hc::cli
