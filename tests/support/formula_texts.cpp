/*
 * Turns imported rows into plain strings a test can compare: a formula file's bytes are parsed
 * into lines, and each line's text is appended to a fresh empty string.
 */
#include "support/formula_texts.h"

#include "files/read_formula_file.h"

namespace hc::test {

std::vector<std::string> Texts(const ImportedLines& lines) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    out.emplace_back();
    lines.AppendText(i, out.back());
  }
  return out;
}

std::vector<std::string> FormulaTexts(std::string_view bytes) { return Texts(ParseFormulaFile(FileBytes(bytes))); }

}  // namespace hc::test
