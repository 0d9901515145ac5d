#include "engine/generation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <new>
#include <stdexcept>
#include <typeinfo>
#include <utility>

#include "base/errors.h"
#include "base/huge_pages.h"
#include "base/make_ahead.h"
#include "engine/accepted_rows.h"
#include "engine/previous_rows.h"
#include "engine/remaining_formulas.h"
#include "engine/row_key.h"
#include "engine/run_memory.h"
#include "platform/system_counter.h"

namespace hc {

namespace {

constexpr const char* kOutOfMemory = "内存不足，无法完成公式生成，请减少生成条数。";

std::string NothingLeftMessage(int64_t accepted, int32_t count) {
  return "已生成 " + std::to_string(accepted) + " 条公式，其余可能的公式都与列表中原有、尚未覆盖的公式相同，无法生成 " +
         std::to_string(count) + " 条。";
}

// What one run works on, shared by its steps.
struct Run {
  const TGenerationSettings& settings;
  uint32_t itemCount;
  uint64_t distinctFormulas;
  Progress& progress;
  GeneratedRows& rows;
  AcceptedRows& accepted;
  PreviousRows& previous;
  const ExcludedFormulas* excluded;  // may be null
};

// The candidate draws of the clock-reseeded source: a length below
// MaxLength + 1, redrawn after a reseed until it is at least MinLength, then
// a reseed before each index draw. `readClock` reads the clock behind
// ReseedFromClock; the seed stays in a local while a candidate is drawn.
template <class ReadClock>
struct ClockDraws {
  RandomSource& random;
  ReadClock readClock;

  uint32_t Length(uint32_t lengthRange, uint32_t minLength) {
    uint32_t seed = random.RandomSeed;
    uint32_t len = StepBelow(seed, lengthRange);
    while (len < minLength) {
      seed = static_cast<uint32_t>(readClock());
      len = StepBelow(seed, lengthRange);
    }
    random.RandomSeed = seed;
    return len;
  }
  void Indices(int32_t* draws, uint32_t len, uint32_t n) {
    uint32_t seed = random.RandomSeed;
    for (uint32_t i = 0; i < len; ++i) {
      seed = static_cast<uint32_t>(readClock());
      draws[i] = static_cast<int32_t>(StepBelow(seed, n));
    }
    random.RandomSeed = seed;
  }
};

// The candidate draws of the uniform source: the same steps as ClockDraws,
// without reseeds.
struct UniformDraws {
  UniformSource& source;

  uint32_t Length(uint32_t lengthRange, uint32_t minLength) {
    uint32_t len;
    do {
      len = static_cast<uint32_t>(source.Below(lengthRange));
    } while (len < minLength);
    return len;
  }
  void Indices(int32_t* draws, uint32_t len, uint32_t n) {
    for (uint32_t i = 0; i < len; ++i) draws[i] = static_cast<int32_t>(source.Below(n));
  }
};

// Accepts the candidate with this key as row j unless an accepted row, a
// previous row not yet overwritten or an excluded formula equals it. `hash`
// is HashRowKey(key, keyLength).
bool Accept(Run& run, const uint8_t* key, size_t keyLength, uint64_t hash, int64_t j) {
  const size_t slot = run.accepted.Find(run.rows, key, keyLength, hash);
  if (run.accepted.Occupied(slot)) return false;
  if (!run.previous.empty() && run.previous.Contains(key, keyLength)) return false;
  if (run.excluded != nullptr && run.excluded->Contains(key, keyLength, hash)) return false;
  run.rows.AppendKey(key, keyLength, 0);  // the adjustment number comes at the finish
  run.accepted.Store(slot, hash, static_cast<uint64_t>(j));
  run.previous.Overwritten(static_cast<size_t>(j));
  return true;
}

// After every candidate: the formulas accepted so far; false when a stop was
// requested.
bool AfterCandidate(Run& run, int64_t j) {
  run.progress.SetDone(static_cast<uint64_t>(j));
  return !run.progress.Cancelled();
}

void ThrowIfNothingLeft(const Run& run, int64_t j) {
  if (run.previous.Distinct() >= run.distinctFormulas - static_cast<uint64_t>(j))
    throw InputError(NothingLeftMessage(j, run.settings.Count));
}

// Repeats dropped beyond the accepted rows before a run that may turn to the
// remaining formulas does so: a short run's first repeats do not turn it.
constexpr int64_t kTurnSlack = 64;

// One candidate, drawn and keyed: its row key (with the 8 zero bytes after it)
// and the key's hash.
struct Candidate {
  std::vector<uint8_t> key;
  size_t length = 0;
  uint64_t hash = 0;
};

// Draws candidates with `Draws` and writes their row keys, with the working
// buffers of the draws.
template <class Draws>
class CandidateMaker {
 public:
  CandidateMaker(Draws& draw, const TGenerationSettings& settings, uint32_t itemCount)
      : draw_(draw),
        lengthRange_(static_cast<uint32_t>(settings.MaxLength) + 1),
        minLength_(static_cast<uint32_t>(settings.MinLength)),
        n_(itemCount),
        draws_(std::min<uint32_t>(lengthRange_, 64)),
        counts_(n_ <= 128 ? n_ : 0) {}

