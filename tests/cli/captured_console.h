#pragma once
// A console that keeps what a command prints, for running commands in the
// test process (the tests and the fuzz target of the command line).
#include <string>

#include "cli/cli.h"
#include "cli/console.h"
#include "platform/code_page.h"

namespace hc::cli {

class CapturedConsole final : public Console {
 public:
  std::string out, err;
  // Text as the commands give it (UTF-8, LF): what the system makes of it
  // on the way out is the separate program's tests' concern.
  void Out(std::string_view text) override { out += text; }
  void OutBytes(std::string_view bytes) override { out += bytes; }
  void FlushOut() override {}
  void Err(std::string_view text) override { err += text; }
  bool ErrIsTerminal() const override { return false; }
  void SetTextEncoding(FileEncoding) override {}
  // Simplified Chinese Windows, whatever system the tests run on.
  unsigned ansiCodePage = platform::kGbkCodePage;
  unsigned AnsiCodePage() const override { return ansiCodePage; }
};

struct Outcome {
  int status;
  std::string out, err;
  bool operator==(const Outcome&) const = default;
};

// Runs one command line in this process, on a system of `ansiCodePage`.
inline Outcome RunCommand(const std::vector<std::string>& words, unsigned ansiCodePage = platform::kGbkCodePage) {
  CapturedConsole console;
  console.ansiCodePage = ansiCodePage;
  const int status = Run(words, console);
  return {status, console.out, console.err};
}

}  // namespace hc::cli
