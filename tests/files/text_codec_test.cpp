#include "files/text_codec.h"

#include <gtest/gtest.h>

#include "base/errors.h"

namespace hc {
namespace {

TEST(TextCodec, Gb18030RoundTripsAndMatchesGbk) {
  const std::string text = "平一生肖+特码地支+7";
  const std::string bytes = EncodeFileText(text, FileEncoding::Gb18030);
  EXPECT_EQ(bytes.substr(0, 4), "\xC6\xBD\xD2\xBB");  // 平一 in GBK
  EXPECT_EQ(DecodeFileText(bytes), text);
  // Characters outside GBK survive too.
  const std::string rare = "𠀀€";
  EXPECT_EQ(DecodeFileText(EncodeFileText(rare, FileEncoding::Gb18030)), rare);
  EXPECT_EQ(EncodeFileText(text, FileEncoding::Utf8), text);
}

TEST(TextCodec, DecodingCases) {
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {"\xEF\xBB\xBF\xE5\xB9\xB3", "平"},              // UTF-8 after a byte-order mark
      {"\xC6\xBD\xFF\xD2\xBB", "平\xEF\xBF\xBD一"},     // a byte that does not decode
      {"\xC6\xBD\xC6", "平\xEF\xBF\xBD"},               // cut off at the end
      {"\xEF\xBB\xBF" "a\xC3" "b", "a\xEF\xBF\xBD" "b"},  // bad UTF-8
      {std::string("ab\0cd", 5), "ab"},                // a zero byte ends the text
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(DecodeFileText(c.bytes), c.text);
}

TEST(TextCodec, EncodingNames) {
  EXPECT_EQ(ParseEncodingName("gb18030"), FileEncoding::Gb18030);
  EXPECT_EQ(ParseEncodingName("GBK"), FileEncoding::Gb18030);
  EXPECT_EQ(ParseEncodingName("utf-8"), FileEncoding::Utf8);
  EXPECT_THROW(ParseEncodingName("latin1"), InputError);
}

}  // namespace
}  // namespace hc
