#pragma once
// The name a save writes, from the name the user typed.
#include <string>

namespace hc {

// The name a save writes: ".txt" is appended unless the lower-case name
// already contains ".txt" somewhere.
std::string TxtFileName(std::string name);

}  // namespace hc
