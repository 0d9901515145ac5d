// SplitDelimited: the first byte is the delimiter, the rest the typed text.
// Items written back quoted (inner quotes doubled) and joined by the
// delimiter split into the same items; an unquoted item never holds a blank
// or the delimiter; valid UTF-8 splits into valid UTF-8.
#include <string>

#include "elements/split_delimited.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hc::fuzz::Check;
  if (size == 0) return 0;
  const char delimiter = static_cast<char>(data[0]);
  // The callers split at "," and "-": an ASCII delimiter that is neither a
  // blank nor the quote.
  const auto d = static_cast<unsigned char>(delimiter);
  if (d <= 32 || d >= 0x80 || delimiter == '"') return 0;
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::vector<std::string> items = hc::SplitDelimited(text, delimiter);

  const bool quoted = text.find('"') != std::string::npos;
  for (const std::string& item : items) {
    if (!quoted) {
      for (char c : item) {
        const auto u = static_cast<unsigned char>(c);
        Check(c != delimiter && (u == 0 || u > 32), "an unquoted item holds no blank or delimiter");
      }
    }
  }
  if (!quoted && hc::fuzz::IsValidUtf8(text))
    for (const std::string& item : items) Check(hc::fuzz::IsValidUtf8(item), "valid UTF-8 splits into valid UTF-8");

  std::string joined;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) joined += delimiter;
    joined += '"';
    for (char c : items[i]) {
      if (c == '"') joined += '"';
      joined += c;
    }
    joined += '"';
  }
  Check(hc::SplitDelimited(joined, delimiter) == items, "quoted items split back into the same items");
  return 0;
}
