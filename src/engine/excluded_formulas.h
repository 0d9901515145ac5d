#pragma once
// Formulas of earlier files that a run must not repeat. Each is read back
// from its text (items, then the adjustment number), turned into the row key
// of the current participating items, and kept as that key, not as text, so
// ten million of them take about what a run of ten million rows takes. A run
// treats them like rows it has already accepted.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/accepted_rows.h"
#include "engine/formula_items.h"
#include "engine/formula_table.h"

namespace hc {

class ExcludedFormulas {
 public:
  // For a run of these participating items. An item name that stands more
  // than once in the list is read as its first place.
  explicit ExcludedFormulas(const std::vector<std::string>& itemNames);

  // One line of an earlier file, its bytes without the line end in
  // `encoding` (GB18030 or UTF-8). A line is used when it is a formula whose
  // items are all participating items; any other line (not a formula, or
  // naming an item outside the list, which no new formula can repeat) is
  // skipped.
  void AddLine(std::string_view raw, SourceEncoding encoding);
  // n empty lines, skipped.
  void AddEmptyLines(uint64_t n) { skipped_ += n; }
  // Makes room for about `lines` more lines at once, so that ten million keys
  // are not copied as their arrays double.
  void ExpectLines(uint64_t lines);
  uint64_t Used() const { return used_; }
  uint64_t Skipped() const { return skipped_; }
  // The lines that read as formulas, of these items or others: what the
  // files hold, whatever the run's items are.
  uint64_t Formulas() const { return formulas_; }

  // Builds the lookup once the last line is in; the queries below need it.
  void Seal();
  // The distinct formulas used, and those of MinLength … MaxLength items:
  // these are the ones a run of those lengths can no longer make.
  uint64_t Distinct() const { return distinct_; }
  uint64_t DistinctWithin(int32_t minLength, int32_t maxLength) const;
  // Whether the row key[0 .. len) (hash: HashRowKey) is excluded.
  bool Contains(const uint8_t* key, size_t len, uint64_t hash) const {
    return lookup_->Occupied(lookup_->Find(keys_, key, len, hash));
  }
  // Asks for the memory Contains of this hash reads first, ahead of it.
  void Prefetch(uint64_t hash) const { lookup_->Prefetch(hash); }

 private:
  FormulaItems items_;
  GeneratedRows keys_;  // every used line's key, repeats included
  std::unique_ptr<AcceptedRows> lookup_;
  static constexpr size_t kShortLengths = 4096;
  std::vector<uint64_t> distinctByLength_;   // below kShortLengths
  std::map<size_t, uint64_t> longDistinct_;  // from kShortLengths on
  uint64_t used_ = 0, skipped_ = 0, formulas_ = 0, distinct_ = 0;
  std::vector<int32_t> indices_;
  std::vector<uint8_t> key_;
};

}  // namespace hc
