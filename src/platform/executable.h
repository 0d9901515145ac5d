#pragma once
// Where the running program lies.
#include <filesystem>

namespace hc::platform {

// The running program's own file (/proc/self/exe, or GetModuleFileNameW on
// Windows); empty when the system cannot say.
std::filesystem::path ExecutablePath();

}  // namespace hc::platform
