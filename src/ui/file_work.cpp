#include "ui/file_work.h"

#include <QThreadPool>
#include <algorithm>
#include <memory>

#include "base/utf8_path.h"
#include "files/formula_file.h"
#include "files/group_save.h"
#include "files/input_file.h"

namespace hc {

namespace {

// The writer hands its bytes over in pieces of about this size, asking
// whether to stop before each: so many bytes have gone out per question. The
// clipboard's text is decoded in pieces of the same size.
constexpr uint64_t kPieceBytes = uint64_t{1} << 20;

}  // namespace

namespace {

// About what rows [first, first + count) measure together, from a sample of
// them: `measure(row)` of 512 rows spread over them, times the rows over 512.
template <class Measure>
uint64_t SampledEstimate(const FormulaTable& table, size_t first, size_t count, Measure measure) {
  first = std::min(first, table.size());
  const size_t rows = std::min(count, table.size() - first);
  if (rows == 0) return 0;
  const size_t samples = std::min<size_t>(rows, 512);
  uint64_t total = 0;
  for (size_t s = 0; s < samples; ++s) total += measure(first + s * rows / samples);
  return static_cast<uint64_t>(static_cast<double>(total) / static_cast<double>(samples) * static_cast<double>(rows));
}

}  // namespace

uint64_t EstimatedTextBytes(const FormulaTable& table, FileEncoding encoding, size_t first, size_t count) {
  return SampledEstimate(table, first, count, [&](size_t row) {
    uint64_t bytes = 0;
    RenderFormulaText(table, encoding, row, 1, [&](std::string_view piece) { bytes += piece.size(); });
    return bytes;
  });
}

std::optional<QString> ClipboardText(const FormulaTable& table, size_t first, size_t count, WorkProgress* progress) {
#ifdef Q_OS_WIN
  static constexpr std::u16string_view kLineBreak = u"\r\n";
#else
  static constexpr std::u16string_view kLineBreak = u"\n";
#endif
  first = std::min(first, table.size());
  const size_t end = first + std::min(count, table.size() - first);
  // A generated row is rendered straight into UTF-16 from its item names in
  // UTF-16; an imported one is decoded from its UTF-8 text, a piece of about
  // a megabyte at a time.
  std::vector<std::u16string> names;
  for (const std::string& name : table.ItemNames()) names.push_back(QString::fromStdString(name).toStdU16String());
  std::u16string rendered;
  std::string decoded;
  const auto appendRow = [&](size_t row) {
    if (table.IsGenerated()) {
      table.AppendRendered(row, names, rendered);
    } else {
      table.AppendLine(row, decoded);
      decoded.append(kLineBreak.begin(), kLineBreak.end());  // the line break is ASCII
      return;
    }
    rendered += kLineBreak;
  };
  // Room for all of it at once, from a sample with a little to spare: growing
  // it could hold two copies. (Asking for huge pages made it slower here:
  // the system gathers them first.)
  const uint64_t estimate = SampledEstimate(table, first, end - first, [&](size_t row) {
    rendered.clear();
    decoded.clear();
    appendRow(row);
    return rendered.size() + static_cast<uint64_t>(QString::fromStdString(decoded).size());
  });
  rendered.clear();
  decoded.clear();
  QString text;
  text.reserve(static_cast<qsizetype>(estimate / 20 * 21 + 64));
  const auto flush = [&] {
    text.append(QStringView(rendered));
    if (!decoded.empty()) text.append(QString::fromStdString(decoded));
    rendered.clear();
    decoded.clear();
  };
  for (size_t i = first; i < end; ++i) {
    appendRow(i);
    if ((rendered.size() + decoded.size()) * 2 >= kPieceBytes) {
      flush();
      if (progress) {
        progress->SetDone(i + 1 - first);
        if (progress->Cancelled()) return std::nullopt;
      }
    }
  }
  flush();
  return text;
}

void FreeInBackground(FormulaTable table) {
  auto held = std::make_shared<FormulaTable>(std::move(table));
  QThreadPool::globalInstance()->start([held]() mutable { held.reset(); });
}

QString FileNameOf(const std::filesystem::path& file) {
  return QString::fromStdString(PathText(file.filename().empty() ? file.parent_path().filename() : file.filename()));
}

bool SaveTableToFile(const std::filesystem::path& file, const FormulaTable& table, WorkProgress& progress) {
  progress.Begin(QStringLiteral("正在保存 %1").arg(FileNameOf(file)), WorkProgress::Unit::Bytes,
                 EstimatedTextBytes(table, FileEncoding::Gb18030));
  uint64_t written = 0;
  const bool saved = WriteFormulaFile(file, table, FileEncoding::Gb18030, 0, static_cast<size_t>(-1), [&] {
    progress.SetDone(std::min(written, progress.Total()));
    written += kPieceBytes;
    return progress.Cancelled();
  });
  if (saved) progress.SetDone(progress.Total());
  return saved;
}

bool SaveTableInGroups(const std::filesystem::path& folder, const FormulaTable& table, int32_t groups,
                       WorkProgress& progress) {
  progress.Begin(QStringLiteral("正在分组保存到 %1").arg(FileNameOf(folder)), WorkProgress::Unit::Lines, table.size());
  const bool saved = SaveFormulaGroups(
      folder, table, groups, FileEncoding::Gb18030, [&](size_t rowsWritten, size_t) { progress.SetDone(rowsWritten); },
      [&] { return progress.Cancelled(); });
  if (saved) progress.SetDone(progress.Total());
  return saved;
}

std::optional<ImportedLines> ReadTableFile(const std::filesystem::path& file, WorkProgress& progress) {
  progress.Begin(QStringLiteral("正在读取 %1").arg(FileNameOf(file)), WorkProgress::Unit::Bytes, 0);
  std::optional<FileBytes> bytes = ReadInputFile(file, [&](uint64_t read, uint64_t size) {
    progress.SetTotal(std::max(size, read));
    progress.SetDone(read);
    return !progress.Cancelled();
  });
  if (!bytes) return std::nullopt;
  progress.Begin(QStringLiteral("正在分行 %1").arg(FileNameOf(file)), WorkProgress::Unit::Bytes, 0);
  ImportedLines lines = ParseFormulaFile(std::move(*bytes));
  if (progress.Cancelled()) return std::nullopt;
  return lines;
}

}  // namespace hc
