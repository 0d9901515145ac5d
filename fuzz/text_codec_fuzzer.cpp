// Text decoding on any bytes gives valid UTF-8 without a zero byte, and the
// decoded text survives being written in either encoding and read again.
#include <string>

#include "files/text_codec.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using hc::fuzz::Check;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = hc::DecodeFileText(bytes);
  Check(hc::fuzz::IsValidUtf8(text), "decoding yields valid UTF-8");
  Check(text.find('\0') == std::string::npos, "a zero byte ends the text");

  const std::string gb = hc::EncodeFileText(text, hc::FileEncoding::Gb18030);
  Check(hc::DecodeFileText(gb) == text, "GB18030 written and read again gives the same text");
  const std::string utf8 = "\xEF\xBB\xBF" + hc::EncodeFileText(text, hc::FileEncoding::Utf8);
  Check(hc::DecodeFileText(utf8) == text, "UTF-8 with a byte-order mark read again gives the same text");
  return 0;
}
