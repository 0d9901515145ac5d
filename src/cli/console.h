#pragma once
// Where the command-line tool's output goes. The program writes to its
// standard output and error; tests run commands in process and keep what
// they print. Abstract so that Main can be run with its output captured.
#include <string_view>

namespace hc::cli {

class Console {
 public:
  virtual ~Console() = default;
  // Standard output, bytes as they are (formula text is GB18030 or UTF-8).
  // FileError when it cannot be written.
  virtual void Out(std::string_view bytes) = 0;
  // Pushes what Out has buffered; FileError when it cannot be written.
  virtual void FlushOut() = 0;
  // Standard error: one-line messages and the progress line (UTF-8).
  virtual void Err(std::string_view text) = 0;
  // True when standard error is a terminal, where the progress line is drawn.
  virtual bool ErrIsTerminal() const = 0;
};

// The process's own standard output and error.
class StdConsole final : public Console {
 public:
  void Out(std::string_view bytes) override;
  void FlushOut() override;
  void Err(std::string_view text) override;
  bool ErrIsTerminal() const override;
};

}  // namespace hc::cli
