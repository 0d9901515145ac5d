// A compiled catalogue read from any bytes: no crash, or a catalogue whose
// every translation is valid UTF-8 and is what Translate gives for its
// context and source (the first, where a file holds one twice).
#include <string>

#include "base/qm_catalogue.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hc::fuzz::Check;
  const std::optional<hc::QmCatalogue> catalogue =
      hc::QmCatalogue::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!catalogue) return 0;
  const hc::QmCatalogue::Message* before = nullptr;
  for (const hc::QmCatalogue::Message& message : catalogue->messages()) {
    Check(hc::fuzz::IsValidUtf8(message.translation), "a translation is valid UTF-8");
    Check(!message.source.empty(), "a message has a source text");
    const bool first = !before || before->context != message.context || before->source != message.source;
    if (first)
      Check(catalogue->Translate(message.context, message.source) == message.translation, "Translate finds it");
    before = &message;
  }
  return 0;
}
