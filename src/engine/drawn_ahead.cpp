/*
 * Runs the uniform source's candidates through a draw step and a check step that hand blocks to
 * each other through MakeAhead. Drawing works on a private copy of the source, and each block
 * records that copy's state and the candidate count at its start. The check step keeps the record
 * of its latest block in members, from which the caller's source is rebuilt at the end.
 */
#include "engine/drawn_ahead.h"

#include <algorithm>
#include <array>
#include <functional>

#include "base/make_ahead.h"
#include "engine/candidate_maker.h"
#include "engine/row_key.h"

namespace hc::generation {

DrawnAhead::DrawnAhead(UniformSource& source, Run& run)
    : source_(source),
      run_(run),
      drawing_(source),
      blockSize_(static_cast<size_t>(std::clamp<int64_t>(run.settings.Count / 4, 256, 1024))) {}

bool DrawnAhead::Loop(bool mayTurn) {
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
      // Only the key's length is added to `at`, so the next key overwrites the zero bytes Make
      // leaves after this one.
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
      // Counted before Check, so the candidate that ends the run is included in what SetSourceBack
      // replays.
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

void DrawnAhead::SetSourceBack() {
  source_ = resumeFrom_;
  UniformDraws draws{source_};
  CandidateMaker<UniformDraws> maker(draws, run_.settings, run_.itemCount);
  std::vector<uint8_t> key;
  // With a block starting at candidate 1024 and checked_ at 1030, candidates 1024 to 1037 are
  // drawn again and their keys dropped.
  for (uint64_t k = resumeFirst_; k < checked_ + kAhead; ++k) maker.Make(key, 0);
}

}  // namespace hc::generation
