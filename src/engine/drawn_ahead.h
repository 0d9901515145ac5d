#pragma once
// The uniform source's main loop: candidates drawn ahead, a block at a time,
// on a thread of their own (MakeAhead, base/make_ahead.h), while the run
// checks those drawn before. Drawing a candidate (some twenty draws of the
// Mersenne Twister, keyed and hashed) costs about as much as checking it.
//
// The memory of a candidate's lookup slot is asked for kAhead candidates
// before it is checked: at ten million rows a slot is a random place in
// 16 MB, and waiting for it was half of a run's time. That is also why the
// source, after the loop, stands kAhead candidates past the last one
// checked, as it did when one thread drew each candidate kAhead ahead: the
// draws do not depend on when they are made, so the source is set back to
// where the block of the last candidate checked began and the candidates
// up to that point are drawn again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/run_checks.h"
#include "engine/uniform_source.h"

namespace hc::generation {

class DrawnAhead {
 public:
  static constexpr size_t kAhead = 8;

  DrawnAhead(UniformSource& source, Run& run);

  // The main loop, up to Count accepted rows or a stop; true when it ended
  // to turn to the remaining formulas (with `mayTurn`, once more candidates
  // were dropped than accepted). From kRowsWorthAThread formulas on, the
  // candidates are drawn on a second thread. `source` is set back as above
  // on every path, an exception included.
  bool Loop(bool mayTurn);

 private:
  static constexpr int64_t kRowsWorthAThread = 4096;
  // Blocks of up to 1,024 candidates or 32 KB of keys: some 30 KB a block.
  // Larger blocks took more memory at a run's peak and were no quicker;
  // smaller ones were slower (bench/README.md).
  static constexpr size_t kBlockBytes = 32 << 10;

  struct Block {
    UniformSource before{0};       // the source before the block's first candidate
    uint64_t first = 0;            // candidates drawn before it
    std::vector<uint8_t> keys;     // one after another
    std::vector<uint32_t> starts;  // where each key starts, and where the last one ends
    std::vector<uint64_t> hashes;  // each key's
  };

  // The source as the loop on one thread left it.
  void SetSourceBack();

  UniformSource& source_;
  Run& run_;
  UniformSource drawing_;
  size_t blockSize_;
  UniformSource resumeFrom_ = drawing_;
  uint64_t resumeFirst_ = 0;
  uint64_t checked_ = 0;
};

}  // namespace hc::generation
