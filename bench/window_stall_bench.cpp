// How long the window's event loop is held up while it generates, saves,
// copies, group-saves and imports millions of formulas, and generates again
// over the imported table with a formula selected: a 1 ms timer notes the
// longest gap between two of its ticks during each command (a gap is time the
// window could not repaint or answer 中止). Also what 复制 of every formula
// costs beside 保存: its time, and the memory it takes beyond what the window
// held before, against the size of the text; and how soon 中止 ends a run.
// Not a test: prints figures.
// Usage: window_stall_bench [formulas] [folder]   (5,000,000; a folder in /tmp)
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "ui/control_names.h"
#include "ui/dialogs.h"
#include "ui/main_window.h"
#include "ui/result_view.h"
#include "ui/spin_edit.h"
#include "ui/window_rules.h"

namespace {

using Clock = std::chrono::steady_clock;

// Answers every dialog at once: the names queued, "不保存" to the unsaved
// question, OK to every message.
class AnsweringDialogs final : public hc::Dialogs {
 public:
  std::deque<QString> names;
  QString groups = QStringLiteral("10");

  std::optional<QString> SaveFileName(QWidget*, const QString&) override { return Next(); }
  std::optional<QString> OpenFileName(QWidget*, const QString&) override { return Next(); }
  std::optional<QStringList> OpenFileNames(QWidget*, const QString&, const QString&) override { return std::nullopt; }
  std::optional<QString> FolderName(QWidget*, const QString&) override { return Next(); }
  bool PromptValue(QWidget*, const QString&, const QString&, QString& value) override {
    value = groups;
    return true;
  }
  void Information(QWidget*, const QString&, const QString&) override {}
  void Error(QWidget*, const QString&, const QString& text) override {
    std::fprintf(stderr, "error: %s\n", text.toUtf8().constData());
  }
  int Choose(QWidget*, const QString&, const QString&, const QStringList&) override { return 0; }
  hc::UnsavedAnswer AskUnsaved(QWidget*, const QString&, bool*) override { return hc::UnsavedAnswer::Discard; }
  void Statistics(QWidget*, const hc::FormulaStatistics&, const QString&) override {}

 private:
  std::optional<QString> Next() {
    if (names.empty()) return std::nullopt;
    QString name = names.front();
    names.pop_front();
    return name;
  }
};

// The longest gap between two ticks of a 1 ms timer while `command` runs,
// and how long it took, in milliseconds.
struct Stall {
  double longest = 0, total = 0;
};

template <class F>
Stall Measure(F&& command) {
  Stall stall;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(1);
  Clock::time_point last = Clock::now();
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const Clock::time_point now = Clock::now();
    stall.longest = std::max(stall.longest, std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  });
  tick.start();
  const Clock::time_point start = last = Clock::now();
  command();
  const Clock::time_point end = Clock::now();
  stall.longest = std::max(stall.longest, std::chrono::duration<double, std::milli>(end - last).count());
  stall.total = std::chrono::duration<double, std::milli>(end - start).count();
  return stall;
}

QString Q(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

// A field of /proc/self/status in MB ("VmRSS", "VmHWM"); -1 where there is none.
double StatusMegabytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::stod(line.substr(field.size() + 1)) / 1024;
  return -1;
}

