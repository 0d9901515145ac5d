#pragma once
// Repeats among formulas read back from files: two formulas repeat each
// other when they use the same items the same number of times, whatever
// their order or adjustment number (the rule a generation run applies inside
// its table). Lines that are not formulas are listed apart.
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/formula_line.h"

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
  // Reads one line; lines are given in order, file by file.
  void Add(LinePlace place, std::string_view text);

  uint64_t Formulas() const { return formulas_; }
  // In the order the later line of each pair was read.
  const std::vector<RepeatPair>& Repeats() const { return repeats_; }
  const std::vector<NotAFormula>& NotFormulas() const { return notFormulas_; }

 private:
  uint32_t Intern(std::string_view name);

  std::deque<std::string> names_;                         // every item name seen, once
  std::unordered_map<std::string_view, uint32_t> ids_;    // views into names_
  std::unordered_map<std::string, LinePlace> firstSeen_;  // by key: sorted ids
  std::vector<uint32_t> ids_of_line_;
  std::string key_;
  uint64_t formulas_ = 0;
  std::vector<RepeatPair> repeats_;
  std::vector<NotAFormula> notFormulas_;
};

}  // namespace hc