  // The most room past `at` that Make grows `keys` to.
  size_t MostKeyRoom() const { return RowKeyRoom(std::max<size_t>(lengthRange_ - 1, draws_.size())); }

  // Draws the next candidate and writes its key at keys[at …] (grown to fit),
  // followed by 8 zero bytes; returns the key's length.
  size_t Make(std::vector<uint8_t>& keys, size_t at) {
    const uint32_t len = draw_.Length(lengthRange_, minLength_);
    if (len > draws_.size()) draws_.resize(len);
    if (keys.size() < at + RowKeyRoom(len)) keys.resize(at + RowKeyRoom(std::max<size_t>(len, draws_.size())));
    draw_.Indices(draws_.data(), len, n_);
    if (!counts_.empty()) return EncodeRowKeyByCounting(draws_.data(), len, n_, counts_.data(), keys.data() + at);
    SortDraws(draws_.data(), len);
    return EncodeRowKey(draws_.data(), len, keys.data() + at);
  }

 private:
  Draws& draw_;
  uint32_t lengthRange_, minLength_, n_;
  std::vector<int32_t> draws_;
  std::vector<uint32_t> counts_;  // for counting the draws when n ≤ 128
};

// Asks for the memory of the lookup slots a candidate of this hash will read.
void Prefetch(const Run& run, uint64_t hash) {
  run.accepted.Prefetch(hash);
  // Excluded formulas are a second table as large as the run's own.
  if (run.excluded != nullptr) run.excluded->Prefetch(hash);
}

// The checks of the main loop, a candidate at a time, up to Count accepted
// rows or a stop. With `mayTurn`, the loop ends as soon as more candidates
// were dropped than accepted (plus kTurnSlack), for the run to go on with the
// remaining formulas.
class Checks {
 public:
  Checks(Run& run, bool mayTurn) : run_(run), mayTurn_(mayTurn), j_(static_cast<int64_t>(run.rows.size())) {}

  // Before each candidate: false when the loop ends here.
  bool GoOn() {
    if (j_ >= run_.settings.Count) return false;
    ThrowIfNothingLeft(run_, j_);
    turned_ = mayTurn_ && dropped_ > j_ + kTurnSlack;
    return !turned_;
  }
  // Checks one candidate; false when a stop was requested.
  bool Check(const uint8_t* key, size_t length, uint64_t hash) {
    if (Accept(run_, key, length, hash, j_))
      ++j_;
    else
      ++dropped_;
    return AfterCandidate(run_, j_);
  }
  bool turned() const { return turned_; }

