#pragma once
// The encodings the window offers: what 保存 and 分组保存 write (the status
// bar's choice), and what a file is read in (the open dialogs' filters,
// 关于's choice for the attribute file).
#include <QString>
#include <QStringList>
#include <array>

#include "base/text_codec.h"

namespace hc {

// What a save can write, in the order the status bar offers it.
inline constexpr std::array<FileEncoding, 3> kSaveEncodings = {FileEncoding::Gb18030, FileEncoding::Big5,
                                                               FileEncoding::Utf8};
// "GB18030（GBK）", "Big5", "UTF-8".
QString SaveEncodingText(FileEncoding encoding);

// How a file is read: by the reading rule (base/text_codec.h: a byte-order
// mark, UTF-8, else the system's legacy encoding), or in the encoding the
// user names.
enum class ReadingChoice { Automatic, Gb18030, Big5, Utf8 };
inline constexpr std::array<ReadingChoice, 4> kReadingChoices = {ReadingChoice::Automatic, ReadingChoice::Gb18030,
                                                                 ReadingChoice::Big5, ReadingChoice::Utf8};
// The rule for a choice on a system of `codePage` (platform::AnsiCodePage()):
// the automatic one reads Big5 in its last step where the code page is 950.
ReadingRule RuleFor(ReadingChoice choice, unsigned codePage);
// "自动判断（……，否则 GB18030）", "GB18030（GBK）", "Big5", "UTF-8".
QString ReadingChoiceText(ReadingChoice choice, unsigned codePage);

// "公式文本 (*.txt)": the save dialog's filter, and the first of the open
// dialogs'.
QString FormulaFilter();
// The formula files' filters of the open dialogs, one a reading choice in
// kReadingChoices' order: "公式文本 (*.txt)" read by the rule, then
// "公式文本，按 Big5 读 (*.txt)" and the others.
QStringList FormulaFilters();
// The choice a filter of FormulaFilters stands for (by its index).
ReadingChoice ChoiceOfFilter(int index);

// The name of the encoding a file was read in, for the status bar ("Big5").
QString SourceEncodingText(SourceEncoding encoding);

}  // namespace hc
