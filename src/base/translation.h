#pragma once
// Every text the program shows goes through Tr: it is written in the code in
// Simplified Chinese, the source language, and looked up in the one
// catalogue of translations (translations/hengchuan_zh_TW.ts and _zh_HK.ts,
// compiled to .qm files beside the program) that the window, the core and
// the command-line tool share. The core stays without Qt: the front end
// installs a Translator at start-up (the window's asks Qt, the command-line
// tool's reads the compiled catalogue itself, base/qm_catalogue.h); without
// one, or where the catalogue has no translation, a text stays as written.
//
// Qt's lupdate finds the texts (tools/translations/lupdate.sh tells it the
// names): the context and the text must be string literals (adjacent
// literals join) at the call, Tr("hc::files", "无法打开文件"), or where a
// table names the text, HC_TRANSLATE_NOOP("hc::cli", "…"), which is the
// literal itself, translated where it is shown: Tr("hc::cli", kHelp).
// Arguments go into the translated text, never around it:
// Fill(Tr("hc::files", "无法打开文件 \"%1\"：%2。"), {name, reason}).
#include <concepts>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#define HC_TRANSLATE_NOOP(context, source) source

namespace hc {

// Where the translations come from. Translate may be called from any thread
// at once.
class Translator {
 public:
  virtual ~Translator() = default;
  // The text of `source` in `context` in the user's language; nullopt where
  // there is none.
  virtual std::optional<std::string> Translate(std::string_view context, std::string_view source) const = 0;
};

// Makes `translator` the one Tr asks from now on (nullptr: none) and returns
// the one it replaces. It is not owned and must outlive its use; install it
// before any thread that shows texts starts.
const Translator* InstallTranslator(const Translator* translator);

// `source` in the user's language: the installed translator's text, or
// `source` itself. UTF-8 in and out.
std::string Tr(std::string_view context, std::string_view source);

// One argument of Fill: text, or an integer written in decimal.
class FillArgument {
 public:
  FillArgument(std::string_view text) : text_(text) {}
  FillArgument(const std::string& text) : text_(text) {}
  FillArgument(const char* text) : text_(text) {}
  template <std::integral T>
  requires(!std::same_as<T, char> && !std::same_as<T, bool>) FillArgument(T number)
      : number_(std::to_string(number)), text_(number_) {}
  FillArgument(const FillArgument&) = delete;
  FillArgument& operator=(const FillArgument&) = delete;
  std::string_view text() const { return text_; }

 private:
  std::string number_;
  std::string_view text_;
};

// `pattern` with each %1 … %9 replaced by that argument (the first, the
// second …), in one pass: an argument's own "%1" stays as it is. A "%" not
// followed by the number of an argument given stays too. Only one digit is
// read: "%10" is the first argument and a "0".
std::string Fill(std::string_view pattern, std::initializer_list<FillArgument> arguments);

// Two wordings every message shares, in the user's language:
// `text` between quotation marks, “生肖” (Traditional: 「生肖」);
std::string Quoted(std::string_view text);
// the first `shown` of `names` joined by "、", and where there are more, how
// many in all: "组4.txt、组5.txt 等 7 个".
std::string ShortList(const std::vector<std::string>& names, size_t shown);

}  // namespace hc
