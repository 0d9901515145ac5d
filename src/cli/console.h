#pragma once
// Where the command-line tool's output goes. The program writes to its
// standard output and error; tests run commands in process and keep what
// they print. Abstract so that Main can be run with its output captured.
#include <optional>
#include <string>
#include <string_view>

#include "base/text_codec.h"

namespace hc::cli {

class Console {
 public:
  virtual ~Console() = default;
  // Standard output: text (UTF-8, whole characters in each call). FileError
  // when it cannot be written.
  virtual void Out(std::string_view text) = 0;
  // Standard output: formula file bytes, written as they are (GB18030 or
  // UTF-8, CR LF: generate's own format). FileError when it cannot be written.
  virtual void OutBytes(std::string_view bytes) = 0;
  // Pushes what Out has buffered; FileError when it cannot be written.
  virtual void FlushOut() = 0;
  // Standard error: one-line messages and the progress line (UTF-8 text).
  virtual void Err(std::string_view text) = 0;
  // True when standard error is a terminal, where the progress line is drawn.
  virtual bool ErrIsTerminal() const = 0;
  // The encoding --encoding names, for text written to a file or a pipe.
  virtual void SetTextEncoding(FileEncoding encoding) = 0;
  // The system's ANSI code page (platform/code_page.h), which the encoding of
  // saves and the reading rule default to.
  virtual unsigned AnsiCodePage() const = 0;
};

// The process's own standard output and error. Text reaches a terminal as
// text (a Windows console is given UTF-16). Text written to a file or a pipe
// is what a reader expects there: on Windows in the console's code page with
// CR LF line ends (GB18030, which is GBK for every GBK character, for code
// page 936; Big5 for 950, a character it lacks shown as "?"; UTF-8 for any
// other code page, since the program's Chinese text does not fit in them),
// on Linux UTF-8 with LF; --encoding chooses GB18030, Big5 or UTF-8 instead,
// the line ends staying the system's.
class StdConsole final : public Console {
 public:
  void Out(std::string_view text) override;
  void OutBytes(std::string_view bytes) override;
  void FlushOut() override;
  void Err(std::string_view text) override;
  bool ErrIsTerminal() const override;
  void SetTextEncoding(FileEncoding encoding) override { encoding_ = encoding; }
  unsigned AnsiCodePage() const override;

 private:
  std::string ForStream(bool terminal, std::string_view text) const;

  std::optional<FileEncoding> encoding_;
};

}  // namespace hc::cli
