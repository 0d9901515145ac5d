// The formula file reader on any bytes: every line reads as valid UTF-8 on
// one line; the lines written back in the encoding they were read in, and
// read again, are the same lines, and writing them again gives the same
// bytes; a file already in the written form (CR LF after every line, no
// byte-order mark) is written back byte for byte, whatever its bytes. The
// same where Big5 takes GB18030's place (a Traditional Chinese system).
#include <string>

#include "files/read_formula_file.h"
#include "files/write_formula_file.h"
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

std::vector<std::string> Texts(const hc::ImportedLines& lines) {
  std::vector<std::string> texts(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) lines.AppendText(i, texts[i]);
  return texts;
}

std::vector<std::string> Raws(const hc::ImportedLines& lines) {
  std::vector<std::string> raws;
  for (size_t i = 0; i < lines.size(); ++i) raws.emplace_back(lines.Raw(i));
  return raws;
}

hc::FileEncoding WrittenAs(const hc::ImportedLines& lines) {
  switch (lines.encoding()) {
    case hc::SourceEncoding::Gb18030:
      return hc::FileEncoding::Gb18030;
    case hc::SourceEncoding::Big5:
      return hc::FileEncoding::Big5;
    default:
      return hc::FileEncoding::Utf8;
  }
}

void CheckReadAndWritten(std::string_view input, const hc::ReadingRule& rule) {
  using hc::fuzz::Check;
  const hc::ImportedLines lines = hc::ReadFormulaFile(hc::fuzz::WriteScratchFile("公式.txt", input), rule);
  const std::vector<std::string> texts = Texts(lines);
  for (const std::string& text : texts) {
    Check(hc::fuzz::IsValidUtf8(text), "a line reads as valid UTF-8");
    Check(text.find_first_of("\r\n") == std::string::npos, "a line holds no line end");
  }

  const auto written = hc::fuzz::ScratchDir() / "written.txt";
  hc::WriteFormulaFile(written, hc::FormulaTable(lines), WrittenAs(lines));
  const std::string bytes = hc::fuzz::ReadWholeFile(written);
  const hc::ImportedLines again = hc::ReadFormulaFile(written, rule);
  Check(Texts(again) == texts, "written and read again: the same lines");
  hc::WriteFormulaFile(written, hc::FormulaTable(again), WrittenAs(again));
  Check(hc::fuzz::ReadWholeFile(written) == bytes, "written again: the same bytes");

  const bool writtenForm = input.find('\0') == std::string_view::npos && input.rfind("\xEF\xBB\xBF", 0) != 0 &&
                           input.rfind("\xFF\xFE", 0) != 0 && input.rfind("\xFE\xFF", 0) != 0 &&
                           EndsEveryLineWithCrLf(input);
  if (writtenForm) Check(bytes == input, "a file in the written form is written back byte for byte");
  if ((lines.encoding() == hc::SourceEncoding::Gb18030 || lines.encoding() == hc::SourceEncoding::Big5) &&
      input.find('\0') == std::string_view::npos)
    Check(Raws(again) == Raws(lines), "GB18030 and Big5 lines keep their bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckReadAndWritten(input, {});
  CheckReadAndWritten(input, hc::ReadingRuleFor(950));
  return 0;
}
