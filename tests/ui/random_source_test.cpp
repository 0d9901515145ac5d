// The random source in the window: the choice in the status bar, the question
// before a clock run that may not end, which source made the formulas on show,
// and the statistics from the results' menu.
#include <gtest/gtest.h>

#include "ui/control_names.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <memory>
#include <set>

#include "engine/formula_line.h"
#include "files/write_formula_file.h"
#include "support/temp_dir.h"
#include "ui/bar_chart.h"
#include "ui/elided_label.h"
#include "ui/excluded_files.h"
#include "ui/main_window.h"
#include "ui/result_view.h"
#include "ui/scripted_dialogs.h"
#include "ui/statistics_dialog.h"
#include "ui/status_bar.h"
#include "ui/window_test_base.h"

namespace hc {
namespace {

// Two attributes of 12 members: with the default positions, 14 items.
constexpr std::string_view kSampleAttributes =
    "[生肖]\n鼠\n牛\n虎\n兔\n龙\n蛇\n马\n羊\n猴\n鸡\n狗\n猪\n"
    "[地支]\n子\n丑\n寅\n卯\n辰\n巳\n午\n未\n申\n酉\n戌\n亥\n";

class RandomSourceTest : public test::WindowTestBase {
 protected:
  void SetUp() override {
    OpenWindow("\xEF\xBB\xBF" + std::string(kSampleAttributes));
    Click(controls::kSelectAllButton);  // 全: every attribute, 14 items
  }

