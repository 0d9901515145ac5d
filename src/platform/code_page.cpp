/*
 * Picks a code page by whether the language of messages reads as a Chinese tag.
 */
#include "platform/code_page.h"

#include <optional>
#include <string>

namespace hc::platform {

unsigned CodePageOfLanguage(const LanguageVariables& variables) {
  const std::string language = variables.MessagesLanguage();
  const std::optional<ChineseTag> tag = ReadChineseTag(language);
  // The dereferences below need a tag.
  if (!tag) return kUtf8CodePage;
  return tag->Traditional() ? kBig5CodePage : kGbkCodePage;
}

}  // namespace hc::platform
