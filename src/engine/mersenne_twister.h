#pragma once
// The 64-bit Mersenne Twister (Matsumoto and Nishimura), output for output
// std::mt19937_64, whose every output the C++ standard fixes. The library's
// own engine renews its state with a branch a word, which the compiler
// leaves as it is; written without the branch, the loop is vectorised, and
// a draw costs less than half as much (bench/README.md, "The run on two
// cores").
#include <array>
#include <cstddef>
#include <cstdint>
#include <random>

namespace hc {

class MersenneTwister64 {
 public:
  // As std::mt19937_64(seed).
  explicit MersenneTwister64(uint64_t seed) {
    state_[0] = seed;
    for (size_t i = 1; i < kWords; ++i)
      state_[i] = 6364136223846793005ull * (state_[i - 1] ^ (state_[i - 1] >> 62)) + i;
  }
  // As std::mt19937_64(sequence).
  explicit MersenneTwister64(std::seed_seq& sequence) {
    std::array<uint32_t, 2 * kWords> words;
    sequence.generate(words.begin(), words.end());
    for (size_t i = 0; i < kWords; ++i) state_[i] = words[2 * i] | static_cast<uint64_t>(words[2 * i + 1]) << 32;
    // A state of zeros (the first word's upper 33 bits, the rest whole) is
    // no state: it gets its top bit.
    bool zero = (state_[0] & 0xFFFFFFFF80000000ull) == 0;
    for (size_t i = 1; i < kWords && zero; ++i) zero = state_[i] == 0;
    if (zero) state_[0] = 1ull << 63;
  }

  uint64_t operator()() {
    if (next_ == kWords) Renew();
    uint64_t z = state_[next_++];
    z ^= (z >> 29) & 0x5555555555555555ull;
    z ^= (z << 17) & 0x71D67FFFEDA60000ull;
    z ^= (z << 37) & 0xFFF7EEE000000000ull;
    return z ^ (z >> 43);
  }

 private:
  static constexpr size_t kWords = 312, kShift = 156;

  static uint64_t Twist(uint64_t word, uint64_t following, uint64_t distant) {
    const uint64_t y = (word & 0xFFFFFFFF80000000ull) | (following & 0x7FFFFFFFull);
    return distant ^ (y >> 1) ^ ((0 - (y & 1)) & 0xB5026F5AA96619E9ull);
  }
  void Renew() {
    for (size_t i = 0; i < kWords - kShift; ++i) state_[i] = Twist(state_[i], state_[i + 1], state_[i + kShift]);
    for (size_t i = kWords - kShift; i < kWords - 1; ++i)
      state_[i] = Twist(state_[i], state_[i + 1], state_[i + kShift - kWords]);
    state_[kWords - 1] = Twist(state_[kWords - 1], state_[0], state_[kShift - 1]);
    next_ = 0;
  }

  std::array<uint64_t, kWords> state_;
  size_t next_ = kWords;
};

}  // namespace hc
