#include "cli/args.h"

#include <algorithm>

#include "base/convert.h"

namespace hc::cli {

std::optional<std::string> Args::Get(const std::string& name) const {
  auto it = values.find(name);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

size_t EndOfOptions(const std::vector<std::string>& words) {
  for (size_t i = 0; i < words.size(); ++i)
    if (words[i] == "--" || words[i] == kLastOption) return i;
  return words.size();
}

Args ParseArgs(const std::vector<std::string>& words, const std::vector<std::string>& valueOptions,
               const std::vector<std::string>& flagOptions) {
  auto isIn = [](const std::vector<std::string>& list, const std::string& s) {
    return std::find(list.begin(), list.end(), s) != list.end();
  };
  Args args;
  bool options = true;  // until "--", or the last option
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& a = words[i];
    if (options && a == "--") {
      options = false;
    } else if (options && a.rfind("--", 0) == 0 && a.size() > 2) {
      std::string name = a, value;
      bool inlineValue = false;
      if (auto eq = a.find('='); eq != std::string::npos) {
        name = a.substr(0, eq);
        value = a.substr(eq + 1);
        inlineValue = true;
      }
      if (isIn(flagOptions, name) && !inlineValue) {
        args.flags[name] = true;
        options = name != kLastOption;
      } else if (isIn(valueOptions, name)) {
        if (!inlineValue) {
          if (i + 1 >= words.size()) throw UsageError("选项 " + name + " 缺少取值。");
          value = words[++i];
        }
        if (args.values.count(name)) throw UsageError("选项 " + name + " 重复了。");
        args.values[name] = value;
      } else {
        throw UsageError("未知选项：" + a + "（见 hengchuan-cli --help）。");
      }
    } else {
      args.positional.push_back(a);
    }
  }
  return args;
}

std::string OptionMessage(std::string_view option, std::string_view message) {
  return std::string(option) + "：" + std::string(message);
}

void ExpectNoPositional(const Args& args) {
  if (!args.positional.empty()) throw UsageError("多余的参数：" + args.positional[0] + "。");
}

int32_t IntegerOption(const Args& args, const std::string& name, int32_t fallback) {
  auto text = args.Get(name);
  return text ? ReadOption(name, [&] { return StrToInt(*text); }) : fallback;
}

uint64_t Seed(const std::string& text) {
  // What every other number accepts, over the range of a seed.
  IntegerRule rule = kTypedInteger;
  rule.maxPositive = UINT64_MAX;
  rule.maxNegative = 0;
  uint64_t value = 0;
  bool negative = false;
  if (!ReadInteger(text, rule, value, negative)) throw NotAnInteger(text);
  return value;
}

}  // namespace hc::cli
