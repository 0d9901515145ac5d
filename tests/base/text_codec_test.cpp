#include "base/text_codec.h"
#include "base/utf8_path.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/errors.h"
#include "support/temp_dir.h"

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

TEST(TextCodec, ReadingRuleCases) {
  struct Case {
    std::string bytes;
    SourceEncoding encoding;
    std::string text;
  } cases[] = {
      {"\xEF\xBB\xBF\xE5\xB9\xB3", SourceEncoding::Utf8, "平"},   // UTF-8 after a byte-order mark
      {"\xE5\xB9\xB3+1\r\n", SourceEncoding::Utf8, "平+1\r\n"},   // UTF-8 without a mark
      {"\xC6\xBD\xB6\xFE+1", SourceEncoding::Gb18030, "平二+1"},  // GBK
      {"abc+1", SourceEncoding::Gb18030, "abc+1"},                // ASCII reads the same either way
      {"\xE5\xB9\xB3\xB6\xFE", SourceEncoding::Gb18030,
       "骞扯\xEF\xBF\xBD"},                                   // UTF-8 平 then GBK 二: not all valid UTF-8
      {"\xC6\xBD\xD2\xBB", SourceEncoding::Gb18030, "平一"},  // GBK 平一 is valid UTF-8 too, as ƽһ
      {"[\xD0\xA1]\r\n\xCB\xAE=1\r\n", SourceEncoding::Gb18030, "[小]\r\n水=1\r\n"},  // С and ˮ as UTF-8
      {"\xC3\xA9\xE5\xB9\xB3", SourceEncoding::Utf8, "é平"},  // as many long characters as two-byte ones
      {std::string("\xFF\xFE\x73\x5E+\0", 6), SourceEncoding::Utf16Le, "平+"},
      {std::string("\xFE\xFF\x5E\x73\0+", 6), SourceEncoding::Utf16Be, "平+"},
      {std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), SourceEncoding::Utf16Le, "😀"},         // a surrogate pair
      {std::string("\xFF\xFE\x3D\xD8+\0", 6), SourceEncoding::Utf16Le, "\xEF\xBF\xBD+"},  // a lone surrogate
      {std::string("\xFF\xFE+\0+\0\0\0x\0", 10), SourceEncoding::Utf16Le, "++"},          // a zero unit ends the text
      {"\xFF\xFE+", SourceEncoding::Utf16Le, "\xEF\xBF\xBD"},                             // half a unit
      {"\xC6\xBD\xFF\xD2\xBB", SourceEncoding::Gb18030, "平\xEF\xBF\xBD一"},              // a byte that does not decode
      {"\xC6\xBD\xC6", SourceEncoding::Gb18030, "平\xEF\xBF\xBD"},                        // cut off at the end
      {"A\x80"
       "B",
       SourceEncoding::Gb18030,
       "A\xEF\xBF\xBD"
       "B"},                                                      // the byte Windows writes for €
      {std::string("ab\0cd", 5), SourceEncoding::Gb18030, "ab"},  // a zero byte ends the text
      {"", SourceEncoding::Gb18030, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DetectEncoding(c.bytes).encoding, c.encoding) << c.text;
    EXPECT_EQ(DecodeFileText(c.bytes), c.text);
  }
}

// After a UTF-8 mark the bytes are not checked for the choice, so decoding
// must itself refuse everything that is not UTF-8.
TEST(TextCodec, DecodingNeverYieldsInvalidUtf8) {
  const std::string R = "\xEF\xBF\xBD";
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {"a\xC3"
       "b",
       "a" + R + "b"},                      // cut-off sequence
      {"\xED\xA0\x80", R + R + R},          // a surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},  // above U+10FFFF
      {"\xC0\xAF", R + R},                  // overlong
      {"\xF0\x9F\x98\x80", "😀"},
  };
  for (const Case& c : cases) {
    const std::string text = DecodeFileText("\xEF\xBB\xBF" + c.bytes);
    EXPECT_EQ(text, c.text);
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_FALSE(IsValidUtf8(c.bytes) && c.text != c.bytes);
  }
}

