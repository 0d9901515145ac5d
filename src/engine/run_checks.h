#pragma once
// What every loop of a generation run shares (generation.cpp sets it up;
// clock_loop, drawn_ahead and remaining_loop draw): the run's state, and the
// check that accepts a candidate or drops it as a repeat. Inline: the loops
// call them once a candidate, tens of millions of times.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/errors.h"
#include "engine/accepted_rows.h"
#include "engine/excluded_formulas.h"
#include "engine/formula_table.h"
#include "engine/generation_settings.h"
#include "engine/previous_rows.h"
#include "engine/progress.h"

namespace hc::generation {

// What one run works on, shared by its steps.
struct Run {
  const TGenerationSettings& settings;
  uint32_t itemCount;
  uint64_t distinctFormulas;  // of the allowed lengths, the excluded ones taken out
  Progress& progress;
  GeneratedRows& rows;
  AcceptedRows& accepted;
  PreviousRows& previous;
  const ExcludedFormulas* excluded;  // may be null
};

// Accepts the candidate with this key as row j unless an accepted row, a
// previous row not yet overwritten or an excluded formula equals it. `hash`
// is HashRowKey(key, keyLength).
inline bool Accept(Run& run, const uint8_t* key, size_t keyLength, uint64_t hash, int64_t j) {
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
inline bool AfterCandidate(Run& run, int64_t j) {
  run.progress.SetDone(static_cast<uint64_t>(j));
  return !run.progress.Cancelled();
}

// The refusal of a run that has `accepted` formulas of `count` and can make
// no more (generation.cpp).
std::string NothingLeftMessage(int64_t accepted, int32_t count);

// Refuses (InputError) to go on once every formula still possible is held by
// a previous row not yet overwritten: no candidate could be accepted.
inline void ThrowIfNothingLeft(const Run& run, int64_t j) {
  if (run.previous.Distinct() >= run.distinctFormulas - static_cast<uint64_t>(j))
    throw InputError(NothingLeftMessage(j, run.settings.Count));
}

// Asks for the memory of the lookup slots a candidate of this hash will read.
inline void Prefetch(const Run& run, uint64_t hash) {
  run.accepted.Prefetch(hash);
  // Excluded formulas are a second table as large as the run's own.
  if (run.excluded != nullptr) run.excluded->Prefetch(hash);
}

// Repeats dropped beyond the accepted rows before a run that may turn to the
// remaining formulas does so: a short run's first repeats do not turn it.
inline constexpr int64_t kTurnSlack = 64;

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

}  // namespace hc::generation