 private:
  Run& run_;
  bool mayTurn_;
  bool turned_ = false;
  int64_t j_;
  int64_t dropped_ = 0;
};

// The main loop with each candidate drawn just before it is checked, as the
// clock source draws (its state after a stop must show every draw made, and
// no more); true when it ended to turn to the remaining formulas.
template <class Draws>
bool MainLoop(Draws& draw, Run& run, bool mayTurn) {
  CandidateMaker<Draws> maker(draw, run.settings, run.itemCount);
  Checks checks(run, mayTurn);
  Candidate c;
  while (checks.GoOn()) {
    c.length = maker.Make(c.key, 0);
    c.hash = HashRowKey(c.key.data(), c.length);
    if (!checks.Check(c.key.data(), c.length, c.hash)) break;
  }
  return checks.turned();
}

// The uniform source's main loop: candidates drawn ahead, a block at a time,
// on a thread of their own (MakeAhead), while the run checks those drawn
// before. Drawing a candidate (some twenty draws of the Mersenne Twister,
// keyed and hashed) costs about as much as checking it.
//
// The memory of a candidate's lookup slot is asked for kAhead candidates
// before it is checked: at ten million rows a slot is a random place in
// 16 MB, and waiting for it was half of a run's time. That is also why the
// source, after the loop, stands kAhead candidates past the last one
// checked, as it did when one thread drew each candidate kAhead ahead: the
// draws do not depend on when they are made, so the source is set back to
// where the block of the last candidate checked began and the candidates
// up to that point are drawn again.
class DrawnAhead {
 public:
  static constexpr size_t kAhead = 8;

  DrawnAhead(UniformSource& source, Run& run)
      : source_(source),
        run_(run),
        drawing_(source),
        blockSize_(static_cast<size_t>(std::clamp<int64_t>(run.settings.Count / 4, 256, 1024))) {}

  // The main loop; true when it ended to turn to the remaining formulas.
  // Runs on a second thread from kRowsWorthAThread formulas on.
  bool Loop(bool mayTurn) {
    Checks checks(run_, mayTurn);
    UniformDraws draws{drawing_};
    CandidateMaker<UniformDraws> maker(draws, run_.settings, run_.itemCount);
    uint64_t drawn = 0;
    // The blocks' room, reserved here: the drawing thread then asks the
    // allocator for nothing (and gets no arena of its own).
    std::array<Block, kPiecesAhead> blocks;
    for (Block& b : blocks) {
      b.keys.reserve(kBlockBytes + maker.MostKeyRoom());
      b.starts.reserve(blockSize_ + 1);
      b.hashes.reserve(blockSize_);
    }
    const std::function<bool(Block&)> draw = [&](Block& b) {
      b.before = drawing_;
      b.first = drawn;
      b.starts.assign(1, 0);
      b.hashes.clear();
      size_t at = 0;
      // Long formulas make few candidates a block: the keys stay within
      // kBlockBytes, or one candidate.
      while (b.hashes.size() < blockSize_ && (at < kBlockBytes || b.hashes.empty())) {
        const size_t length = maker.Make(b.keys, at);
        b.hashes.push_back(HashRowKey(b.keys.data() + at, length));
        at += length;
        b.starts.push_back(static_cast<uint32_t>(at));
      }
      drawn += b.hashes.size();
      return true;
    };
    const std::function<bool(Block&)> check = [&](Block& b) {
      resumeFrom_ = b.before;
      resumeFirst_ = b.first;
      const size_t size = b.hashes.size();
      for (size_t k = 0; k < std::min(kAhead, size); ++k) Prefetch(run_, b.hashes[k]);
      for (size_t k = 0; k < size; ++k) {
        if (!checks.GoOn()) return false;
        if (k + kAhead < size) Prefetch(run_, b.hashes[k + kAhead]);
        ++checked_;
        if (!checks.Check(b.keys.data() + b.starts[k], b.starts[k + 1] - b.starts[k], b.hashes[k])) return false;
      }
      return true;
    };
    try {
      MakeAhead(blocks, draw, check, run_.settings.Count >= kRowsWorthAThread);
    } catch (...) {
      SetSourceBack();
      throw;
    }
    SetSourceBack();
    return checks.turned();
  }

