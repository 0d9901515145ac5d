#pragma once
// The loop that writes a staging file's content over its target, on every
// system: pieces of a megabyte, a test's injected failure, and PartlyWritten
// saying how far it came once a byte has changed.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/file_replacement.h"

namespace hc::platform {

// Copies `size` bytes: `read(buffer, n, at)` and `write(bytes, n, at)` give
// how many bytes they moved, or minus the errno value. `failAfter` (-1 for
// none): an I/O error after that many bytes, for tests. Returns nothing;
// throws PartlyWritten naming `target` (`oldSize` bytes before).
template <typename Read, typename Write>
void CopyInPieces(uint64_t size, int64_t failAfter, const std::filesystem::path& target, uint64_t oldSize, Read&& read,
                  Write&& write) {
  constexpr size_t kPiece = size_t{1} << 20;
  uint64_t done = 0;
  const auto fail = [&](int error, const char* operation) {
    throw PartlyWritten(error, operation, target, done, size, oldSize);
  };
  const std::unique_ptr<char[]> buffer(new char[kPiece]);
  while (done < size) {
    size_t piece = static_cast<size_t>(std::min<uint64_t>(size - done, kPiece));
    if (failAfter >= 0) {
      if (done >= static_cast<uint64_t>(failAfter)) fail(EIO, "write");
      piece = static_cast<size_t>(std::min<uint64_t>(piece, static_cast<uint64_t>(failAfter) - done));
    }
    const int64_t got = read(buffer.get(), piece, done);
    if (got <= 0) fail(got < 0 ? static_cast<int>(-got) : EIO, "read");
    for (size_t put = 0; put < static_cast<size_t>(got);) {
      const int64_t n = write(buffer.get() + put, static_cast<size_t>(got) - put, done);
      if (n <= 0) fail(n < 0 ? static_cast<int>(-n) : EIO, "write");
      put += static_cast<size_t>(n);
      done += static_cast<uint64_t>(n);
    }
  }
}

}  // namespace hc::platform
