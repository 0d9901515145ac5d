#include "ui/file_work.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QThreadPool>
#include <algorithm>
#include <memory>
#include <utility>

#include "base/utf8_path.h"
#include "files/formula_text.h"
#include "files/group_save.h"
#include "files/read_excluded.h"
#include "files/read_formula_file.h"
#include "files/read_input_file.h"
#include "files/save_folder.h"
#include "files/write_formula_file.h"
#include "platform/interrupts.h"
#include "ui/copy_limit.h"

namespace hc {

namespace {

// The clipboard's text is decoded in pieces of about a megabyte, the
// progress told and asked after each.
constexpr uint64_t kPieceBytes = uint64_t{1} << 20;

// The file code's progress shown by the window: the stage and its unit set
// by the work the window asked for, the bytes or lines as the core reports
// them. A wait for another save shows as the stage while it lasts; the
// other notices (what the folder needed first) are kept for the window to
// show afterwards.
class FileWorkProgress final : public Progress {
 public:
  FileWorkProgress(WorkProgress& shown, FolderNotices& notices, QString stage, WorkProgress::Unit unit)
      : shown_(shown), notices_(notices), stage_(std::move(stage)), unit_(unit) {
    shown_.Begin(stage_, unit_, 0);
  }
  void SetTotal(uint64_t total) override { shown_.SetTotal(total); }
  void SetDone(uint64_t done) override { shown_.SetDone(done); }
  bool Cancelled() const override { return shown_.Cancelled(); }
  void Notify(const WorkNotice& notice) override {
    switch (notice.kind) {
      case WorkNotice::Kind::WaitingForAnotherSave:
        waiting_ = {shown_.Total(), shown_.Done()};
        shown_.Begin(QString::fromStdString(notice.text), unit_, 0);
        break;
      case WorkNotice::Kind::WaitOver:
        shown_.Begin(stage_, unit_, waiting_.first);
        shown_.SetDone(waiting_.second);
        break;
      default:
        notices_ << QString::fromStdString(notice.text);
    }
  }
  // The next stage of the same work (reading, then splitting into lines).
  void Begin(QString stage) {
    stage_ = std::move(stage);
    shown_.Begin(stage_, unit_, 0);
  }

 private:
  WorkProgress& shown_;
  FolderNotices& notices_;
  QString stage_;
  WorkProgress::Unit unit_;
  std::pair<uint64_t, uint64_t> waiting_;  // total and done when the wait began
};

}  // namespace

std::optional<QString> ClipboardText(const FormulaTable& table, size_t first, size_t count, WorkProgress* progress) {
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
      for (const char16_t c : kCopiedLineBreak) decoded += static_cast<char>(c);  // the line break is ASCII
      return;
    }
    rendered += kCopiedLineBreak;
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

bool SaveTableToFile(const std::filesystem::path& file, const FormulaTable& table, FileEncoding encoding,
                     WorkProgress& progress, FolderNotices& notices) {
  FileWorkProgress saving(progress, notices,
                          QCoreApplication::translate("hc::FileWork", "正在保存 %1").arg(FileNameOf(file)),
                          WorkProgress::Unit::Bytes);
  return WriteFormulaFile(file, table, encoding, 0, static_cast<size_t>(-1), saving);
}

bool SaveTableInGroups(const std::filesystem::path& folder, const FormulaTable& table, int32_t groups,
                       FileEncoding encoding, WorkProgress& progress, FolderNotices& notices) {
  FileWorkProgress saving(progress, notices,
                          QCoreApplication::translate("hc::FileWork", "正在分组保存到 %1").arg(FileNameOf(folder)),
                          WorkProgress::Unit::Bytes);
  return SaveFormulaGroups(folder, table, groups, encoding, saving);
}

std::vector<char32_t> CharactersGbkLacks(const FormulaTable& table, WorkProgress& progress) {
  progress.Begin(QCoreApplication::translate("hc::FileWork", "正在检查字符"), WorkProgress::Unit::Formulas, 0);
  return CheckSaveCharacters(table, FileEncoding::Gb18030).notGbk();
}

std::optional<ImportedLines> ReadTableFile(const std::filesystem::path& file, const ReadingRule& rule,
                                           WorkProgress& progress, FolderNotices& notices) {
  FileWorkProgress reading(progress, notices,
                           QCoreApplication::translate("hc::FileWork", "正在读取 %1").arg(FileNameOf(file)),
                           WorkProgress::Unit::Bytes);
  FinishInterruptedSaveBeforeReading(file, reading);
  std::optional<InputRead> read = ReadInputFile(file, reading);
  if (!read) return std::nullopt;
  reading.Begin(QCoreApplication::translate("hc::FileWork", "正在分行 %1").arg(FileNameOf(file)));
  ImportedLines lines = ParseFormulaFile(std::move(read->bytes), rule);
  if (progress.Cancelled()) return std::nullopt;
  if (read->changed) notices << QString::fromStdString(ChangedWhileReadMessage(file, *read->changed, lines.size()));
  return lines;
}

std::optional<ExcludedFilesRead> ReadExcludedTables(const std::vector<std::filesystem::path>& files,
                                                    const std::vector<std::string>& items, const ReadingRule& rule,
                                                    WorkProgress& progress, FolderNotices& notices) {
  FileWorkProgress reading(progress, notices, QString(), WorkProgress::Unit::Lines);
  try {
    ExcludedFilesRead read = ReadExcludedFiles(
        files, items, reading,
        [&](const std::filesystem::path& file) {
          reading.Begin(QCoreApplication::translate("hc::FileWork", "正在读取排除文件 %1").arg(FileNameOf(file)));
        },
        rule);
    for (const std::string& finding : read.findings) notices << QString::fromStdString(finding);
    return read;
  } catch (const WorkCancelled&) {
    return std::nullopt;
  }
}

void FinishSavesBeforeTheSessionEnds() {
  // The named temporary files of a save not yet being put in place go with
  // the window; the step that puts files in place is waited for.
  platform::CallBeforeEnding(RemovePendingTemporaryFile);
  QObject::connect(qGuiApp, &QGuiApplication::commitDataRequest, qGuiApp,
                   [](QSessionManager&) { platform::WaitWhileEndingHeld(); });
}

}  // namespace hc