// GBK text must not pass for UTF-8. Measured on the bundled attribute file
// and on ordinary Chinese sentences, item names and formulas in GBK, whole and
// line by line. (A line of one or two characters alone can pass: GBK 平一 is
// valid UTF-8. Of 200,000 random four-character strings of common characters
// about one in a thousand passes, of six-character strings about one in
// fifty thousand, and none of ten characters.)
TEST(TextCodec, RealGbkTextIsNotTakenForUtf8) {
  EXPECT_EQ(DetectEncoding(test::ReadBytes(Utf8Path(HC_SAMPLE_INI))).encoding, SourceEncoding::Gb18030);
  const std::string prose =
      "衡川公式生成器把历史码位名和属性组合成参与项，再随机生成互不重复的公式。\n"
      "属性文件的每一节是一个属性，节里的每一个键是它的成员。\n"
      "平一生肖+平二地支+平三五行+特码波色+7\n"
      "平四单双+平五大小+平六合数单双+特码尾数+11\n"
      "保存成功！分组保存成功。请输入设置组数：\n"
      "鼠牛虎兔龙蛇马羊猴鸡狗猪，子丑寅卯辰巳午未申酉戌亥。\n"
      "金木水火土，红波蓝波绿波，家禽野兽，前肖后肖，天肖地肖。\n";
  const std::string gbk = EncodeFileText(prose, FileEncoding::Gb18030);
  EXPECT_EQ(DetectEncoding(gbk).encoding, SourceEncoding::Gb18030);
  size_t start = 0;
  for (size_t end; (end = gbk.find('\n', start)) != std::string::npos; start = end + 1)
    EXPECT_EQ(DetectEncoding(gbk.substr(start, end - start)).encoding, SourceEncoding::Gb18030);
}

// Short texts of common Chinese characters, the usual attribute names, read
// as Chinese in either encoding: every string of one or two GB2312 level-one
// characters (3,755 characters: 14,104,780 strings), and every string of
// three of the Chinese characters of the bundled attribute file and the
// default position names, in GBK and in UTF-8.
TEST(TextCodec, ShortChineseReadsAsChineseInEitherEncoding) {
  std::vector<std::string> gbk, utf8;
  for (int lead = 0xB0; lead <= 0xD7; ++lead)
    for (int trail = 0xA1; trail <= (lead == 0xD7 ? 0xF9 : 0xFE); ++trail) {
      gbk.push_back({static_cast<char>(lead), static_cast<char>(trail)});
      utf8.emplace_back();
      AppendDecoded(gbk.back(), SourceEncoding::Gb18030, utf8.back());
    }
  ASSERT_EQ(gbk.size(), 3755u);
  const auto reads = [](const std::string& bytes, SourceEncoding want) {
    return DetectEncoding(bytes).encoding == want;
  };
  uint64_t wrong = 0, strings = 0;
  std::string text;
  for (size_t a = 0; a < gbk.size(); ++a) {
    wrong += !reads(gbk[a], SourceEncoding::Gb18030) + !reads(utf8[a], SourceEncoding::Utf8);
    for (size_t b = 0; b < gbk.size(); ++b) {
      text = gbk[a] + gbk[b];
      wrong += !reads(text, SourceEncoding::Gb18030);
      text = utf8[a] + utf8[b];
      wrong += !reads(text, SourceEncoding::Utf8);
    }
    strings += 2 + 2 * gbk.size();
  }
  EXPECT_EQ(wrong, 0u) << "of " << strings;

  const std::string sample = DecodeFileText(test::ReadBytes(Utf8Path(HC_SAMPLE_INI))) + "平一二三四五六特码";
  std::vector<std::string> chars;
  for (size_t i = 0; i < sample.size();) {
    const size_t n = static_cast<unsigned char>(sample[i]) >= 0xE0 ? 3 : 1;
    std::string c = sample.substr(i, n);
    i += n;
    if (n == 3 && std::find(chars.begin(), chars.end(), c) == chars.end()) chars.push_back(c);
  }
  ASSERT_GE(chars.size(), 100u);
  wrong = 0;
  for (const std::string& a : chars)
    for (const std::string& b : chars)
      for (const std::string& c : chars) {
        text = a + b + c;
        wrong += !reads(text, SourceEncoding::Utf8);
        wrong += !reads(EncodeFileText(text, FileEncoding::Gb18030), SourceEncoding::Gb18030);
      }
  EXPECT_EQ(wrong, 0u) << "of " << 2 * chars.size() * chars.size() * chars.size();
}

TEST(TextCodec, EncodingNames) {
  EXPECT_EQ(ParseEncodingName("gb18030"), FileEncoding::Gb18030);
  EXPECT_EQ(ParseEncodingName("GBK"), FileEncoding::Gb18030);
  EXPECT_EQ(ParseEncodingName("Big5"), FileEncoding::Big5);
  EXPECT_EQ(ParseEncodingName("cp950"), FileEncoding::Big5);
  EXPECT_EQ(ParseEncodingName("utf-8"), FileEncoding::Utf8);
  EXPECT_THROW(ParseEncodingName("latin1"), InputError);
  EXPECT_THROW(ParseEncodingName("big5-hkscs"), InputError);
  EXPECT_EQ(EncodingName(FileEncoding::Big5), "Big5");
}

