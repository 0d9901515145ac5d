#pragma once
// Repeats among formulas read back from files: two formulas repeat each
// other when they use the same items the same number of times, whatever
// their order or adjustment number (the rule a generation run applies inside
// its table). Lines that are not formulas are listed apart. Each formula is
// kept as a row key of numbered item names, the way a run keeps its rows.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/formula_items.h"
#include "engine/formula_line.h"
#include "engine/formula_table.h"
#include "engine/imported_lines.h"

namespace hc {

// A line of one of the files checked: the file's number (from 0, in the
// order given) and the line's number in it (from 1).
struct LinePlace {
  uint32_t file = 0;
  uint64_t line = 0;
  bool operator==(const LinePlace&) const = default;
};

struct RepeatPair {
  LinePlace first;  // where the formula came first
  LinePlace again;  // a later line with the same items
};

struct NotAFormula {
  LinePlace place;
  FormulaLineError error;
};

class RepeatCheck {
 public:
  // Keeps the first `kept` repeats and the first `kept` lines that are no
  // formulas, and counts them all: a file of a billion blank lines costs a
  // count, not a billion records.
  explicit RepeatCheck(uint64_t kept = UINT64_MAX) : kept_(kept) {}
  // The lines that follow are those of file number `file`, from its first
  // line; files are given in order.
  void BeginFile(uint32_t file);
  // The next line of that file: its bytes without the line end in `encoding`
  // (GB18030 or UTF-8).
  void AddLine(std::string_view raw, SourceEncoding encoding);
  // The next n lines of that file, all empty: lines that are no formulas.
  void AddEmptyLines(uint64_t n);
  // Makes room for about `lines` more lines at once.
  void ExpectLines(uint64_t lines) { keys_.ReserveMore(lines); }
  // Finds the repeats once the last line is in; Repeats() needs it.
  void Finish();

  uint64_t Formulas() const { return keys_.size(); }
  // The first `kept` repeats, in the order the later line of each pair was
  // read, and how many there are in all.
  const std::vector<RepeatPair>& Repeats() const { return repeats_; }
  uint64_t RepeatCount() const { return repeatCount_; }
  // The first `kept` lines that are no formulas, and how many in all.
  const std::vector<NotAFormula>& NotFormulas() const { return notFormulas_; }
  uint64_t NotFormulaCount() const { return notFormulaCount_; }

 private:
  // Where formula number `formula` (in reading order) stands. Places are not
  // kept a formula: they follow from where each file's formulas begin and
  // the runs of lines between them that are not formulas.
  LinePlace PlaceOf(uint64_t formula) const;
  // The next n lines are no formulas: counted, the first ones kept, one run.
  void AddNotFormulas(uint64_t n, FormulaLineError error);

  struct FileStart {
    uint32_t file;
    uint64_t firstFormula;  // the number of its first formula
    size_t firstRun;        // its first entry in runs_
  };
  // Lines that are no formulas, one entry for each run of them in a file.
  struct Run {
    uint64_t formulasBefore;  // the file's formulas before the run
    uint64_t linesThrough;    // the file's lines that are no formulas, up to the run's last
  };
  uint64_t kept_;
  FormulaItems items_{{}, true};
  GeneratedRows keys_;  // one key a formula, in reading order
  std::vector<FileStart> files_;
  std::vector<Run> runs_;
  uint64_t line_ = 0;  // lines read of the file begun last
  uint64_t formulasInFile_ = 0, notFormulasInFile_ = 0;
  std::vector<RepeatPair> repeats_;
  std::vector<NotAFormula> notFormulas_;
  uint64_t repeatCount_ = 0, notFormulaCount_ = 0;
  std::vector<int32_t> idsOfLine_;
  std::vector<uint8_t> key_;
};

}  // namespace hc
