#pragma once
// The two kinds of failure every command reports. Both carry the one-line
// message the user sees.
#include <stdexcept>
#include <string>

namespace hc {

// What the user typed or chose cannot be used (a bad number, an impossible
// setting). The command changes nothing it has not already changed.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that cannot be read or written. The message names the file and
// gives the system's reason.
class FileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace hc
