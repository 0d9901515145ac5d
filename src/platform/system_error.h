#pragma once
// What the platform layer throws or returns when the system refuses: an errno
// value (on Windows the system's error mapped to the errno value that names
// it, EIO where none does), for the caller's message.
namespace hc::platform {

struct SystemError {
  int code;
};

}  // namespace hc::platform
