/*
 * Turns save encodings, reading choices and detected encodings into display texts, and a reading
 * choice into the rule a file is read by. RuleFor and ReadingChoiceText both ask NamedBy first and
 * turn to the code page only when it names nothing, so the text on show and the rule applied
 * agree. The open dialogs' filters are tied to the choices by position alone. Nothing here keeps
 * state.
 */
#include "ui/encoding_choice.h"

#include <QCoreApplication>
#include <optional>

namespace hc {

QString SaveEncodingText(FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::Gb18030:
      return QCoreApplication::translate("hc::EncodingChoice", "GB18030（GBK）");
    case FileEncoding::Big5:
      return QStringLiteral("Big5");
    case FileEncoding::Utf8:
      return QStringLiteral("UTF-8");
  }
  // Reached only by a value outside the enumeration, as each enumerator returns above.
  return QString();
}

namespace {

// The encoding a choice names; the automatic one names none.
std::optional<FileEncoding> NamedBy(ReadingChoice choice) {
  switch (choice) {
    case ReadingChoice::Automatic:
      break;
    case ReadingChoice::Gb18030:
      return FileEncoding::Gb18030;
    case ReadingChoice::Big5:
      return FileEncoding::Big5;
    case ReadingChoice::Utf8:
      return FileEncoding::Utf8;
  }
  return std::nullopt;
}

}  // namespace

ReadingRule RuleFor(ReadingChoice choice, unsigned codePage) {
  if (const std::optional<FileEncoding> named = NamedBy(choice)) return NamedEncoding(*named);
  return ReadingRuleFor(codePage);
}

QString ReadingChoiceText(ReadingChoice choice, unsigned codePage) {
  if (const std::optional<FileEncoding> named = NamedBy(choice)) return SaveEncodingText(*named);
  // Asks the rule itself for its legacy encoding instead of testing the code page again, so the
  // two cannot drift apart.
  return ReadingRuleFor(codePage).legacy == SourceEncoding::Big5
             ? QCoreApplication::translate("hc::EncodingChoice", "自动判断（UTF-8，否则 Big5）")
             : QCoreApplication::translate("hc::EncodingChoice", "自动判断（UTF-8，否则 GB18030）");
}

QString FormulaFilter() { return QCoreApplication::translate("hc::EncodingChoice", "公式文本 (*.txt)"); }

// The order must stay that of kReadingChoices, because ChoiceOfFilter maps back by index: the
// third filter, index 2, is kReadingChoices[2], Big5.
QStringList FormulaFilters() {
  return {FormulaFilter(), QCoreApplication::translate("hc::EncodingChoice", "公式文本，按 GB18030（GBK）读 (*.txt)"),
          QCoreApplication::translate("hc::EncodingChoice", "公式文本，按 Big5 读 (*.txt)"),
          QCoreApplication::translate("hc::EncodingChoice", "公式文本，按 UTF-8 读 (*.txt)")};
}

ReadingChoice ChoiceOfFilter(int index) {
  // Index 0, a negative index such as -1 and anything past the last choice all give Automatic; the
  // range is checked before the cast, which would turn -1 into a huge index.
  return index > 0 && index < static_cast<int>(kReadingChoices.size()) ? kReadingChoices[static_cast<size_t>(index)]
                                                                       : ReadingChoice::Automatic;
}

// Also names the two UTF-16 forms, which a file can be read in but kSaveEncodings does not offer.
QString SourceEncodingText(SourceEncoding encoding) {
  switch (encoding) {
    case SourceEncoding::Gb18030:
      return QStringLiteral("GB18030");
    case SourceEncoding::Big5:
      return QStringLiteral("Big5");
    case SourceEncoding::Utf8:
      return QStringLiteral("UTF-8");
    case SourceEncoding::Utf16Le:
      return QStringLiteral("UTF-16LE");
    case SourceEncoding::Utf16Be:
      return QStringLiteral("UTF-16BE");
  }
  return QString();
}

}  // namespace hc
