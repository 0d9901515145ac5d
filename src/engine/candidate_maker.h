#pragma once
// How a run draws a candidate and writes its row key: a length below
// MaxLength + 1, drawn again until it is at least MinLength, then each item
// index, the indices sorted (or counted) into the key. `Draws` makes the
// draws of one source (UniformDraws below; the clock source's in
// clock_loop.cpp), the same steps for both.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/generation_settings.h"
#include "engine/row_key.h"
#include "engine/sort_indices.h"
#include "engine/uniform_source.h"

namespace hc::generation {

// The candidate draws of the uniform source.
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

}  // namespace hc::generation
