#pragma once
// The one owner of a file descriptor: it closes the descriptor on every path,
// the error path included. Close() is the checked close for writers, whose
// data may only fail to reach the file at that point.
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace hc {

class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  // Unchecked: a reader, or an error path, loses nothing when close fails.
  ~UniqueFd() {
    if (fd_ >= 0) (void)::close(fd_);
  }
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) (void)::close(fd_);  // as in the destructor
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

  // Closes now: 0, or the errno of a failed close. The descriptor is gone
  // either way (Linux frees it even when close reports an error).
  int Close() {
    if (fd_ < 0) return 0;
    const int result = ::close(std::exchange(fd_, -1));
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_ = -1;
};

}  // namespace hc
