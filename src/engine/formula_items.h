#pragma once
// Formulas of imported files read as numbered items, for the repeat check and
// the exclusion of earlier batches. A line is split at "+" in the file's own
// bytes ("+" and digits are the same bytes, and never part of a longer
// character, in every encoding a formula file is kept in); each distinct name
// is decoded once and found by its text, so files in different encodings
// name the same items alike and millions of lines are read without decoding
// them. A line is read from its bytes alone, so a file can be read a block
// at a time.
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
  // Reads one line's bytes (without its line end) in `encoding` (GB18030,
  // Big5 or UTF-8). For a formula, `sorted` receives its item numbers in ascending
  // order; for a line that is no formula, `error` says why.
  Outcome Read(std::string_view raw, SourceEncoding encoding, std::vector<int32_t>& sorted, FormulaLineError& error);
  // The same, `adjustment` set for a formula.
  Outcome Read(std::string_view raw, SourceEncoding encoding, std::vector<int32_t>& sorted, FormulaLineError& error,
               int32_t& adjustment);

  // Every name by its number: those given, then the new ones in the order
  // they were first read.
  const std::vector<std::string>& Names() const { return names_; }

 private:
  // Names of up to 16 bytes as read, found by those bytes as two words: a
  // name holds no zero byte, so the words alone tell names apart. Open
  // addressing; the table never gets more than half full.
  class ShortNames {
   public:
    ShortNames();
    // The number stored for the name, or nullptr.
    const int32_t* Find(uint64_t head, uint64_t tail) const;
    void Store(uint64_t head, uint64_t tail, int32_t number);

   private:
    struct Slot {
      uint64_t head = 0, tail = 0;  // head 0: empty
      int32_t number = 0;
    };
    size_t SlotOf(uint64_t head, uint64_t tail) const;
    std::vector<Slot> slots_;
    size_t used_ = 0;
  };

  int32_t NumberOf(std::string_view raw, SourceEncoding encoding);
  // Decodes a name not seen before in this encoding and finds or numbers it.
  int32_t NumberOfNew(std::string_view raw, SourceEncoding encoding);

  NameIndex byText_;        // UTF-8 name → number
  ShortNames shortRaw_[3];  // a name's bytes in a GB18030 / Big5 / UTF-8 file → number, -1 unknown
  NameIndex longRaw_[3];    // the same for names of more than 16 bytes
  std::vector<std::string> names_;
  int32_t next_;
  bool numberNewNames_;
  std::string text_;
};

}  // namespace hc
