#include "ui/file_work.h"

#include <QGuiApplication>
#include <QSessionManager>
#include <QThreadPool>
#include <algorithm>
#include <memory>
#include <utility>

#include "base/utf8_path.h"
#include "files/formula_file.h"
#include "files/group_save.h"
#include "files/input_file.h"
#include "files/save_folder.h"
#include "platform/interrupts.h"

namespace hc {

namespace {

// The writer hands its bytes over in pieces of about this size, asking
// whether to stop before each: so many bytes have gone out per question. The
// clipboard's text is decoded in pieces of the same size.
constexpr uint64_t kPieceBytes = uint64_t{1} << 20;

}  // namespace

// The folder's notices: a wait for another save shows as the work's stage
// (`waiting` says so, for the stage to come back when the work goes on); the
// rest is kept for the window to show afterwards.
SaveNotices NoticesFor(WorkProgress& progress, FolderNotices& notices, bool& waiting) {
  return {[&](const std::string& line) {
            const QString text = QString::fromStdString(line);
            if (line == kWaitingForAnotherSave) {
              progress.Begin(text, WorkProgress::Unit::Bytes, 0);
              waiting = true;
            } else {
              notices << text;
            }
          },
          [&] { return progress.Cancelled(); }};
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
      for (const char16_t c : kLineBreak) decoded += static_cast<char>(c);  // the line break is ASCII
      return;
    }
    rendered += kLineBreak;
  };
  // Room for all of it at once, from a sample with a little to spare: growing
  // it could hold two copies. (Asking for huge pages made it slower here:
  // the system gathers them first.)
  const uint64_t estimate = EstimatedRowBytes(table, first, end - first, [&](size_t row) {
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

bool SaveTableToFile(const std::filesystem::path& file, const FormulaTable& table, WorkProgress& progress,
                     FolderNotices& notices) {
  const auto begin = [&] {
    progress.Begin(QStringLiteral("正在保存 %1").arg(FileNameOf(file)), WorkProgress::Unit::Bytes,
                   EstimatedFileBytes(table, FileEncoding::Gb18030));
  };
  begin();
  uint64_t written = 0;
  bool waiting = false;
  const bool saved = WriteFormulaFile(
      file, table, FileEncoding::Gb18030, 0, static_cast<size_t>(-1),
      [&] {
        if (std::exchange(waiting, false)) begin();
        progress.SetDone(std::min(written, progress.Total()));
        written += kPieceBytes;
        return progress.Cancelled();
      },
      NoticesFor(progress, notices, waiting));
  if (saved) progress.SetDone(progress.Total());
  return saved;
}

bool SaveTableInGroups(const std::filesystem::path& folder, const FormulaTable& table, int32_t groups,
                       WorkProgress& progress, FolderNotices& notices) {
  const auto begin = [&] {
    progress.Begin(QStringLiteral("正在分组保存到 %1").arg(FileNameOf(folder)), WorkProgress::Unit::Lines,
                   table.size());
  };
  begin();
  bool waiting = false;
  const SaveNotices said = NoticesFor(progress, notices, waiting);
  const bool saved = SaveFormulaGroups(
      folder, table, groups, FileEncoding::Gb18030,
      [&](size_t rowsWritten, size_t) {
        if (std::exchange(waiting, false)) begin();
        progress.SetDone(rowsWritten);
      },
      [&] { return progress.Cancelled(); }, said.say);
  if (saved) progress.SetDone(progress.Total());
  return saved;
}

std::optional<ImportedLines> ReadTableFile(const std::filesystem::path& file, WorkProgress& progress,
                                           FolderNotices& notices) {
  bool waiting = false;
  FinishInterruptedSaveBeforeReading(file, NoticesFor(progress, notices, waiting));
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

void FinishSavesBeforeTheSessionEnds() {
  // The named temporary files of a save not yet being put in place go with
  // the window; the step that puts files in place is waited for.
  platform::CallBeforeEnding(RemovePendingTemporaryFile);
  QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, qGuiApp,
                   [](QSessionManager&) { platform::WaitWhileEndingHeld(); });
}

}  // namespace hc