  QComboBox* Choice() { return Find<QComboBox>(controls::kRandomSourceChoice); }
  QString Origin() { return Find<ElidedLabel>(controls::kTableStatus)->FullText(); }
  void Generate(int32_t minLength, int32_t maxLength, int32_t count) {
    SetRun(minLength, maxLength, count);
    // The formulas of the run before are let go unsaved.
    if (form->HasUnsavedFormulas()) dialogs->unsavedReplies.push_back({UnsavedAnswer::Discard});
    Click(controls::kGenerateButton);
  }
};

TEST_F(RandomSourceTest, TheChosenSourceMakesTheFormulasAndTheBarSaysWhich) {
  EXPECT_EQ(Choice()->currentIndex(), 0);  // the clock source unless changed
  EXPECT_EQ(Origin(), "");
  // Along the bottom, below the lists (the window keeps its size: the Xvfb check).
  const QWidget* bar = Find<StatusBar>(controls::kStatusBar);
  EXPECT_EQ(bar->geometry().bottom(), form->height() - 1);
  EXPECT_GE(bar->geometry().top(), Find<QWidget>(controls::kListsArea)->geometry().bottom());

  Choice()->setCurrentIndex(1);
  Generate(10, 30, 500);
  EXPECT_EQ(form->Formulas().size(), 500u);
  EXPECT_EQ(Origin(), "共 500 条公式（均匀随机源）");

  Choice()->setCurrentIndex(0);
  Generate(10, 30, 300);
  EXPECT_EQ(form->Formulas().size(), 300u);
  EXPECT_EQ(Origin(), "共 300 条公式（时钟随机源）");
  EXPECT_EQ(dialogs->unsavedQuestions.size(), 1u);
  EXPECT_TRUE(dialogs->messages.empty());
  EXPECT_TRUE(dialogs->questions.empty());
}

TEST_F(RandomSourceTest, AClockRunOfMostFormulasAsksFirst) {
  // All 105 formulas of 2 items from 14.
  dialogs->choices = {2};  // 取消: nothing happens
  Generate(2, 2, 105);
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_TRUE(dialogs->questions[0].contains("100.0 %")) << dialogs->questions[0].toStdString();
  EXPECT_TRUE(form->Formulas().empty());
  EXPECT_EQ(Choice()->currentIndex(), 0);

  dialogs->choices = {0};  // 改用均匀随机源
  Generate(2, 2, 105);
  EXPECT_EQ(form->Formulas().size(), 105u);
  EXPECT_EQ(Choice()->currentIndex(), 1);
  EXPECT_EQ(Origin(), "共 105 条公式（均匀随机源）");

  // A small share asks nothing.
  Choice()->setCurrentIndex(0);
  Generate(10, 30, 100);
  EXPECT_EQ(dialogs->questions.size(), 2u);
}

TEST_F(RandomSourceTest, StatisticsOfTheFormulasOnShowFromTheResultsMenu) {
  QAction* statistics = Find<QAction>(controls::kStatisticsAction);
  ASSERT_NE(statistics, nullptr);
  EXPECT_TRUE(Find<ResultView>(controls::kFormulaView)->actions().contains(statistics));
  EXPECT_EQ(statistics->text(), "统计…");

  statistics->trigger();  // nothing on show: said at the list, no box
  ExpectNotice(QStringLiteral("列表中没有公式可以统计。"));
  EXPECT_TRUE(dialogs->messages.empty());
  EXPECT_TRUE(dialogs->statistics.empty());

  Choice()->setCurrentIndex(1);
  Generate(10, 30, 2000);
  statistics->trigger();
  ASSERT_EQ(dialogs->statistics.size(), 1u);
  const FormulaStatistics& shown = dialogs->statistics[0].statistics;
  EXPECT_EQ(shown.formulas, 2000u);
  EXPECT_EQ(shown.items.bars.size(), 14u);
  EXPECT_EQ(dialogs->statistics[0].origin, "当前公式由均匀随机源生成");

  // The dialog draws the three charts, each with its chi-square figure under its title.
  StatisticsDialog dialog(shown, dialogs->statistics[0].origin);
  for (const char* chart : {controls::kLengthChart, controls::kItemChart, controls::kAdjustmentChart}) {
    auto* box = dialog.findChild<QWidget*>(QLatin1String(chart));
    ASSERT_NE(box, nullptr) << chart;
    EXPECT_NE(box->findChild<BarChart*>(), nullptr) << chart;
    QStringList texts;
    for (const QLabel* label : box->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.join('|').contains(QStringLiteral("1% 界限"))) << chart;
  }
}

// 排除… beside the random source: earlier files chosen (a GB18030 file made
// by a run, and a UTF-8 file typed by hand with a line of notes) are counted,
// the next run makes none of their formulas and says what it used, and
// 不排除 forgets them.
TEST_F(RandomSourceTest, ExcludedFilesAreNotRepeatedByTheNextRun) {
  QPushButton* choose = Find<QPushButton>(controls::kExcludeFiles);
  QPushButton* keepNothing = Find<QPushButton>(controls::kKeepNothingExcluded);
  auto summary = [this] { return Find<ElidedLabel>(controls::kExcludedSummary)->FullText(); };
  EXPECT_EQ(summary(), "不排除以前的公式");
  EXPECT_FALSE(keepNothing->isEnabled());

  // 1 to 3 items of 14: 679 formulas. The first batch takes 300 of them.
  Choice()->setCurrentIndex(1);
  Generate(1, 3, 300);
  ASSERT_EQ(form->Formulas().size(), 300u);
  WriteFormulaFile(dir / "第一批.txt", form->Formulas(), FileEncoding::Gb18030);
  test::WriteBytes(dir / "手写.txt", form->Formulas().Line(0) + "\r\n备注\r\n");

  dialogs->openNameLists.push_back(QStringList{QString::fromStdU16String((dir / "第一批.txt").u16string()),
                                               QString::fromStdU16String((dir / "手写.txt").u16string())});
  QTest::mouseClick(choose, Qt::LeftButton);
  EXPECT_EQ(summary(), "排除 2 个文件，共 301 条公式");
  EXPECT_TRUE(keepNothing->isEnabled());

  // One more than what is left is refused, and the 300 on show stay.
  Generate(1, 3, 380);
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_NE(dialogs->messages[0].text.indexOf("只剩 379 条"), -1) << dialogs->messages[0].text.toStdString();
  EXPECT_EQ(form->Formulas().size(), 300u);

  std::set<std::multiset<std::string>> earlier;
  auto itemsOf = [](const std::string& line) {
    const FormulaLine f = ParseFormulaLine(line);
    return std::multiset<std::string>(f.items.begin(), f.items.end());
  };
  for (size_t i = 0; i < form->Formulas().size(); ++i) earlier.insert(itemsOf(form->Formulas().Line(i)));
  Generate(1, 3, 379);
  ASSERT_EQ(form->Formulas().size(), 379u);
  for (size_t i = 0; i < form->Formulas().size(); ++i)
    EXPECT_EQ(earlier.count(itemsOf(form->Formulas().Line(i))), 0u) << form->Formulas().Line(i);
  EXPECT_EQ(summary(), "排除 2 个文件：用到 301 行，跳过 1 行");

  QTest::mouseClick(keepNothing, Qt::LeftButton);
  EXPECT_EQ(summary(), "不排除以前的公式");
  EXPECT_FALSE(keepNothing->isEnabled());
  Generate(1, 3, 679);  // everything again
  EXPECT_EQ(form->Formulas().size(), 679u);
}

}  // namespace
}  // namespace hc
