#pragma once
// The string literals of C++ source, for the check that every Chinese text
// in src/ goes through the catalogue: where each stands, and whether it is
// the text of a translation call.
#include <string>
#include <string_view>
#include <vector>

namespace hc::test {

struct StringLiteral {
  int line = 0;      // where it starts, from 1
  std::string text;  // as written between the quotes; adjacent literals joined
  // The text of tr("…"), QT_TR_NOOP("…") or qsTr("…"), or the second
  // argument of translate, Tr, QT_TRANSLATE_NOOP or HC_TRANSLATE_NOOP after
  // a literal context: what lupdate takes into the catalogue.
  bool translated = false;
};

// Every string literal of `code` (comments, character literals and digit
// separators skipped; raw strings and u8, u, U and L prefixes read).
std::vector<StringLiteral> StringLiterals(std::string_view code);

// True when `text` holds a Chinese character or punctuation mark (CJK
// ideographs, radicals, symbols and punctuation, full-width forms).
bool HasChinese(std::string_view text);

}  // namespace hc::test
