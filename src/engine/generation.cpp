#include "engine/generation.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <utility>

#include "base/errors.h"
#include "engine/system_counter.h"

namespace hc {

namespace {

// ---------------------------------------------------------------------------
// Counting formulas

using u128 = unsigned __int128;
constexpr u128 kHuge = u128{1} << 127;

u128 Gcd(u128 a, u128 b) {
  while (b != 0) {
    const u128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// C(total, r), or kHuge when it is at least kHuge.
u128 BinomialCapped(u128 total, u128 r) {
  if (r > total) return 0;
  if (r > total - r) r = total - r;
  u128 c = 1;
  // After step i, c = C(total - r + i, i), which at least doubles every step
  // (total - r >= r >= i), so the loop ends within 127 steps or at r.
  for (u128 i = 1; i <= r; ++i) {
    // c * (total - r + i) / i is exact; dividing by the common factors
    // first keeps every product below the true value.
    const u128 g = Gcd(c, i);
    const u128 a = c / g;
    const u128 b = (total - r + i) / (i / g);
    if (b != 0 && a > (kHuge - 1) / b) return kHuge;
    c = a * b;
  }
  return c;
}

// The multisets of at most k items from n: C(n + k, k).
u128 MultisetsUpTo(uint64_t n, int64_t k) {
  if (k < 0) return 0;
  return BinomialCapped(u128{n} + static_cast<u128>(k), static_cast<u128>(k));
}

// ---------------------------------------------------------------------------
// Memory

int Leb128Bytes(uint64_t value) {
  int bytes = 1;
  while (value >= 0x80) {
    value >>= 7;
    ++bytes;
  }
  return bytes;
}

// Slots of the lookup of accepted rows: a power of two, at most two thirds full.
uint64_t SlotCount(uint64_t rows) {
  uint64_t slots = 16;
  while (slots < rows + rows / 2 + 1) slots <<= 1;
  return slots;
}

// The bytes of one index, at most: the largest difference between two
// neighbouring sorted indices is n - 1.
int BytesPerIndex(uint64_t itemCount) { return Leb128Bytes(itemCount == 0 ? 0 : itemCount - 1); }

double AverageRowBytes(const TGenerationSettings& s, uint64_t itemCount) {
  return (static_cast<double>(s.MinLength) + s.MaxLength) / 2.0 * BytesPerIndex(itemCount);
}

// What a run holds at its peak: every accepted row (index bytes, offset,
// adjustment number), the lookup, and one candidate's draws and key.
double EstimateRunBytes(const TGenerationSettings& s, uint64_t itemCount) {
  const double rows = s.Count;
  const double perRow = AverageRowBytes(s, itemCount) * 1.25 + sizeof(uint64_t) + sizeof(int32_t);
  if (s.Count == 0) return 0;
  return rows * perRow + static_cast<double>(SlotCount(static_cast<uint64_t>(s.Count))) * sizeof(uint64_t) +
         static_cast<double>(s.MaxLength) * (sizeof(int32_t) + 5);
}

uint64_t PhysicalMemoryBytes() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return std::numeric_limits<uint64_t>::max();
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

// Room for the index bytes of all rows, so that the vector never grows (a
// doubling would hold the old and the new copy at once). The clock-seeded
// draws do not keep the average length at its middle, so the room is for
// the longest rows when that is not too much address space: pages never
// written take no memory.
size_t IndexBytesToReserve(const TGenerationSettings& s, uint64_t itemCount) {
  const double count = s.Count;
  const double longest = count * s.MaxLength * BytesPerIndex(itemCount);
  const double likely = count * AverageRowBytes(s, itemCount) * 1.25;
  const double room = longest <= static_cast<double>(PhysicalMemoryBytes()) / 2 ? longest : likely;
  return static_cast<size_t>(room) + 64;
}

std::string Megabytes(double bytes) { return std::to_string(static_cast<uint64_t>(bytes / (1024.0 * 1024.0) + 0.5)); }

constexpr const char* kOutOfMemory = "内存不足，无法完成公式生成，请减少生成条数。";

// ---------------------------------------------------------------------------
// Row keys: a row's sorted indices as differences in LEB128, the bytes a
// generated table stores. Equal keys are exactly equal index forms.

// Writes the key of sorted[0 .. len) to out, followed by 8 zero bytes (room:
// 5 * len + 8); returns the key's length.
size_t EncodeKey(const int32_t* sorted, uint32_t len, uint8_t* out) {
  uint8_t* p = out;
  uint32_t previous = 0;
  for (uint32_t k = 0; k < len; ++k) {
    uint32_t delta = static_cast<uint32_t>(sorted[k]) - previous;
    previous = static_cast<uint32_t>(sorted[k]);
    while (delta >= 0x80) {
      *p++ = static_cast<uint8_t>(delta | 0x80);
      delta >>= 7;
    }
    *p++ = static_cast<uint8_t>(delta);
  }
  std::memset(p, 0, 8);
  return static_cast<size_t>(p - out);
}

// The same key straight from the draws when every index fits in one byte
// (n <= 128): counting the draws of each item sorts them. counts[0 .. n) must
// be zero, and is left zero.
size_t EncodeKeyByCounting(const int32_t* draws, uint32_t len, uint32_t n, uint32_t* counts, uint8_t* out) {
  for (uint32_t i = 0; i < len; ++i) ++counts[draws[i]];
  std::memset(out, 0, static_cast<size_t>(len) + 8);
  uint8_t* p = out;
  uint32_t previous = 0;
  for (uint32_t v = 0; v < n; ++v) {
    const uint32_t c = counts[v];
    counts[v] = 0;
    // The difference to the previous item, then c - 1 zeros (already there);
    // an item not drawn writes nothing that stays.
    *p = static_cast<uint8_t>(v - previous);
    p += c;
    previous = c != 0 ? v : previous;
  }
  std::memset(p, 0, 8);
  return static_cast<size_t>(p - out);
}

// Hashes key[0 .. len) a word at a time; the zero bytes after the key fill
// the last word.
// The length goes in last: mixed in first, it cancels against the first word
// for keys such as 2,1,0,... (23 bytes) and 0,1,0,... (21 bytes).
uint64_t HashKey(const uint8_t* key, size_t len) {
  uint64_t h = 0x9E3779B97F4A7C15ull;
  for (size_t i = 0; i < len; i += 8) {
    uint64_t word;
    std::memcpy(&word, key + i, 8);
    h = (h ^ word) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
  }
  h = (h ^ len) * 0x94D049BB133111EBull;
  h ^= h >> 32;
  h *= 0xBF58476D1CE4E5B9ull;
  h ^= h >> 29;
  return h;
}

// The text of a row as an index form ("0+3+3+17"), if it is one that a
// candidate of these settings could equal: ascending decimal indices below n
// without leading zeros, joined by "+", MinLength to MaxLength of them. Writes
// its key to `key`.
bool ParseIndexForm(std::string_view text, uint64_t n, int32_t minLength, int32_t maxLength, std::string& key) {
  key.clear();
  if (text.empty()) return false;
  uint64_t previous = 0;
  int64_t items = 0;
  size_t pos = 0;
  for (;;) {
    const size_t start = pos;
    uint64_t value = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      if (pos - start >= 10) return false;  // beyond any index
      value = value * 10 + static_cast<uint64_t>(text[pos] - '0');
      ++pos;
    }
    const size_t digits = pos - start;
    if (digits == 0 || (digits > 1 && text[start] == '0')) return false;
    if (value >= n || value < previous) return false;
    if (++items > maxLength) return false;
    uint64_t delta = value - previous;
    previous = value;
    while (delta >= 0x80) {
      key.push_back(static_cast<char>(delta | 0x80));
      delta >>= 7;
    }
    key.push_back(static_cast<char>(delta));
    if (pos == text.size()) break;
    if (text[pos] != '+') return false;
    ++pos;  // a "+" at the end leaves an empty index, refused above
  }
  return items >= minLength;
}

bool CouldAppearInIndexForm(const std::string& name) {
  for (char c : name)
    if (c != '+' && (c < '0' || c > '9')) return false;
  return true;
}

// The rows of the previous table that the run has not yet overwritten and
// that a candidate could equal, counted by key. Row j of the previous table
// leaves when the run accepts its row j.
class PreviousRows {
 public:
  PreviousRows(const FormulaTable& table, size_t count, uint64_t n, int32_t minLength, int32_t maxLength) {
    const size_t limit = std::min(count, table.size());
    bool namesOnlyDigits = false;
    if (table.IsGenerated()) {
      for (const std::string& name : table.ItemNames()) namesOnlyDigits = namesOnlyDigits || CouldAppearInIndexForm(name);
    }
    std::string line, key;
    std::vector<std::pair<size_t, std::string>> found;
    for (size_t i = 0; i < limit; ++i) {
      // A generated row names at least one item, so it reads as an index
      // form only if some item name does.
      if (table.IsGenerated() && !namesOnlyDigits && table.Rows().offsets[i + 1] != table.Rows().offsets[i])
        continue;
      line.clear();
      table.AppendLine(i, line);
      if (ParseIndexForm(line, n, minLength, maxLength, key)) {
        auto [it, inserted] = counts_.try_emplace(key, 0);
        ++it->second;
        at_.emplace_back(i, &*it);
      }
    }
  }

  bool empty() const { return counts_.empty(); }
  size_t Distinct() const { return counts_.size(); }

  bool Contains(const uint8_t* key, size_t len) {
    probe_.assign(reinterpret_cast<const char*>(key), len);
    return counts_.find(probe_) != counts_.end();
  }

  // The run has written its row `position` (called for 0, 1, 2, ... in turn).
  void Overwritten(size_t position) {
    if (next_ < at_.size() && at_[next_].first == position) {
      Entry* entry = at_[next_++].second;
      if (--entry->second == 0) counts_.erase(counts_.find(entry->first));
    }
  }

 private:
  using Map = std::unordered_map<std::string, uint32_t>;
  using Entry = Map::value_type;
  Map counts_;
  std::vector<std::pair<size_t, Entry*>> at_;  // by position
  size_t next_ = 0;
  std::string probe_;
};

// The accepted rows, found by key: open addressing over row numbers, each slot
// holding the high half of its row's hash and the row number + 1 (0: empty).
// A candidate's slot is a random place in a table of megabytes, so the table
// asks for huge pages: one cache miss a lookup, not a page walk as well.
class AcceptedRows {
 public:
  explicit AcceptedRows(uint64_t rows) : mask_(SlotCount(rows) - 1), bytes_((mask_ + 1) * sizeof(uint64_t)) {
    constexpr size_t kHugePage = size_t{2} << 20;
    if (bytes_ >= kHugePage) bytes_ = (bytes_ + kHugePage - 1) / kHugePage * kHugePage;
    void* memory = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    if (bytes_ >= kHugePage) madvise(memory, bytes_, MADV_HUGEPAGE);
    slots_ = static_cast<uint64_t*>(memory);
  }
  ~AcceptedRows() { munmap(slots_, bytes_); }
  AcceptedRows(const AcceptedRows&) = delete;
  AcceptedRows& operator=(const AcceptedRows&) = delete;

  // The slot of the row equal to the key, or the empty slot where it goes.
  size_t Find(const GeneratedRows& rows, const uint8_t* key, size_t len, uint64_t hash) const {
    const uint64_t tag = hash >> 32;
    const uint8_t* bytes = rows.indexBytes.data();
    const uint64_t* offsets = rows.offsets.data();
    for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const uint64_t slot = slots_[i];
      if (slot == 0) return i;
      if ((slot >> 32) == tag) {
        const uint64_t row = (slot & 0xFFFFFFFFu) - 1;
        const uint64_t begin = offsets[row];
        if (offsets[row + 1] - begin == len && std::memcmp(bytes + begin, key, len) == 0) return i;
      }
    }
  }
  bool Occupied(size_t slot) const { return slots_[slot] != 0; }
  void Store(size_t slot, uint64_t hash, uint64_t row) { slots_[slot] = (hash >> 32 << 32) | (row + 1); }

 private:
  size_t mask_;
  size_t bytes_;
  uint64_t* slots_ = nullptr;
};

// Any correct sort gives the same formulas; short draws sort fastest by
// insertion.
void SortDraws(int32_t* a, uint32_t len) {
  if (len > 32) {
    SortIndices(a, 0, static_cast<int32_t>(len) - 1);
    return;
  }
  for (uint32_t i = 1; i < len; ++i) {
    const int32_t v = a[i];
    uint32_t k = i;
    while (k > 0 && a[k - 1] > v) {
      a[k] = a[k - 1];
      --k;
    }
    a[k] = v;
  }
}

struct Run {
  const TGenerationSettings& settings;
  uint32_t itemCount;
  uint64_t distinctFormulas;
  RunWindow& window;
  RandomSource& random;
  GeneratedRows& rows;
  AcceptedRows& accepted;
  PreviousRows& previous;
};

std::string NothingLeftMessage(int64_t accepted, int32_t count) {
  return "已生成 " + std::to_string(accepted) + " 条公式，其余可能的公式都与列表中原有、尚未覆盖的公式相同，无法生成 " +
         std::to_string(count) + " 条。";
}

// The main loop, up to Count accepted rows or a stop. `readClock` reads the
// clock behind ReseedFromClock.
template <class ReadClock>
void MainLoop(ReadClock readClock, Run& run) {
  const TGenerationSettings& s = run.settings;
  const int64_t count = s.Count;
  const int64_t step = count / 100;
  const uint32_t lengthRange = static_cast<uint32_t>(s.MaxLength) + 1;
  const uint32_t minLength = static_cast<uint32_t>(s.MinLength);
  const uint32_t n = run.itemCount;
  GeneratedRows& rows = run.rows;
  RunWindow& window = run.window;

  std::vector<int32_t> draws(std::min<uint32_t>(lengthRange, 64));
  std::vector<uint8_t> key(draws.size() * 5 + 8);
  const bool byCounting = n <= 128;
  std::vector<uint32_t> counts(byCounting ? n : 0);
  int64_t j = static_cast<int64_t>(rows.size());

  while (j < count) {
    if (run.previous.Distinct() >= run.distinctFormulas - static_cast<uint64_t>(j))
      throw InputError(NothingLeftMessage(j, s.Count));

    uint32_t seed = run.random.RandomSeed;
    const auto below = [&seed](uint32_t range) {
      seed = seed * 134775813u + 1u;
      return static_cast<uint32_t>((static_cast<uint64_t>(seed) * range) >> 32);
    };
    uint32_t len = below(lengthRange);
    while (len < minLength) {
      seed = static_cast<uint32_t>(readClock());
      len = below(lengthRange);
    }
    if (len > draws.size()) {
      run.random.RandomSeed = seed;
      draws.resize(len);
      key.resize(static_cast<size_t>(len) * 5 + 8);
    }
    int32_t* d = draws.data();
    for (uint32_t i = 0; i < len; ++i) {
      seed = static_cast<uint32_t>(readClock());
      d[i] = static_cast<int32_t>(below(n));
    }
    run.random.RandomSeed = seed;

    size_t keyLength;
    if (byCounting) {
      keyLength = EncodeKeyByCounting(d, len, n, counts.data(), key.data());
    } else {
      SortDraws(d, len);
      keyLength = EncodeKey(d, len, key.data());
    }
    const uint64_t hash = HashKey(key.data(), keyLength);
    const size_t slot = run.accepted.Find(rows, key.data(), keyLength, hash);
    if (!run.accepted.Occupied(slot) && (run.previous.empty() || !run.previous.Contains(key.data(), keyLength))) {
      rows.indexBytes.insert(rows.indexBytes.end(), key.data(), key.data() + keyLength);
      rows.offsets.push_back(rows.indexBytes.size());
      rows.adjust.push_back(0);
      run.accepted.Store(slot, hash, static_cast<uint64_t>(j));
      run.previous.Overwritten(static_cast<size_t>(j));
      ++j;
    }

    window.ProcessEvents();
    if (step > 0 && j % step == 0) window.SetProgressPosition(static_cast<int>(j / step));
    if (window.StopRequested()) return;
    window.SetRunningCount(j);
  }
}

void RunMainLoop(Run& run) {
  if (run.settings.Count == 0) return;
  ReseedClock* clock = run.random.clock;
  if (clock == nullptr) throw std::logic_error("GenerateFormulas: the random source has no clock");
  if (typeid(*clock) == typeid(SystemClock)) {
    if (detail::SystemCounterKind() == detail::CounterKind::Cycles)
      MainLoop([] { return detail::ReadCycleCounter(); }, run);
    else
      MainLoop([] { return detail::ReadMonotonicCounter(); }, run);
  } else {
    MainLoop([clock] { return clock->Read(); }, run);
  }
}

// The finish steps: the accepted rows get their adjustment numbers and become
// the table, then the view learns the row count and the progress bar fills.
void Finish(GeneratedRows& rows, const TGenerationSettings& s, RunWindow& window, RandomSource& random,
            FormulaTable& table) {
  // An exception in the middle of accepting a row may leave it half written.
  const size_t j = std::min(rows.adjust.size(), rows.offsets.size() - 1);
  rows.adjust.resize(j);
  rows.offsets.resize(j + 1);
  rows.indexBytes.resize(rows.offsets[j]);
  for (size_t i = 0; i < j; ++i) rows.adjust[i] = random.RandomBelow(s.MaxAdjust);
  table = FormulaTable(std::move(rows));
  window.SetRowCount(static_cast<int64_t>(j));
  window.SetProgressPosition(100);
}

}  // namespace

uint64_t CountDistinctFormulas(uint64_t n, int32_t minLength, int32_t maxLength, uint64_t cap) {
  const int64_t low = std::max<int64_t>(minLength, 0);
  if (maxLength < low) return 0;
  const u128 upTo = MultisetsUpTo(n, maxLength);
  // At least 2^127 multisets up to MaxLength: the largest length alone has
  // more than 2^64 (it holds at least n / (n + MaxLength) of them).
  if (upTo >= kHuge) return cap;
  const u128 distinct = upTo - MultisetsUpTo(n, low - 1);
  return distinct < cap ? static_cast<uint64_t>(distinct) : cap;
}

void ValidateSettings(const TGenerationSettings& s, size_t itemCount) {
  if (s.MinLength < 1) throw InputError("公式长设置的最短长度不能小于 1。");
  if (s.MinLength > s.MaxLength) throw InputError("公式长设置的最短长度不能大于最长长度。");
  if (s.MaxLength == std::numeric_limits<int32_t>::max())
    throw InputError("公式长设置的最长长度不能超过 " + std::to_string(std::numeric_limits<int32_t>::max() - 1) + "。");
  if (s.Count < 0) throw InputError("生成条数不能为负数。");
  if (s.MaxAdjust < 0) throw InputError("最大调节数不能为负数。");
  if (itemCount > static_cast<size_t>(std::numeric_limits<int32_t>::max())) throw InputError("公式生成参与项过多。");
  const uint64_t distinct =
      CountDistinctFormulas(itemCount, s.MinLength, s.MaxLength, static_cast<uint64_t>(s.Count) + 1);
  if (static_cast<uint64_t>(s.Count) > distinct)
    throw InputError("这些参与项在所设公式长度下最多只能组成 " + std::to_string(distinct) + " 条互不重复的公式，生成条数不能超过它。");
  const double needed = EstimateRunBytes(s, itemCount);
  const uint64_t physical = PhysicalMemoryBytes();
  if (needed > static_cast<double>(physical))
    throw InputError("生成 " + std::to_string(s.Count) + " 条公式约需 " + Megabytes(needed) + " MB 内存，超过本机的 " +
                     Megabytes(static_cast<double>(physical)) + " MB，请减少生成条数。");
}

void GenerateFormulas(const std::vector<std::string>& ItemNames, const TGenerationSettings& settings,
                      RunWindow& window, RandomSource& random, FormulaTable& table) {
  ValidateSettings(settings, ItemNames.size());
  const uint64_t n = ItemNames.size();

  window.ClearStopRequest();
  window.SetRowCount(0);
  GeneratedRows rows;
  try {
    rows.itemNames = ItemNames;
    const uint64_t count = static_cast<uint64_t>(settings.Count);
    rows.indexBytes.reserve(IndexBytesToReserve(settings, n));
    rows.offsets.reserve(count + 1);
    rows.adjust.reserve(count);
    // The lookup and the previous rows live only while the loop runs.
    PreviousRows previous(table, count, n, settings.MinLength, settings.MaxLength);
    AcceptedRows accepted(count);

    window.SetProgressPosition(0);
    window.SetProgressMinimum(1);
    window.SetProgressMaximum(100);

    Run run{settings,
            static_cast<uint32_t>(n),
            CountDistinctFormulas(n, settings.MinLength, settings.MaxLength, std::numeric_limits<uint64_t>::max()),
            window,
            random,
            rows,
            accepted,
            previous};
    RunMainLoop(run);
  } catch (const std::bad_alloc&) {
    Finish(rows, settings, window, random, table);
    throw InputError(kOutOfMemory);
  } catch (...) {
    Finish(rows, settings, window, random, table);
    throw;
  }
  Finish(rows, settings, window, random, table);
}

void SortIndices(int32_t* array, int32_t low, int32_t high) {
  while (low < high) {
    int32_t i = low;
    int32_t j = high;
    const int32_t pivot = array[low + (high - low) / 2];
    do {
      while (array[i] < pivot) ++i;
      while (array[j] > pivot) --j;
      if (i <= j) {
        std::swap(array[i], array[j]);
        ++i;
        --j;
      }
    } while (i <= j);
    if (low < j) SortIndices(array, low, j);
    low = i;  // then the right part
  }
}

}  // namespace hc