// Starts the peak resident memory (VmHWM) again from what is resident now.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setFont(hc::ChineseFont(13));
  const int32_t count = argc > 1 ? std::atoi(argv[1]) : 5'000'000;
  const std::filesystem::path folder =
      argc > 2 ? std::filesystem::path(argv[2]) : std::filesystem::temp_directory_path() / "window_stall_bench";
  std::filesystem::create_directories(folder / "groups");

  hc::MainWindow window(HC_SAMPLE_INI);
  auto owned = std::make_unique<AnsweringDialogs>();
  AnsweringDialogs* dialogs = owned.get();
  window.SetDialogs(std::move(owned));
  window.show();
  auto* attributes = window.findChild<QListWidget*>(hc::controls::kAttributeList);
  if (attributes->count() < 4) {
    std::fprintf(stderr, "no sample attributes\n");
    return 1;
  }
  // 生肖 and 地支 with the seven default positions: 14 items, lengths 10 to 30.
  attributes->item(0)->setSelected(true);
  attributes->item(3)->setSelected(true);
  QTest::mouseClick(attributes->viewport(), Qt::RightButton, {},
                    attributes->visualItemRect(attributes->item(0)).center());
  window.findChild<QComboBox*>(hc::controls::kRandomSourceChoice)->setCurrentIndex(1);
  window.findChild<hc::SpinEdit*>(hc::controls::kCountSpin)->SetValue(count);
  auto click = [&](const char* button) { QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton); };
  std::printf("%d formulas of 14 items, lengths 10-30; the event loop's longest stall per command\n", count);
  const Stall run = Measure([&] { click(hc::controls::kGenerateButton); });
  std::printf("  %-28s %8.0f ms, longest stall %6.1f ms\n", "公式生成", run.total, run.longest);
  if (window.Formulas().size() != static_cast<size_t>(count)) return 1;

  const std::filesystem::path file = folder / "formulas.txt";
  dialogs->names.push_back(Q(file));
  const Stall save = Measure([&] { click(hc::controls::kSaveButton); });
  std::printf("  %-28s %8.0f ms, longest stall %6.1f ms (%.0f MB)\n", "保存", save.total, save.longest,
              static_cast<double>(std::filesystem::file_size(file)) / (1 << 20));

  // 复制 of every formula (Ctrl+A, Ctrl+C in the results), beside 保存.
  auto* view = window.findChild<hc::ResultView*>(hc::controls::kFormulaView);
  view->setFocus();
  QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
  const double residentBefore = StatusMegabytes("VmRSS");
  ResetPeakMemory();
  const Stall copy = Measure([&] { QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier); });
  const double peak = StatusMegabytes("VmHWM");
  // The clipboard holds the text as UTF-16, as it hands it on.
  const double textMegabytes =
      static_cast<double>(QGuiApplication::clipboard()->text().size()) * sizeof(QChar) / (1 << 20);
  std::printf("  %-28s %8.0f ms, longest stall %6.1f ms (%.0f MB of text, %.0f MB beyond what was held)\n",
              "复制 (every formula)", copy.total, copy.longest, textMegabytes, peak - residentBefore);
  const double copyTime = copy.total / save.total, copyMemory = (peak - residentBefore) / textMegabytes;
  QGuiApplication::clipboard()->clear();

  dialogs->names.push_back(Q(folder / "groups"));
  const Stall groups = Measure([&] { click(hc::controls::kSaveGroupsButton); });
  std::printf("  %-28s %8.0f ms, longest stall %6.1f ms\n", "分组保存 (10 groups)", groups.total, groups.longest);

  dialogs->names.push_back(Q(file));
  const Stall import = Measure([&] { click(hc::controls::kImportButton); });
  std::printf("  %-28s %8.0f ms, longest stall %6.1f ms (%zu rows)\n", "导入", import.total, import.longest,
              window.Formulas().size());

  // One formula picked and copied, then a run over the imported table.
  view->SelectRow(1);
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  const Stall over = Measure([&] { click(hc::controls::kGenerateButton); });
  std::printf("  %-28s %8.0f ms, longest stall %6.1f ms\n", "公式生成 over the imported", over.total, over.longest);
  if (window.Formulas().size() != static_cast<size_t>(count)) return 1;

  // 中止 clicked 300 ms (and a little more each time) into a run: how long
  // after the click the run has ended and the window shows what it kept.
  double slowestStop = 0;
  for (int r = 0; r < 3; ++r) {
    const int after = 300 + 37 * r;
    const Clock::time_point due = Clock::now() + std::chrono::milliseconds(after);
    QTimer::singleShot(after, Qt::PreciseTimer, [&] { click(hc::controls::kStopButton); });
    click(hc::controls::kGenerateButton);
    const double delay = std::chrono::duration<double, std::milli>(Clock::now() - due).count();
    slowestStop = std::max(slowestStop, delay);
    std::printf("  %-28s %8.0f ms after the click, %zu formulas kept\n", "中止", delay, window.Formulas().size());
  }

  const double worst =
      std::max({run.longest, save.longest, copy.longest, groups.longest, import.longest, over.longest});
  const bool stallMet = worst <= 100, copyMet = copyTime <= 1.2 && copyMemory <= 1.2;
  std::printf("longest stall of any command: %.1f ms (target 100 ms): %s\n", worst, stallMet ? "met" : "NOT met");
  std::printf("复制 against 保存: %.2f times its time, memory %.2f times the text (targets 1.2): %s\n", copyTime,
              copyMemory, copyMet ? "met" : "NOT met");
  if (argc <= 2) std::filesystem::remove_all(folder);
  return stallMet && copyMet ? 0 : 2;
}