// The system's code page chooses the reading rule's last step and what a
// save writes: Big5 on Traditional Chinese Windows (950), GB18030 on every
// other.
TEST(TextCodec, TheSystemsCodePageChoosesBig5OrGb18030) {
  EXPECT_EQ(ReadingRuleFor(950), (ReadingRule{SourceEncoding::Big5, false}));
  EXPECT_EQ(SaveEncodingFor(950), FileEncoding::Big5);
  for (unsigned other : {936u, 54936u, 65001u, 1252u, 0u}) {
    EXPECT_EQ(ReadingRuleFor(other), ReadingRule{}) << other;
    EXPECT_EQ(SaveEncodingFor(other), FileEncoding::Gb18030) << other;
  }
}

// Almost every Big5 text is valid GB18030 too: nothing in the bytes tells
// them apart, so the system's code page or the user says which.
TEST(TextCodec, Big5IsReadWhereTheSystemOrTheUserSaysSo) {
  const std::string text = "測試特碼生肖+平一尾數+7\r\n";
  const std::string big5 = EncodeFileText(text, FileEncoding::Big5);
  EXPECT_EQ(big5.substr(0, 4), "\xB4\xFA\xB8\xD5");              // 測試
  EXPECT_EQ(DecodeFileText(big5).substr(0, 18), "代刚疭絏ネ╲");  // taken for GB18030: garbage without a word
  EXPECT_EQ(DecodeFileText(big5, ReadingRuleFor(950)), text);
  EXPECT_EQ(DecodeFileText(big5, NamedEncoding(FileEncoding::Big5)), text);
  // Where Big5 takes GB18030's place, UTF-8 and the marks still decide first.
  EXPECT_EQ(DecodeFileText(text, ReadingRuleFor(950)), text);
  EXPECT_EQ(DetectEncoding("\xEF\xBB\xBF" + big5, NamedEncoding(FileEncoding::Big5)).encoding, SourceEncoding::Utf8);
  // The user's word is taken over the guess: GBK 平一 is valid UTF-8 (ƽһ),
  // and UTF-8 平一 is valid GB18030 and Big5.
  const std::string gbk = EncodeFileText("平一", FileEncoding::Gb18030);
  EXPECT_EQ(DecodeFileText(gbk, NamedEncoding(FileEncoding::Utf8)), "ƽһ");
  EXPECT_EQ(DecodeFileText("平一", NamedEncoding(FileEncoding::Gb18030)), "骞充竴");
  EXPECT_EQ(DetectEncoding("平一", NamedEncoding(FileEncoding::Big5)).encoding, SourceEncoding::Big5);
  // Bytes that are no Big5 character read as U+FFFD, one each.
  EXPECT_EQ(DecodeFileText("\xB4\xFA\xFF\xB4", ReadingRuleFor(950)), "測\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(DecodeFileText("\xB4"
                           "0",
                           ReadingRuleFor(950)),
            "\xEF\xBF\xBD"
            "0");  // the ASCII after a lead byte stays
}

// Short texts of common Traditional characters, the usual attribute names,
// read as Big5 where Big5 is the last step: every string of one or two of
// the 5,401 characters of Big5's level one (A440-C67E: 29,176,202 strings),
// and every string of three of the Traditional attribute and position names
// below. (Among all 13,094 characters, 927,986 of the 171 million strings
// of two pass for UTF-8: a character of the rarer level two whose lead byte
// is E0-EF, then one whose trail byte is ASCII. --input-encoding big5 reads
// them right.)
TEST(TextCodec, ShortTraditionalChineseReadsAsBig5) {
  std::vector<std::string> big5;
  for (int lead = 0xA4; lead <= 0xC6; ++lead)
    for (int trail : {0x40, 0xA1})
      for (int t = trail; t <= (trail == 0x40 ? 0x7E : 0xFE) && !(lead == 0xC6 && trail == 0xA1); ++t)
        big5.push_back({static_cast<char>(lead), static_cast<char>(t)});
  ASSERT_EQ(big5.size(), 5401u);
  const ReadingRule traditional = ReadingRuleFor(950);
  uint64_t wrong = 0;
  std::string text;
  for (const std::string& a : big5) {
    wrong += DetectEncoding(a, traditional).encoding != SourceEncoding::Big5;
    for (const std::string& b : big5) {
      text.assign(a).append(b);
      wrong += DetectEncoding(text, traditional).encoding != SourceEncoding::Big5;
    }
  }
  EXPECT_EQ(wrong, 0u);

  const std::string names =
      "平一二三四五六特碼生肖地支波色五行尾數單雙大小合數家禽野獸前後天地鼠牛虎兔龍蛇馬羊猴雞狗豬"
      "子丑寅卯辰巳午未申酉戌亥金木水火土紅藍綠頭段位男女吉凶";
  std::vector<std::string> chars;
  for (size_t i = 0; i < names.size(); i += 3)
    if (std::find(chars.begin(), chars.end(), names.substr(i, 3)) == chars.end()) chars.push_back(names.substr(i, 3));
  wrong = 0;
  for (const std::string& a : chars)
    for (const std::string& b : chars)
      for (const std::string& c : chars)
        wrong +=
            DetectEncoding(EncodeFileText(a + b + c, FileEncoding::Big5), traditional).encoding != SourceEncoding::Big5;
  EXPECT_EQ(wrong, 0u) << "of " << chars.size() * chars.size() * chars.size();
}

