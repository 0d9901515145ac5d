// The formula file reader on any bytes: the lines it reads, written and read
// again, are the same lines, and writing them again gives the same bytes. A
// file already in the written form (GB18030, CR LF after every line) is
// written back byte for byte.
#include <string>

#include "files/formula_file.h"
#include "fuzz_support.h"

namespace {

// CR LF after every line and no other CR or LF.
bool EndsEveryLineWithCrLf(std::string_view bytes) {
  if (bytes.empty()) return true;
  if (bytes.size() < 2 || bytes.substr(bytes.size() - 2) != "\r\n") return false;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hc::fuzz::Check;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto file = hc::fuzz::WriteScratchFile("公式.txt", input);
  const std::vector<std::string> lines = hc::ReadFormulaFile(file);
  for (const std::string& line : lines) {
    Check(hc::fuzz::IsValidUtf8(line), "a line is valid UTF-8");
    Check(line.find_first_of("\r\n") == std::string::npos, "a line holds no line end");
  }

  const auto written = hc::fuzz::ScratchDir() / "written.txt";
  hc::WriteFormulaFile(written, hc::FormulaTable(lines), hc::FileEncoding::Gb18030);
  const std::string bytes = hc::fuzz::ReadWholeFile(written);
  Check(hc::ReadFormulaFile(written) == lines, "written and read again: the same lines");
  hc::WriteFormulaFile(written, hc::FormulaTable(hc::ReadFormulaFile(written)), hc::FileEncoding::Gb18030);
  Check(hc::fuzz::ReadWholeFile(written) == bytes, "written again: the same bytes");

  const bool canonical = input.find('\0') == std::string_view::npos && input.rfind("\xEF\xBB\xBF", 0) != 0 &&
                         EndsEveryLineWithCrLf(input) &&
                         hc::EncodeFileText(hc::DecodeFileText(input), hc::FileEncoding::Gb18030) == input;
  if (canonical) Check(bytes == input, "a file in the written form is written back byte for byte");

  return 0;
}
