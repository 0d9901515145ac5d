/*
 * Walks the text once with a single position p, reading one quoted or plain item per pass and then
 * stepping over at most one delimiter and the blanks around it.
 */
#include "elements/split_delimited.h"

namespace hc {

namespace {
bool IsBlank(char c) {
  auto u = static_cast<unsigned char>(c);
  return u >= 1 && u <= 32;
}
}  // namespace

std::vector<std::string> SplitDelimited(std::string_view text, char delimiter) {
  std::vector<std::string> items;
  const size_t n = text.size();
  size_t p = 0;
  auto skipBlanks = [&] {
    while (p < n && IsBlank(text[p])) ++p;
  };
  skipBlanks();
  while (p < n) {
    std::string item;
    if (text[p] == '"') {
      ++p;
      while (p < n) {
        if (text[p] == '"') {
          if (p + 1 < n && text[p + 1] == '"') {
            item += '"';
            p += 2;
            continue;
          }
          ++p;  // the closing quote
          break;
        }
        item += text[p++];
      }
    } else {
      // Starting on a delimiter gives an empty item, so a,,b split at commas yields a, an empty
      // item and b; the delimiter is consumed below, which keeps the loop moving.
      size_t start = p;
      while (p < n && !IsBlank(text[p]) && text[p] != delimiter) ++p;
      item.assign(text.substr(start, p - start));
    }
    items.push_back(std::move(item));
    skipBlanks();
    if (p < n && text[p] == delimiter) {
      if (p + 1 == n) items.emplace_back();
      ++p;
      skipBlanks();
    }
  }
  return items;
}

}  // namespace hc
