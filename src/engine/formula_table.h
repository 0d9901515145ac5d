#pragma once
// The formula table: the ordered list of formula strings that the result view,
// save and group save read. An imported table holds the file's own bytes
// (engine/imported_lines.h); a generated table holds every formula as its
// sorted item indices plus its adjustment number, and renders the text when
// asked, so a million formulas do not keep a million copies of item names.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/imported_lines.h"

namespace hc {

// The compact storage of a generated table. Row i's sorted item indices are
// indexBytes[offsets[i] .. offsets[i + 1]), in the row codec of
// engine/row_key.h.
struct GeneratedRows {
  std::vector<std::string> itemNames;
  std::vector<uint8_t> indexBytes;
  std::vector<uint64_t> offsets{0};  // size() + 1 entries
  std::vector<int32_t> adjust;       // one per row

  size_t size() const { return adjust.size(); }
  // Appends row i's sorted indices to out (which it clears first).
  void Indices(size_t i, std::vector<int32_t>& out) const;
  // Appends one row of indices (ascending) and its adjustment number.
  void Append(const int32_t* sorted, size_t len, int32_t adjustment);
  // Appends one row already in the row codec: key[0 .. keyLength).
  void AppendKey(const uint8_t* key, size_t keyLength, int32_t adjustment);
  // Room for about `more` rows beyond those held, their keys as long as the
  // average so far (16 bytes when there are none yet), so that millions of
  // rows appended one by one are not copied as the arrays double.
  void ReserveMore(uint64_t more);
};

class FormulaTable {
 public:
  FormulaTable() = default;
  explicit FormulaTable(const std::vector<std::string>& lines);  // UTF-8 lines
  explicit FormulaTable(ImportedLines lines);
  explicit FormulaTable(GeneratedRows rows);

  size_t size() const { return generated_ ? rows_.size() : imported_.size(); }
  bool empty() const { return size() == 0; }

  // Row i as UTF-8 text.
  std::string Line(size_t i) const;
  // Appends row i as UTF-8 text to out.
  void AppendLine(size_t i, std::string& out) const;

  bool IsGenerated() const { return generated_; }
  // Generated tables only: the item names, and row i rendered with `names`
  // in their place (the same names re-encoded for a file, say). The "+" signs
  // and digits are ASCII, the same in every encoding the program writes.
  const std::vector<std::string>& ItemNames() const { return rows_.itemNames; }
  void AppendRendered(size_t i, const std::vector<std::string>& names, std::string& out) const;
  // The same in UTF-16 (the clipboard's text), `names` in UTF-16.
  void AppendRendered(size_t i, const std::vector<std::u16string>& names, std::u16string& out) const;
  const GeneratedRows& Rows() const { return rows_; }
  // Imported tables only: the lines as read.
  const ImportedLines& Imported() const { return imported_; }

 private:
  bool generated_ = false;
  ImportedLines imported_;
  GeneratedRows rows_;
};

}  // namespace hc
