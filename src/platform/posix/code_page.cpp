#include <cstdlib>

#include "platform/code_page.h"

namespace hc::platform {

unsigned AnsiCodePage() {
  return CodePageOfLanguage(std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
                            std::getenv("LANG"));
}

}  // namespace hc::platform