// Big5 holds some 13,700 characters: a save meets the first one it lacks
// before it writes, and the encoder itself never writes a "?" for one.
TEST(TextCodec, Big5RefusesWhatItCannotHold) {
  std::string out;
  EXPECT_EQ(EncodeFileText("測試€╔+1", FileEncoding::Big5), "\xB4\xFA\xB8\xD5\xA3\xE1\xF9\xDD+1");
  try {
    AppendEncoded("平一码+1", FileEncoding::Big5, out);
    ADD_FAILURE() << "码 was written";
  } catch (const NotInEncoding& e) {
    EXPECT_EQ(static_cast<uint32_t>(e.character()), 0x7801u);
    EXPECT_STREQ(e.what(), "“码”（U+7801）无法用 Big5 表示（可改用 UTF-8）");
  }
  EXPECT_EQ(out, "\xA5\xAD\xA4\x40");                                        // what came before it
  EXPECT_THROW(EncodeFileText("a\xFF", FileEncoding::Big5), NotInEncoding);  // U+FFFD
  // Text shown, not saved: "?" as Windows writes it.
  EXPECT_EQ(EncodeShownText("平码𠀀\n", FileEncoding::Big5), "\xA5\xAD??\n");
  EXPECT_EQ(EncodeShownText("平码𠀀\n", FileEncoding::Gb18030), EncodeFileText("平码𠀀\n", FileEncoding::Gb18030));
}

TEST(TextCodec, SaveCharactersFindWhatTheEncodingOrItsReadersLack) {
  SaveCharacters big5(FileEncoding::Big5);
  big5.Add("平一生肖");
  EXPECT_FALSE(big5.missing());
  big5.Add("特码𠀀");
  ASSERT_TRUE(big5.missing());
  EXPECT_EQ(static_cast<uint32_t>(*big5.missing()), 0x7801u);  // the first
  EXPECT_TRUE(big5.Done());

  // A line kept as its own bytes is never missing, even bytes that do not
  // decode; converted, such a byte is U+FFFD, which Big5 lacks.
  SaveCharacters kept(FileEncoding::Big5);
  kept.AddRaw("\xB4\xFA\xFF+1", SourceEncoding::Big5);
  EXPECT_FALSE(kept.missing());
  kept.AddRaw(EncodeFileText("測", FileEncoding::Gb18030), SourceEncoding::Gb18030);
  EXPECT_FALSE(kept.missing());
  kept.AddRaw("\xC6\xBD\xFF", SourceEncoding::Gb18030);
  ASSERT_TRUE(kept.missing());
  EXPECT_EQ(static_cast<uint32_t>(*kept.missing()), 0xFFFDu);

  // GB18030 holds all; GBK readers miss €, 𠀀, ä: each named once, in order.
  SaveCharacters gb(FileEncoding::Gb18030);
  gb.Add("平一€+𠀀€ä");
  gb.AddRaw(EncodeFileText("€特码", FileEncoding::Gb18030) + "\xFF", SourceEncoding::Gb18030);
  EXPECT_FALSE(gb.missing());
  EXPECT_EQ(gb.notGbk(), (std::vector<char32_t>{U'€', U'𠀀', U'\xE4'}));
  EXPECT_EQ(QuotedCharacters(gb.notGbk()), "“€”、“𠀀”、“ä”");
  std::string many;
  for (char k = 0; k < 32; ++k) many += std::string("\xF0\xA0\x80") + static_cast<char>('\x80' + k);  // U+20000 on
  gb.Add(many);
  EXPECT_EQ(gb.notGbk().size(), SaveCharacters::kShown);
  EXPECT_TRUE(gb.Done());

  SaveCharacters utf8(FileEncoding::Utf8);
  utf8.Add("码𠀀\xFF");
  EXPECT_FALSE(utf8.missing());
  EXPECT_TRUE(utf8.notGbk().empty());
}

}  // namespace
}  // namespace hc
