#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/imported_lines.h"

namespace hc::test {

// An imported table's rows as UTF-8, as the view shows them.
std::vector<std::string> Texts(const ImportedLines& lines);
// The rows of a formula file's bytes, as an import reads them.
std::vector<std::string> FormulaTexts(std::string bytes);

}  // namespace hc::test
