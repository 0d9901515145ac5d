#pragma once
// Formulas of imported files read as numbered items, for the repeat check and
// the exclusion of earlier batches. A line is split at "+" in the file's own
// bytes ("+" and digits are the same bytes, and never part of a longer
// character, in every encoding a formula file is kept in); each distinct name
// is decoded once and found by its text, so files in different encodings
// name the same items alike and millions of lines are read without decoding
// them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/formula_line.h"
#include "engine/imported_lines.h"
#include "engine/item_names.h"

namespace hc {

class FormulaItems {
 public:
  // Items numbered in list order: `names[i]` is item i (a name standing more
  // than once keeps its first number). With `numberNewNames`, a name not in
  // the list gets the next free number; without, a line naming it is no
  // formula of these items.
  FormulaItems(const std::vector<std::string>& names, bool numberNewNames);

  enum class Outcome { Formula, NotAFormula, UnknownItem };
  // Reads line i of `lines`. For a formula, `sorted` receives its item
  // numbers in ascending order; for a line that is no formula, `error` says
  // why.
  Outcome Read(const ImportedLines& lines, size_t i, std::vector<int32_t>& sorted, FormulaLineError& error);

 private:
  int32_t NumberOf(std::string_view raw, SourceEncoding encoding);

  NameIndex byText_;        // UTF-8 name → number
  NameIndex byRaw_[2];      // a name's bytes in a GB18030 / UTF-8 file → number, -1 unknown
  int32_t next_;
  bool numberNewNames_;
  FormulaLine parsed_;
  std::string text_;
};

}  // namespace hc
