/*
 * Takes the user's languages from environment variables, as Languages() orders them.
 */
#include "platform/ui_language.h"

#include "platform/language_variables.h"

namespace hc::platform {

std::vector<std::string> UiLanguages() { return EnvironmentLanguageVariables().Languages(); }

}  // namespace hc::platform
