#include "ui/encoding_choice.h"

#include <QCoreApplication>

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
  return QString();
}

ReadingRule RuleFor(ReadingChoice choice, unsigned codePage) {
  switch (choice) {
    case ReadingChoice::Automatic:
      break;
    case ReadingChoice::Gb18030:
      return NamedEncoding(FileEncoding::Gb18030);
    case ReadingChoice::Big5:
      return NamedEncoding(FileEncoding::Big5);
    case ReadingChoice::Utf8:
      return NamedEncoding(FileEncoding::Utf8);
  }
  return ReadingRuleFor(codePage);
}

QString ReadingChoiceText(ReadingChoice choice, unsigned codePage) {
  switch (choice) {
    case ReadingChoice::Automatic:
      return RuleFor(choice, codePage).legacy == SourceEncoding::Big5
                 ? QCoreApplication::translate("hc::EncodingChoice", "自动判断（UTF-8，否则 Big5）")
                 : QCoreApplication::translate("hc::EncodingChoice", "自动判断（UTF-8，否则 GB18030）");
    case ReadingChoice::Gb18030:
      return SaveEncodingText(FileEncoding::Gb18030);
    case ReadingChoice::Big5:
      return SaveEncodingText(FileEncoding::Big5);
    case ReadingChoice::Utf8:
      return SaveEncodingText(FileEncoding::Utf8);
  }
  return QString();
}

QString FormulaFilter() { return QCoreApplication::translate("hc::EncodingChoice", "公式文本 (*.txt)"); }

QStringList FormulaFilters() {
  return {FormulaFilter(), QCoreApplication::translate("hc::EncodingChoice", "公式文本，按 GB18030（GBK）读 (*.txt)"),
          QCoreApplication::translate("hc::EncodingChoice", "公式文本，按 Big5 读 (*.txt)"),
          QCoreApplication::translate("hc::EncodingChoice", "公式文本，按 UTF-8 读 (*.txt)")};
}

ReadingChoice ChoiceOfFilter(int index) {
  return index > 0 && index < static_cast<int>(kReadingChoices.size()) ? kReadingChoices[static_cast<size_t>(index)]
                                                                       : ReadingChoice::Automatic;
}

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
