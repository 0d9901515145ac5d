#include "cli/console.h"

#include <unistd.h>

#include <cstdio>

#include "base/errors.h"

namespace hc::cli {

void StdConsole::Out(std::string_view bytes) {
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
    throw FileError("无法写入标准输出。");
}

void StdConsole::FlushOut() {
  if (std::fflush(stdout) != 0) throw FileError("无法写入标准输出。");
}

void StdConsole::Err(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

bool StdConsole::ErrIsTerminal() const { return isatty(STDERR_FILENO) == 1; }

}  // namespace hc::cli
