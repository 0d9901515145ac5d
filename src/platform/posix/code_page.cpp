/*
 * Works out the code page from the environment's language variables, afresh at each call.
 */
#include "platform/code_page.h"

#include "platform/language_variables.h"

namespace hc::platform {

unsigned AnsiCodePage() { return CodePageOfLanguage(EnvironmentLanguageVariables()); }

}  // namespace hc::platform
