// Measures a 1,000,000-formula run in the window against the same run with
// progress that shows nothing, and how long the stop button takes to end a run.
// Not a test: prints figures.
// Usage: window_run_bench [count] [repeats] [attribute file]
#include "quiet_progress.h"
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "files/attribute_file.h"
#include "elements/items.h"
#include "engine/generation.h"
#include "ui/control_names.h"
#include "ui/main_window.h"
#include "ui/window_rules.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

using hc::test::QuietProgress;

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setFont(hc::ChineseFont(13));
  const int32_t count = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
  const int repeats = argc > 2 ? std::atoi(argv[2]) : 3;

  // The first and fourth attributes of the sample attribute file: 14 items.
  hc::MainWindow form(argc > 3 ? std::filesystem::path(argv[3]) : hc::AttributeFilePath());
  form.show();
  auto* attributes = form.findChild<QListWidget*>(hc::controls::kAttributeList);
  if (attributes->count() < 4) {
    std::fprintf(stderr, "no sample attributes beside the program\n");
    return 1;
  }
  attributes->item(0)->setSelected(true);
  attributes->item(3)->setSelected(true);
  auto* rows = attributes->viewport();
  QTest::mouseClick(rows, Qt::RightButton, {}, attributes->visualItemRect(attributes->item(0)).center());
  auto* itemList = form.findChild<QListWidget*>(hc::controls::kItemList);
  std::vector<std::string> items;
  for (int i = 0; i < itemList->count(); ++i) items.push_back(itemList->item(i)->text().toStdString());
  hc::TGenerationSettings settings;
  settings.Count = count;
  form.findChild<QWidget*>(hc::controls::kCountSpin)->findChild<QLineEdit*>()->setText(QString::number(count));
  std::printf("%zu items, lengths %d-%d, %d formulas, best of %d\n", items.size(), settings.MinLength,
              settings.MaxLength, count, repeats);

  // Both keep their table from one run to the next, as the window does: a run
  // after the first also checks the rows of the one before.
  double quietBest = 1e9, windowBest = 1e9;
  hc::SystemClock clock;
  hc::RandomSource random{0, &clock};
  hc::FormulaTable table;
  QuietProgress quiet;
  for (int r = 0; r < repeats; ++r) {
    // Alternate which goes first, so neither always runs on a warmer heap.
    double quietTime = 0, windowTime = 0;
    for (int turn = 0; turn < 2; ++turn) {
      const auto t0 = Clock::now();
      if ((turn + r) % 2 == 0) {
        hc::GenerateFormulas(items, settings, quiet, random, table);
        quietTime = Seconds(Clock::now() - t0);
      } else {
        QTest::mouseClick(form.findChild<QPushButton*>(hc::controls::kGenerateButton), Qt::LeftButton);
        windowTime = Seconds(Clock::now() - t0);
      }
    }
    quietBest = std::min(quietBest, quietTime);
    windowBest = std::min(windowBest, windowTime);
    std::printf("  run %d: no-op progress %.3f s, window %.3f s (%zu rows)\n", r + 1, quietTime, windowTime,
                form.Formulas().size());
  }
  std::printf("best: no-op progress %.3f s, window %.3f s, window costs %+.1f%%\n", quietBest, windowBest,
              100.0 * (windowBest / quietBest - 1.0));

  // Stop: the button is clicked 300 ms into a run; the delay counts from then
  // to the end of the generate click.
  std::vector<double> delays;
  for (int r = 0; r < 5; ++r) {
    const auto start = Clock::now();
    const auto due = start + std::chrono::milliseconds(300 + 37 * r);
    QTimer::singleShot(300 + 37 * r, Qt::PreciseTimer, [&] {
      QTest::mouseClick(form.findChild<QPushButton*>(hc::controls::kStopButton), Qt::LeftButton);
    });
    QTest::mouseClick(form.findChild<QPushButton*>(hc::controls::kGenerateButton), Qt::LeftButton);
    const double delay = Seconds(Clock::now() - due) * 1000;
    delays.push_back(delay);
    std::printf("  stop %d: ended %.1f ms after the click was due, %zu rows kept\n", r + 1, delay,
                form.Formulas().size());
  }
  std::printf("stop: worst %.1f ms\n", *std::max_element(delays.begin(), delays.end()));
  return 0;
}
