/*
 * Builds small .qm catalogues byte by byte and checks what QmCatalogue::Parse and Translate make
 * of them, then what ReadQmCatalogue makes of paths on disk. The helpers nest: words and UTF-16
 * text go into tagged fields, fields into a message, and messages into a whole file. Well-formed,
 * cut and damaged bytes come from the same helpers, so a change in one of them moves what several
 * tests feed the parser. The last test leaves the handmade bytes and compares the two built
 * catalogues with each other, message by message.
 */
#include "base/qm_catalogue.h"

#include <gtest/gtest.h>

#include <regex>

#include "base/edition.h"
#include "support/temp_dir.h"

namespace hc {
namespace {

// A .qm file made by hand, as lrelease lays it out.
std::string QmWord(uint32_t n) {
  // Big-endian: 10 becomes 00 00 00 0A, each cast keeping only the low eight bits of the shifted
  // value.
  return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
}
// The length counts payload bytes, not characters, and leaves out the five bytes of tag and
// length.
std::string QmField(char tag, std::string_view payload) {
  return tag + QmWord(static_cast<uint32_t>(payload.size())) + std::string(payload);
}
std::string QmUtf16(std::u16string_view text) {
  std::string bytes;
  // High byte first. A character above U+FFFF arrives as two units and so takes four bytes.
  for (char16_t unit : text) bytes += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
  return bytes;
}
std::string QmMessage(std::string_view context, std::string_view source, std::u16string_view translation) {
  // The closing '\1' has no length or payload; it ends the message, so fields after it belong to
  // the next one.
  return QmField(3, QmUtf16(translation)) + QmField(6, source) + QmField(7, context) + '\1';
}
const std::string kQmMagic("\x3C\xB8\x64\x18\xCA\xEF\x9C\x95\xCD\x21\x1C\xBF\x60\xA1\xBD\xDD", 16);
std::string QmFile(std::string_view messages) {
  return kQmMagic + QmField('\xA7', "zh_TW") + QmField('\x42', QmWord(1) + QmWord(0)) + QmField('\x69', messages);
}

TEST(QmCatalogue, ReadsEachMessageAsLreleaseWritesIt) {
  // Two fields here have no payload after their word: tag 5 is followed by a bare four-byte value,
  // and the length 0xFFFFFFFF stands for an absent translation. A parser that took either word as
  // a byte count would lose its place in the messages after it.
  const std::string file =
      QmFile(QmMessage("hc::files", "文件", u"檔案") + QmMessage("hc::cli", "文件", u"文件") +
             QmMessage("hc::cli", "表情", u"\U0001F600") +
             // A plural's forms (the first is taken), a field Qt no longer reads.
             QmField(3, QmUtf16(u"一")) + QmField(3, QmUtf16(u"多")) + '\5' + QmWord(7) + QmField(6, "项") +
             QmField(7, "hc::cli") + '\1' +
             // Left out: a disambiguating comment, no translation, no source.
             QmField(3, QmUtf16(u"甲")) + QmField(6, "乙") + QmField(7, "hc::cli") + QmField(8, "丙") + '\1' + '\3' +
             QmWord(0xFFFFFFFF) + QmField(6, "丁") + QmField(7, "hc::cli") + '\1' + QmField(3, QmUtf16(u"戊")) +
             QmField(7, "hc::cli") + '\1');
  const std::optional<QmCatalogue> catalogue = QmCatalogue::Parse(file);
  ASSERT_TRUE(catalogue);
  EXPECT_EQ(catalogue->language(), "zh_TW");
  EXPECT_EQ(catalogue->Translate("hc::files", "文件"), "檔案");
  EXPECT_EQ(catalogue->Translate("hc::cli", "文件"), "文件");
  // The surrogate pair D83D DE00 must join into one four-byte UTF-8 character.
  EXPECT_EQ(catalogue->Translate("hc::cli", "表情"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(catalogue->Translate("hc::cli", "项"), "一");
  // The source text is known, but only under other contexts: both together are the key.
  EXPECT_EQ(catalogue->Translate("hc::engine", "文件"), std::nullopt);
  EXPECT_EQ(catalogue->Translate("hc::cli", "乙"), std::nullopt);
  EXPECT_EQ(catalogue->Translate("hc::cli", "丁"), std::nullopt);
  EXPECT_EQ(catalogue->messages().size(), 4u);
  EXPECT_TRUE(QmCatalogue::Parse(kQmMagic));  // a catalogue of nothing
}

TEST(QmCatalogue, RefusesWhatIsNoCatalogue) {
  const std::string good = QmFile(QmMessage("hc::files", "文件", u"檔案"));
  ASSERT_TRUE(QmCatalogue::Parse(good));
  // Cut anywhere but between two sections.
  const size_t messages = good.size() - QmMessage("hc::files", "文件", u"檔案").size() - 5;
  // The sections start at 16 (after the magic), 26 (16 + 5 header bytes + the 5 of "zh_TW") and 39
  // (26 + 5 + 8). A prefix ending there is a shorter but whole catalogue; one ending elsewhere
  // breaks off inside the magic or a section.
  for (size_t n = 0; n < good.size(); ++n)
    EXPECT_EQ(QmCatalogue::Parse(good.substr(0, n)).has_value(), n == 16 || n == 26 || n == messages) << n;
  std::string badMagic = good;
  badMagic[3] ^= 1;
  EXPECT_FALSE(QmCatalogue::Parse(badMagic));
  EXPECT_FALSE(QmCatalogue::Parse(QmFile(QmField(3, "\x6A") + QmField(6, "文件") + '\1')));  // half a UTF-16 unit
  EXPECT_FALSE(QmCatalogue::Parse(QmFile(QmField(10, "?") + '\1')));                         // no such field
  // Without its first tag the message starts with the zero byte of a length, which is then read as
  // a tag.
  EXPECT_FALSE(QmCatalogue::Parse(QmFile(QmMessage("hc::files", "文件", u"檔案").substr(1))));
}

TEST(QmCatalogue, AFileThatIsMissingOrNoCatalogueGivesNone) {
  test::TempDir dir;
  EXPECT_FALSE(ReadQmCatalogue(dir / "missing.qm"));
  EXPECT_FALSE(ReadQmCatalogue(dir.path()));
  EXPECT_FALSE(ReadQmCatalogue({}));
  // Unlike the paths above, this file can be read; it fails because it lacks even the magic.
  test::WriteBytes(dir / "empty.qm", "");
  EXPECT_FALSE(ReadQmCatalogue(dir / "empty.qm"));
  test::WriteBytes(dir / "one.qm", QmFile(QmMessage("hc::files", "文件", u"檔案")));
  EXPECT_EQ(ReadQmCatalogue(dir / "one.qm")->Translate("hc::files", "文件"), "檔案");
}

// The arguments a text takes, %1 … %9, each as often as it comes.
std::multiset<std::string> Placeholders(const std::string& text) {
  // A multiset ignores order but keeps counts: a translation may swap %1 and %2, yet "%1%1" does
  // not equal "%1".
  std::multiset<std::string> found;
  static const std::regex placeholder("%[1-9]");
  for (std::sregex_iterator it(text.begin(), text.end(), placeholder), end; it != end; ++it) found.insert(it->str());
  return found;
}

// The catalogues the build made from translations/: every text has both
// Traditional translations, each taking the arguments its source takes.
TEST(QmCatalogue, TheProgramsCataloguesTranslateEveryTextWithItsArguments) {
  const std::optional<QmCatalogue> taiwan = ReadQmCatalogue(HC_CATALOGUE_DIR "/hengchuan_zh_TW.qm");
  const std::optional<QmCatalogue> hongKong = ReadQmCatalogue(HC_CATALOGUE_DIR "/hengchuan_zh_HK.qm");
  // Both must be present before the lines below dereference them.
  ASSERT_TRUE(taiwan && hongKong);
  EXPECT_EQ(taiwan->language(), LanguageCode(Edition::Taiwan));
  EXPECT_EQ(hongKong->language(), LanguageCode(Edition::HongKong));
  // One known text is compared in full, since the loop below checks only arguments and would
  // accept an untranslated catalogue.
  EXPECT_EQ(taiwan->Translate("hc::MainWindow", "衡川随机完全无重复公式快速生成器"),
            "衡川隨機完全無重複公式快速生成器");
  // The loop uses one index for both catalogues, so unequal sizes must end the test here.
  ASSERT_EQ(taiwan->messages().size(), hongKong->messages().size());
  for (size_t i = 0; i < taiwan->messages().size(); ++i) {
    const QmCatalogue::Message &tw = taiwan->messages()[i], &hk = hongKong->messages()[i];
    // Messages are paired by position, so this also requires both catalogues to list them in the
    // same order.
    EXPECT_EQ(tw.context + tw.source, hk.context + hk.source);
    EXPECT_EQ(Placeholders(tw.translation), Placeholders(tw.source)) << tw.source;
    EXPECT_EQ(Placeholders(hk.translation), Placeholders(hk.source)) << hk.source;
  }
}

}  // namespace
}  // namespace hc
