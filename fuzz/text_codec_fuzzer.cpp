// Text decoding on any bytes gives valid UTF-8 without a zero byte, and the
// decoded text survives being written in either encoding and read again.
#include <string>

#include "base/text_codec.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hc::fuzz::Check;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = hc::DecodeFileText(bytes);
  Check(hc::fuzz::IsValidUtf8(text), "decoding yields valid UTF-8");
  Check(hc::IsValidUtf8(text), "the program's own UTF-8 test agrees");
  Check(text.find('\0') == std::string::npos, "a zero byte ends the text");

  // The same test of validity as the fuzz support's on the raw bytes too.
  Check(hc::IsValidUtf8(bytes) == hc::fuzz::IsValidUtf8(bytes), "IsValidUtf8 agrees with a plain reference");

  // GB18030 bytes that also form UTF-8 with a multi-byte sequence (平 alone
  // is C6 BD) are read as UTF-8 by the reading rule: not checked here.
  const std::string gb = hc::EncodeFileText(text, hc::FileEncoding::Gb18030);
  if (hc::DetectEncoding(gb).encoding == hc::SourceEncoding::Gb18030)
    Check(hc::DecodeFileText(gb) == text, "GB18030 written and read again gives the same text");
  const std::string utf8 = "\xEF\xBB\xBF" + hc::EncodeFileText(text, hc::FileEncoding::Utf8);
  Check(hc::DecodeFileText(utf8) == text, "UTF-8 with a byte-order mark read again gives the same text");
  return 0;
}
