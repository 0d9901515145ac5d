#include "engine/uniform_source.h"

#include <array>

namespace hc {

UniformSource UniformSource::FromEntropy() {
  std::random_device device;
  std::array<std::seed_seq::result_type, 8> words;
  for (auto& word : words) word = device();
  std::seed_seq sequence(words.begin(), words.end());
  UniformSource source(0);
  source.engine_.seed(sequence);
  return source;
}

}  // namespace hc
