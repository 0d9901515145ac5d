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
// clipboard's text is built in pieces of the same size.
constexpr uint64_t kPieceBytes = uint64_t{1} << 20;

}  // namespace

uint64_t EstimatedTextBytes(const FormulaTable& table, FileEncoding encoding, size_t first, size_t count) {
  first = std::min(first, table.size());
  const size_t rows = std::min(count, table.size() - first);
  if (rows == 0) return 0;
  const size_t samples = std::min<size_t>(rows, 512);
  uint64_t bytes = 0;
  for (size_t s = 0; s < samples; ++s)
    RenderFormulaText(table, encoding, first + s * rows / samples, 1,
                      [&](std::string_view piece) { bytes += piece.size(); });
  return static_cast<uint64_t>(static_cast<double>(bytes) / static_cast<double>(samples) * static_cast<double>(rows));
}

std::optional<QByteArray> ClipboardText(const FormulaTable& table, size_t first, size_t count,
                                        WorkProgress* progress) {
#ifdef Q_OS_WIN
  static constexpr std::string_view kLineBreak = "\r\n";
#else
  static constexpr std::string_view kLineBreak = "\n";
#endif
  first = std::min(first, table.size());
  const size_t end = first + std::min(count, table.size() - first);
  // Room for all of it at once, from a sample with a little to spare: the
  // text is the size of a saved file, and growing it could hold two copies.
  QByteArray text;
  text.reserve(static_cast<qsizetype>(EstimatedTextBytes(table, FileEncoding::Utf8, first, end - first) / 20 * 21 + 64));
  // Rows are rendered into a piece of about a megabyte, which is appended
  // whole: one copy a megabyte rather than one a row.
  std::string piece;
  piece.reserve(kPieceBytes + 4096);
  for (size_t i = first; i < end; ++i) {
    table.AppendLine(i, piece);
    piece += kLineBreak;
    if (piece.size() >= kPieceBytes) {
      text.append(piece.data(), static_cast<qsizetype>(piece.size()));
      piece.clear();
      if (progress) {
        progress->SetDone(i + 1 - first);
        if (progress->Cancelled()) return std::nullopt;
      }
    }
  }
  text.append(piece.data(), static_cast<qsizetype>(piece.size()));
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
