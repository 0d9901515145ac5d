#include "engine/formula_items.h"

#include <algorithm>
#include <cstring>

namespace hc {

namespace {

constexpr size_t kShortName = 16;

// Up to 8 bytes from p as a little-endian word, the rest zero.
uint64_t Word(const char* p, size_t n) {
  uint64_t word = 0;
  if (n >= 8) {
    std::memcpy(&word, p, 8);
    return word;
  }
  for (size_t i = 0; i < n; ++i) word |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  return word;
}

}  // namespace

FormulaItems::ShortNames::ShortNames() : slots_(64) {}

size_t FormulaItems::ShortNames::SlotOf(uint64_t head, uint64_t tail) const {
  const uint64_t h = (head ^ (tail * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
  const size_t mask = slots_.size() - 1;
  for (size_t i = static_cast<size_t>(h >> 40) & mask;; i = (i + 1) & mask)
    if (slots_[i].head == 0 || (slots_[i].head == head && slots_[i].tail == tail)) return i;
}

const int32_t* FormulaItems::ShortNames::Find(uint64_t head, uint64_t tail) const {
  const Slot& slot = slots_[SlotOf(head, tail)];
  return slot.head == 0 ? nullptr : &slot.number;
}

void FormulaItems::ShortNames::Store(uint64_t head, uint64_t tail, int32_t number) {
  if (2 * (used_ + 1) > slots_.size()) {
    std::vector<Slot> old(slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& s : old)
      if (s.head != 0) slots_[SlotOf(s.head, s.tail)] = s;
  }
  slots_[SlotOf(head, tail)] = {head, tail, number};
  ++used_;
}

FormulaItems::FormulaItems(const std::vector<std::string>& names, bool numberNewNames)
    : names_(names), next_(static_cast<int32_t>(names.size())), numberNewNames_(numberNewNames) {
  byText_.reserve(names.size());
  for (size_t i = 0; i < names.size(); ++i) byText_.try_emplace(names[i], static_cast<int32_t>(i));
}

int32_t FormulaItems::NumberOf(std::string_view raw, SourceEncoding encoding) {
  const int e = encoding == SourceEncoding::Gb18030 ? 0 : encoding == SourceEncoding::Big5 ? 1 : 2;
  if (raw.size() <= kShortName) {
    const uint64_t head = Word(raw.data(), raw.size());
    const uint64_t tail = raw.size() > 8 ? Word(raw.data() + 8, raw.size() - 8) : 0;
    if (const int32_t* number = shortRaw_[e].Find(head, tail)) return *number;
    const int32_t number = NumberOfNew(raw, encoding);
    shortRaw_[e].Store(head, tail, number);
    return number;
  }
  NameIndex& cache = longRaw_[e];
  if (auto it = cache.find(raw); it != cache.end()) return it->second;
  const int32_t number = NumberOfNew(raw, encoding);
  cache.emplace(std::string(raw), number);
  return number;
}

int32_t FormulaItems::NumberOfNew(std::string_view raw, SourceEncoding encoding) {
  text_.clear();
  AppendDecoded(raw, encoding, text_);
  if (auto it = byText_.find(text_); it != byText_.end()) return it->second;
  if (!numberNewNames_) return -1;
  byText_.emplace(text_, next_);
  names_.push_back(text_);
  return next_++;
}

FormulaItems::Outcome FormulaItems::Read(std::string_view raw, SourceEncoding encoding, std::vector<int32_t>& sorted,
                                         FormulaLineError& error) {
  int32_t adjustment = 0;
  return Read(raw, encoding, sorted, error, adjustment);
}

FormulaItems::Outcome FormulaItems::Read(std::string_view raw, SourceEncoding encoding, std::vector<int32_t>& sorted,
                                         FormulaLineError& error, int32_t& adjustment) {
  // The names are looked up as they are read, none kept: a line of a hundred
  // million items costs their numbers alone.
  sorted.clear();
  // Room for every item the line can hold at once (two bytes each at least),
  // so a line of a hundred million items is not copied as the room doubles;
  // room not written to costs nothing.
  if (sorted.capacity() < raw.size() / 2 + 1) sorted.reserve(raw.size() / 2 + 1);
  bool unknown = false;
  error = ReadFormulaItems(raw, adjustment, [&](std::string_view name) {
    if (unknown) return;
    const int32_t number = NumberOf(name, encoding);
    if (number < 0) unknown = true;
    sorted.push_back(number);
  });
  if (error != FormulaLineError::None) return Outcome::NotAFormula;
  if (unknown) return Outcome::UnknownItem;
  // Generated files list their items in ascending order already.
  if (!std::is_sorted(sorted.begin(), sorted.end())) std::sort(sorted.begin(), sorted.end());
  return Outcome::Formula;
}

}  // namespace hc
