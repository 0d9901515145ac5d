/*
 * Builds a source whose generator is seeded from eight std::random_device words, passed through a
 * std::seed_seq.
 */
#include "engine/uniform_source.h"

#include <array>
#include <random>

namespace hc {

UniformSource UniformSource::FromEntropy() {
  std::random_device device;
  std::array<std::seed_seq::result_type, 8> words;
  for (auto& word : words) word = device();
  std::seed_seq sequence(words.begin(), words.end());
  return UniformSource(MersenneTwister64(sequence));
}

}  // namespace hc
