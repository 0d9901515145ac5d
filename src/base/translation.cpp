#include "base/translation.h"

#include <atomic>

namespace hc {

namespace {

std::atomic<const Translator*> installed{nullptr};

}  // namespace

const Translator* InstallTranslator(const Translator* translator) { return installed.exchange(translator); }

std::string Tr(std::string_view context, std::string_view source) {
  if (const Translator* translator = installed.load())
    if (std::optional<std::string> text = translator->Translate(context, source)) return std::move(*text);
  return std::string(source);
}

std::string Fill(std::string_view pattern, std::initializer_list<FillArgument> arguments) {
  std::string text;
  text.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    const size_t n = i + 1 < pattern.size() ? static_cast<size_t>(pattern[i + 1] - '0') : 0;
    if (pattern[i] == '%' && n >= 1 && n <= 9 && n <= arguments.size()) {
      text += arguments.begin()[n - 1].text();
      ++i;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

std::string Quoted(std::string_view text) {
  //: A name or a character quoted in a message, in the quotation marks of the edition.
  return Fill(Tr("hc::base", "“%1”"), {text});
}

std::string ShortList(const std::vector<std::string>& names, size_t shown) {
  std::string list;
  for (size_t i = 0; i < names.size() && i < shown; ++i) {
    if (i > 0) list += "、";
    list += names[i];
  }
  if (names.size() <= shown) return list;
  //: The first few names of a list (%1, joined by 、) and how many there are in all (%2).
  return Fill(Tr("hc::base", "%1 等 %2 个"), {list, names.size()});
}

}  // namespace hc