 private:
  static constexpr int64_t kRowsWorthAThread = 4096;
  // Blocks of up to 1,024 candidates or 32 KB of keys: some 30 KB a block.
  // Blocks four times as large took 0.4 MB more at a run's peak and were no
  // quicker; half as large were slower (bench/README.md).
  static constexpr size_t kBlockBytes = 32 << 10;

  struct Block {
    UniformSource before{0};       // the source before the block's first candidate
    uint64_t first = 0;            // candidates drawn before it
    std::vector<uint8_t> keys;     // one after another
    std::vector<uint32_t> starts;  // where each key starts, and where the last one ends
    std::vector<uint64_t> hashes;  // each key's
  };

  // The source as the loop on one thread left it.
  void SetSourceBack() {
    source_ = resumeFrom_;
    UniformDraws draws{source_};
    CandidateMaker<UniformDraws> maker(draws, run_.settings, run_.itemCount);
    std::vector<uint8_t> key;
    for (uint64_t k = resumeFirst_; k < checked_ + kAhead; ++k) maker.Make(key, 0);
  }

  UniformSource& source_;
  Run& run_;
  UniformSource drawing_;
  size_t blockSize_;
  UniformSource resumeFrom_ = drawing_;
  uint64_t resumeFirst_ = 0;
  uint64_t checked_ = 0;
};

// The rest of a uniform run once most formulas are taken: each candidate is
// drawn evenly from the formulas not yet accepted. One that a previous row not
// yet overwritten still holds is dropped as in the main loop, and stays
// listed, since it becomes possible once its row is overwritten.
void RemainingLoop(UniformSource& source, Run& run) {
  const TGenerationSettings& s = run.settings;
  const int64_t count = s.Count;
  RemainingFormulas remaining(run.rows, run.accepted, run.excluded, run.itemCount, s.MinLength, s.MaxLength);
  std::vector<uint8_t> key(RowKeyRoom(static_cast<size_t>(s.MaxLength)));
  int64_t j = static_cast<int64_t>(run.rows.size());
  while (j < count) {
    ThrowIfNothingLeft(run, j);
    // Not empty: every formula not accepted is listed, and j < Count ≤ all of them.
    const size_t pick = static_cast<size_t>(source.Below(remaining.size()));
    const size_t keyLength = remaining.Key(pick, key.data());
    if (Accept(run, key.data(), keyLength, HashRowKey(key.data(), keyLength), j)) {
      ++j;
      remaining.Remove(pick);
    }
    if (!AfterCandidate(run, j)) return;
  }
}

// The main loop with the clock source. A run reads the clock twenty times a
// candidate, and a virtual call for each costs more than the reading itself,
// so the system clock (the one the program uses) is read inline; any other
// clock (the seeded stand-in of tests and `--seed`) through ReseedClock.
void ClockMainLoop(RandomSource& random, Run& run) {
  ReseedClock* clock = random.clock;
  if (clock == nullptr) throw std::logic_error("GenerateFormulas: the random source has no clock");
  const auto loop = [&run, &random](auto readClock) {
    ClockDraws<decltype(readClock)> draws{random, readClock};
    MainLoop(draws, run, false);
  };
  if (typeid(*clock) == typeid(SystemClock)) {
    if (detail::SystemCounterKind() == detail::CounterKind::Cycles)
      loop([] { return detail::ReadCycleCounter(); });
    else
      loop([] { return detail::ReadMonotonicCounter(); });
  } else {
    loop([clock] { return clock->Read(); });
  }
}

// The finish steps: the accepted rows get their adjustment numbers (drawn by
// `adjustBelow`) and become the table; the previous table is let go here, on
// the run's thread.
template <class AdjustBelow>
void Finish(GeneratedRows& rows, const TGenerationSettings& s, AdjustBelow adjustBelow, FormulaTable& table) {
  // An exception in the middle of accepting a row may leave it half written.
  const size_t j = std::min(rows.adjust.size(), rows.offsets.size() - 1);
  rows.adjust.resize(j);
  rows.offsets.resize(j + 1);
  rows.indexBytes.resize(rows.offsets[j]);
  for (size_t i = 0; i < j; ++i) rows.adjust[i] = adjustBelow(s.MaxAdjust);
  table = FormulaTable(std::move(rows));
}

// Everything around the main loop, the same for every source: validation,
// set-up, the lookups, and the finish steps on every path. `mainLoop(run)`
// draws; `adjustBelow(range)` draws the adjustment numbers.
template <class MainLoopOf, class AdjustBelow>
void RunGeneration(const std::vector<std::string>& ItemNames, const TGenerationSettings& settings, Progress& progress,
                   FormulaTable& table, const ExcludedFormulas* excluded, MainLoopOf mainLoop,
                   AdjustBelow adjustBelow) {
  const uint64_t excludedWithin = excluded ? excluded->DistinctWithin(settings.MinLength, settings.MaxLength) : 0;
  ValidateSettings(settings, ItemNames.size(), excludedWithin, LongestItemBytes(ItemNames));
  const uint64_t n = ItemNames.size();

  progress.SetTotal(static_cast<uint64_t>(settings.Count));
  GeneratedRows rows;
  try {
    rows.itemNames = ItemNames;
    const uint64_t count = static_cast<uint64_t>(settings.Count);
    rows.indexBytes.reserve(IndexBytesToReserve(settings, n));
    rows.offsets.reserve(count + 1);
    rows.adjust.reserve(count);
    // Written in order, a page fault every 4 KiB, and a repeat's check reads
    // a random row: in huge pages, a fault every 2 MiB and no page walk.
    AdviseHugePages(rows.indexBytes.data(), rows.indexBytes.capacity());
    AdviseHugePages(rows.offsets.data(), rows.offsets.capacity() * sizeof(uint64_t));
    AdviseHugePages(rows.adjust.data(), rows.adjust.capacity() * sizeof(int32_t));
    // The lookup and the previous rows live only while the loop runs.
    PreviousRows previous(table, count, n, settings.MinLength, settings.MaxLength);
    AcceptedRows accepted(count);

    Run run{settings,
            static_cast<uint32_t>(n),
            CountDistinctFormulas(n, settings.MinLength, settings.MaxLength, std::numeric_limits<uint64_t>::max()) -
                excludedWithin,
            progress,
            rows,
            accepted,
            previous,
            excluded};
    if (settings.Count > 0) mainLoop(run);
  } catch (const std::bad_alloc&) {
    Finish(rows, settings, adjustBelow, table);
    throw InputError(kOutOfMemory);
  } catch (...) {
    Finish(rows, settings, adjustBelow, table);
    throw;
  }
  Finish(rows, settings, adjustBelow, table);
}

void UniformMainLoop(UniformSource& source, Run& run) {
  const bool mayTurn = run.distinctFormulas / 2 <= static_cast<uint64_t>(run.settings.Count);
  if (DrawnAhead(source, run).Loop(mayTurn)) RemainingLoop(source, run);
}

}  // namespace

uint64_t ClockFormulasBeforeSlowing(double readingsPerTick, size_t itemCount, const TGenerationSettings& s) {
  if (!(readingsPerTick >= kCoarseClockReadings)) return std::numeric_limits<uint64_t>::max();
  const double averageLength = (static_cast<double>(s.MinLength) + static_cast<double>(s.MaxLength)) / 2;
  const double formulas = 0.004 * std::pow(static_cast<double>(itemCount), 1.7) * std::pow(averageLength, 3.6);
  return formulas < 1e18 ? static_cast<uint64_t>(formulas) : std::numeric_limits<uint64_t>::max();
}

namespace {

// "5,200 条", "5.2 万条", "120 万条": about `count`, two figures, as the
// warning says it.
std::string RoughCount(uint64_t count) {
  uint64_t unit = 1;
  while (count / unit >= 100) unit *= 10;
  const uint64_t rounded = count / unit * unit;
  if (rounded < 10000) {
    std::string text = std::to_string(rounded);
    if (text.size() > 3) text.insert(text.size() - 3, ",");
    return text.append(" 条");
  }
  const uint64_t tenths = rounded / 1000;  // of 万
  std::string text = std::to_string(tenths / 10);
  if (tenths < 100 && tenths % 10 != 0) text.append(".").append(std::to_string(tenths % 10));
  return text.append(" 万条");
}

}  // namespace

std::string PrepareRun(const std::vector<std::string>& ItemNames, const TGenerationSettings& settings,
                       const ExcludedFormulas* excluded, ReseedClock* clock) {
  const uint64_t excludedWithin = excluded ? excluded->DistinctWithin(settings.MinLength, settings.MaxLength) : 0;
  ValidateSettings(settings, ItemNames.size(), excludedWithin, LongestItemBytes(ItemNames));
  std::string warning;
  const double share = ShareOfDistinctFormulas(settings, ItemNames.size(), excludedWithin);
  if (share >= kClockWarningShare) {
    // One decimal, whatever the locale the window runs in.
    char percent[32];
    const auto written = std::to_chars(percent, percent + sizeof percent, share * 100, std::chars_format::fixed, 1);
    warning = "生成条数是全部可能公式的 " + std::string(percent, written.ptr) +
              " %，时钟随机源会抽到越来越多的重复公式，可能很久都生成不完";
  }
  const uint64_t reach = clock ? ClockFormulasBeforeSlowing(clock->ReadingsPerTick(), ItemNames.size(), settings)
                               : std::numeric_limits<uint64_t>::max();
  if (static_cast<uint64_t>(settings.Count) > reach)
    warning += (warning.empty() ? "" : "；") + std::string("这台电脑的计时器太粗，时钟随机源连续几次读到同一个值，") +
               (reach < 1000 ? "这次生成会很慢" : "生成约 " + RoughCount(reach) + "以后会越来越慢") +
               "，可能很久都生成不完";
  return warning;
}

double ShareOfDistinctFormulas(const TGenerationSettings& s, size_t itemCount, uint64_t excludedWithin) {
  const uint64_t distinct =
      CountDistinctFormulas(itemCount, s.MinLength, s.MaxLength, std::numeric_limits<uint64_t>::max());
  const uint64_t possible = distinct - std::min(distinct, excludedWithin);
  return possible == 0 ? 0.0 : static_cast<double>(s.Count) / static_cast<double>(possible);
}

void GenerateFormulas(const std::vector<std::string>& ItemNames, const TGenerationSettings& settings,
                      Progress& progress, UniformSource& random, FormulaTable& table,
                      const ExcludedFormulas* excluded) {
  RunGeneration(
      ItemNames, settings, progress, table, excluded, [&random](Run& run) { UniformMainLoop(random, run); },
      [&random](int32_t range) { return static_cast<int32_t>(random.Below(static_cast<uint32_t>(range))); });
}

void GenerateFormulas(const std::vector<std::string>& ItemNames, const TGenerationSettings& settings,
                      Progress& progress, RandomSource& random, FormulaTable& table, const ExcludedFormulas* excluded) {
  RunGeneration(
      ItemNames, settings, progress, table, excluded, [&random](Run& run) { ClockMainLoop(random, run); },
      [&random](int32_t range) { return random.RandomBelow(range); });
}

}  // namespace hc
