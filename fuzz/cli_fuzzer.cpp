// hengchuan-cli's argument handling: the input is the words of a command
// line, cut at zero bytes, run in process with the output kept. Every run
// ends with a known status; a failure is one line on standard error, in the
// program's words, with nothing on standard output; the same words give the
// same outcome.
//
// The run stays inside a scratch folder holding an attribute file and a
// formula file: words naming another folder ("/") are left out, and so are
// the options that write files ("--output…") and numbers large enough to make
// a run long.
#include <unistd.h>

#include <string>

#include "base/convert.h"
#include "cli/captured_console.h"
#include "cli/cli.h"
#include "fuzz_support.h"

namespace {

using hc::cli::Outcome;

Outcome RunWords(const std::vector<std::string>& words) { return hc::cli::RunCommand(words); }

// The attribute file (UTF-8 with a byte-order mark) and a formula file, in
// the scratch folder, which becomes the working folder.
void SetUpOnce() {
  static const bool done = [] {
    std::string ini = "\xEF\xBB\xBF; sizes 12, 12, 5, 3, 10, 1, 0\n";
    const int sizes[] = {12, 12, 5, 3, 10, 1, 0};
    for (int a = 0; a < 7; ++a) {
      ini += "[属性" + std::to_string(a) + "]\n";
      for (int m = 0; m < sizes[a]; ++m) ini += "成员" + std::to_string(m) + "=" + std::to_string(m) + "\n";
    }
    hc::fuzz::WriteScratchFile("属性.ini", ini);
    std::string formulas;
    for (int i = 0; i < 30; ++i) formulas += "平一属性0+特码属性1+" + std::to_string(i % 12) + "\r\n";
    hc::fuzz::WriteScratchFile("公式.txt", formulas);
    hc::fuzz::WriteScratchFile("空.txt", "");
    hc::fuzz::Check(chdir(hc::fuzz::ScratchDir().c_str()) == 0, "chdir to the scratch folder");
    return true;
  }();
  (void)done;
}

bool Admissible(const std::string& word) {
  if (word.find('/') != std::string::npos || word.rfind("--output", 0) == 0) return false;
  const size_t eq = word.rfind("--", 0) == 0 ? word.find('=') : std::string::npos;
  int32_t value = 0;
  if (hc::TryStrToInt(eq == std::string::npos ? word : word.substr(eq + 1), value) && (value > 3000 || value < -3000))
    return false;
  return true;
}

// Error lines are Chinese, or one of the texts the program shares with the
// window ("'x' is not a valid integer value", "List index out of bounds (1)").
bool InTheProgramsWords(const std::string& err) {
  for (unsigned char c : err)
    if (c >= 0x80) return true;
  return err.find("is not a valid integer value") != std::string::npos ||
         err.find("List index out of bounds") != std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hc::fuzz::Check;
  SetUpOnce();
  std::vector<std::string> words = hc::fuzz::SplitAtZero(data, size);
  if (words.size() == 1 && words[0].empty()) words.clear();
  bool wordsAreText = true;
  for (const std::string& w : words) {
    if (!Admissible(w)) return 0;
    wordsAreText = wordsAreText && hc::fuzz::IsValidUtf8(w) && w.find_first_of("\r\n") == std::string::npos;
  }
  if (!words.empty() && words[0] == "generate") {
    bool seeded = false;
    for (const std::string& w : words) seeded = seeded || w.rfind("--seed", 0) == 0;
    if (!seeded) words.insert(words.end(), {"--seed", "1"});  // the same words, the same formulas
  }

  const Outcome outcome = RunWords(words);
  Check(outcome.status == 0 || outcome.status == 1 || outcome.status == 2, "the status is 0, 1 or 2");
  if (outcome.status != 0) {
    Check(outcome.out.empty(), "a failure writes nothing on standard output");
    Check(!outcome.err.empty() && outcome.err.back() == '\n', "a failure says why on standard error");
    Check(InTheProgramsWords(outcome.err), "a failure is told in the program's words");
    if (wordsAreText) {
      Check(outcome.err.find('\n') == outcome.err.size() - 1, "a failure is one line");
      Check(hc::fuzz::IsValidUtf8(outcome.err), "a failure is valid UTF-8");
    }
  }
  Check(RunWords(words) == outcome, "the same words give the same outcome");
  return 0;
}
