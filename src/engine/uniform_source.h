#pragma once
// The uniform random source, the user's alternative to the clock-reseeded
// one: std::mt19937_64 (the 64-bit Mersenne Twister of Matsumoto and
// Nishimura, whose every output the C++ standard fixes; MersenneTwister64
// makes the same outputs sooner), with draws below a bound by Lemire's
// multiply-and-reject method (D. Lemire, "Fast Random Integer Generation in
// an Interval", ACM TOMACS 29(1), 2019), which is exactly even and the same
// on every machine: a seed gives the same draws everywhere.
#include <cstdint>

#include "engine/mersenne_twister.h"

namespace hc {

class UniformSource {
 public:
  // A repeatable source: the same seed, the same draws.
  explicit UniformSource(uint64_t seed) : engine_(seed) {}
  explicit UniformSource(MersenneTwister64 engine) : engine_(engine) {}
  // Seeded from the operating system's entropy (std::random_device).
  static UniformSource FromEntropy();

  // Uniform in 0 … range − 1; 0 for range 0 (still one output used).
  uint64_t Below(uint64_t range) {
    auto product = static_cast<unsigned __int128>(engine_()) * range;
    auto low = static_cast<uint64_t>(product);
    if (low < range) {
      const uint64_t threshold = (0 - range) % range;  // 2^64 mod range
      while (low < threshold) {
        product = static_cast<unsigned __int128>(engine_()) * range;
        low = static_cast<uint64_t>(product);
      }
    }
    return static_cast<uint64_t>(product >> 64);
  }

 private:
  MersenneTwister64 engine_;
};

}  // namespace hc
