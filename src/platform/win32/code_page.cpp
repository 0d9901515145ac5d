/*
 * Asks Windows for the ANSI code page on every call, uncached.
 */
#include <windows.h>

#include "platform/code_page.h"

namespace hc::platform {

unsigned AnsiCodePage() { return GetACP(); }

}  // namespace hc::platform
