// Text decoding on any bytes gives valid UTF-8 without a zero byte, and the
// decoded text survives being written in each encoding and read again; a
// character Big5 lacks is found before a save and refused, never written.
#include <string>

#include "base/gb18030.h"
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

  // Big5 where the system is Traditional Chinese: the same rule, Big5 in
  // GB18030's place.
  const hc::ReadingRule traditional = hc::ReadingRuleFor(950), big5 = hc::NamedEncoding(hc::FileEncoding::Big5);
  const hc::SourceEncoding simplified = hc::DetectEncoding(bytes).encoding;
  Check(hc::DetectEncoding(bytes, traditional).encoding ==
            (simplified == hc::SourceEncoding::Gb18030 ? hc::SourceEncoding::Big5 : simplified),
        "Big5 takes GB18030's place and no other");
  const std::string asBig5 = hc::DecodeFileText(bytes, big5);
  Check(hc::fuzz::IsValidUtf8(asBig5) && asBig5.find('\0') == std::string::npos,
        "Big5 decoding yields valid UTF-8 without a zero byte");

  // A text Big5 holds is written and read back; one it does not hold is
  // refused at the character SaveCharacters names, never written with "?".
  for (const std::string* t : {&text, &asBig5}) {
    hc::SaveCharacters characters(hc::FileEncoding::Big5);
    characters.Add(*t);
    try {
      const std::string written = hc::EncodeFileText(*t, hc::FileEncoding::Big5);
      Check(!characters.missing(), "Big5 writes only what SaveCharacters finds it holds");
      // Big5 bytes that start as a UTF-8 byte-order mark (EF BB, BF ..) are
      // read as UTF-8 by the reading rule: not checked here.
      if (hc::DetectEncoding(written, big5).encoding == hc::SourceEncoding::Big5)
        Check(hc::DecodeFileText(written, big5) == *t, "Big5 written and read again gives the same text");
    } catch (const hc::NotInEncoding& e) {
      Check(characters.missing() && *characters.missing() == e.character(),
            "the character refused is the first SaveCharacters finds");
    }
    const std::string shown = hc::EncodeShownText(*t, hc::FileEncoding::Big5);
    Check(!characters.missing() || shown.find('?') != std::string::npos, "text shown marks what Big5 lacks");
  }

  // The characters named for GBK readers are outside GBK, each once.
  hc::SaveCharacters gbk(hc::FileEncoding::Gb18030);
  gbk.Add(asBig5);
  gbk.AddRaw(bytes.substr(0, bytes.find('\0')), hc::SourceEncoding::Gb18030);
  const std::vector<char32_t>& named = gbk.notGbk();
  Check(named.size() <= hc::SaveCharacters::kShown && !gbk.missing(), "at most ten named, none missing");
  for (size_t i = 0; i < named.size(); ++i) {
    Check(!hc::GbkHolds(named[i]), "a character named is outside GBK");
    for (size_t j = 0; j < i; ++j) Check(named[i] != named[j], "each named once");
  }
  return 0;
}
