#pragma once
// The bundled attribute file (mdata/属性.ini), which the CLI's tests run on.
#include <string>

namespace hc::test {

inline const std::string kSample = HC_SAMPLE_INI;

}  // namespace hc::test
