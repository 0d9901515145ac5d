// Shows the statistics dialog of 200,000 formulas of the sample's 14 items
// (lengths 10 to 30) made by each random source, and of 20,000 formulas of
// 140 items, and saves each as a picture:
//   statistics_screenshot <folder> [CATALOGUE]
//     → <folder>/statistics-clock.png, statistics-uniform.png, statistics-140-items.png
// in Simplified Chinese, or with the texts of the compiled catalogue
// CATALOGUE (…/hengchuan_zh_TW.qm: Taiwan's, _zh_HK.qm Hong Kong's).
// Run by statistics_under_xvfb.sh on an Xvfb screen.
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPixmap>
#include <QTest>
#include <cstdio>

#include "base/translation.h"
#include "elements/items.h"
#include "engine/formula_stats.h"
#include "engine/generation.h"
#include "support/quiet_progress.h"
#include "ui/statistics_dialog.h"
#include "ui/status_bar.h"
#include "ui/translation.h"
#include "ui/window_rules.h"

namespace {

// Returns false when the window is not exposed in time or the picture cannot be written. The
// dialog is local, so it is gone before the next one opens.
bool Save(const hc::FormulaTable& table, hc::TableOrigin origin, const QString& file) {
  hc::StatisticsDialog dialog(hc::TableStatistics(table), hc::StatusBar::OriginText(origin));
  dialog.show();
  if (!QTest::qWaitForWindowExposed(&dialog)) return false;
  QTest::qWait(300);  // let the charts paint
  return dialog.grab().save(file);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setFont(hc::ChineseFont(13));
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: statistics_screenshot <folder> [catalogue]\n");
    return 2;
  }
  if (argc == 3) {
    const QString catalogue = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    const hc::Edition edition =
        catalogue.contains(QLatin1String("zh_HK")) ? hc::Edition::HongKong : hc::Edition::Taiwan;
    hc::InstallTranslations(edition, std::filesystem::path(catalogue.toStdU16String()),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  QDir().mkpath(folder);
  // The positions as the window proposes them (特碼 in Traditional).
  const std::string positions = hc::Tr("hc::elements", hc::kDefaultPositions);
  const auto items = hc::ComposeItems(positions, {"生肖", "地支"}, {true, true});
  const hc::TGenerationSettings settings{10, 30, 200000, 12};
  hc::test::QuietProgress progress;

  hc::FormulaTable clockTable, uniformTable;
  hc::SystemClock clock;
  hc::RandomSource random{0, &clock};
  hc::GenerateFormulas(*items, settings, progress, random, clockTable);
  hc::UniformSource uniform(1);
  hc::GenerateFormulas(*items, settings, progress, uniform, uniformTable);

  // 7 positions × 20 attributes.
  const auto manyItems = hc::ComposeItems(
      positions, {"生肖", "地支", "五行", "波色", "单双",     "大小", "合数单双", "尾数", "头数", "家禽野兽",
                  "男女", "天地", "前后", "吉凶", "琴棋书画", "三合", "六合",     "四季", "五福", "七色"},
      std::vector<bool>(20, true));
  hc::FormulaTable manyTable;
  hc::UniformSource uniformMany(2);
  hc::GenerateFormulas(*manyItems, hc::TGenerationSettings{10, 30, 20000, 12}, progress, uniformMany, manyTable);

  const bool ok = Save(clockTable, hc::TableOrigin::Clock, folder + "/statistics-clock.png") &&
                  Save(uniformTable, hc::TableOrigin::Uniform, folder + "/statistics-uniform.png") &&
                  Save(manyTable, hc::TableOrigin::Uniform, folder + "/statistics-140-items.png");
  std::printf("%s/statistics-clock.png, %s/statistics-uniform.png, %s/statistics-140-items.png\n", argv[1], argv[1],
              argv[1]);
  return ok ? 0 : 1;
}
