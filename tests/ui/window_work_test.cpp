// The window around a run: long work that 中止 cancels without a trace, the
// question before unsaved formulas are lost, what the status bar says, the
// keys, and the window's size at every screen size.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QProgressBar>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <filesystem>
#include <string>

#include "base/utf8_path.h"
#include "ui/elided_label.h"
#include "ui/window_rules.h"
#include "ui/window_test_base.h"

namespace hc {
namespace {

using namespace controls;

// Two attributes of 12 members: with the default positions, 14 items.
constexpr std::string_view kTwoAttributes =
    "[生肖]\n鼠\n牛\n虎\n兔\n龙\n蛇\n马\n羊\n猴\n鸡\n狗\n猪\n"
    "[地支]\n子\n丑\n寅\n卯\n辰\n巳\n午\n未\n申\n酉\n戌\n亥\n";

// A formula file of `lines` lines of about 60 bytes, each starting with `mark`.
void WriteBigFile(const std::filesystem::path& file, char mark, size_t lines) {
  std::string text;
  text.reserve(lines * 64);
  for (size_t i = 0; i < lines; ++i)
    text.append(1, mark)
        .append("平一鼠+平二牛+平三虎+平四兔+平五龙+平六蛇+特码马+")
        .append(std::to_string(i % 12))
        .append("\r\n");
  test::WriteBytes(file, text);
}

class WindowWorkTest : public test::WindowTestBase {
 protected:
  void SetUp() override {
    OpenWindow(kTwoAttributes);
    Click(kSelectAllButton);                                   // 全: every attribute, 14 items
    Find<QComboBox>(kRandomSourceChoice)->setCurrentIndex(1);  // 均匀
  }
  void Generate(int32_t count) {
    SetRun(2, 4, count);
    Click(kGenerateButton);
  }
  QString Status() { return Find<ElidedLabel>(kTableStatus)->FullText(); }
  // Clicks 中止 as soon as the work under way lets the window's events in,
  // noting whether the commands were held off meanwhile.
  void StopOnceStarted() {
    QTimer::singleShot(0, [this] {
      heldOff = !Find<QPushButton>(kSaveButton)->isEnabled() && !Find<QPushButton>(kImportButton)->isEnabled() &&
                !Find<QPushButton>(kGenerateButton)->isEnabled() && Find<QPushButton>(kStopButton)->isEnabled() &&
                form->Busy();
      Click(kStopButton);
    });
  }
  bool heldOff = false;
};

TEST_F(WindowWorkTest, CancelledSaveGroupSaveAndImportChangeNothing) {
  // 60 MB each: far more than the worker writes or reads before 中止 arrives.
  WriteBigFile(Path("a.txt"), 'A', 1'000'000);
  WriteBigFile(Path("b.txt"), 'B', 1'000'000);
  dialogs->openNames.push_back(Q(Path("a.txt")));
  Click(kImportButton);
  ASSERT_EQ(form->Formulas().size(), 1'000'000u);
  EXPECT_EQ(Status(), QStringLiteral("已导入 a.txt（UTF-8）：1,000,000 条"));
  EXPECT_EQ(View()->RowCount(), 1'000'000);

  test::WriteBytes(Path("old.txt"), "old\r\n");
  dialogs->saveNames.push_back(Q(Path("old.txt")));
  StopOnceStarted();
  Click(kSaveButton);
  EXPECT_TRUE(heldOff);
  EXPECT_EQ(test::ReadBytes(Path("old.txt")), "old\r\n");
  EXPECT_EQ(Status(), QStringLiteral("已中止保存，old.txt 没有改变"));
  EXPECT_TRUE(dialogs->messages.empty());  // no "保存成功！"
  EXPECT_TRUE(Find<QPushButton>(kSaveButton)->isEnabled());

  std::filesystem::create_directory(Path("out"));
  test::WriteBytes(dir / "out" / Utf8Path("组1.txt"), "old\r\n");
  dialogs->folders.push_back(Q(Path("out")));
  dialogs->promptAnswers.push_back(QStringLiteral("2"));
  StopOnceStarted();
  Click(kSaveGroupsButton);
  EXPECT_TRUE(heldOff);
  EXPECT_EQ(test::ReadBytes(dir / "out" / Utf8Path("组1.txt")), "old\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "out" / Utf8Path("组2.txt")));
  // Nothing else in the folder: no temporary file stays behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "out"), std::filesystem::directory_iterator()), 1);
  EXPECT_EQ(Status(), QStringLiteral("已中止分组保存：没有改动任何文件"));
  EXPECT_TRUE(dialogs->messages.empty());  // no "分组保存成功"

  dialogs->openNames.push_back(Q(Path("b.txt")));
  StopOnceStarted();
  Click(kImportButton);
  EXPECT_TRUE(heldOff);
  EXPECT_EQ(form->Formulas().size(), 1'000'000u);
  EXPECT_EQ(form->Formulas().Line(0).front(), 'A');
  EXPECT_EQ(Status(), QStringLiteral("已中止导入，列表没有改变"));

  // Uncancelled, the save goes through whole.
  dialogs->saveNames.push_back(Q(Path("old.txt")));
  Click(kSaveButton);
  const std::string saved = test::ReadBytes(Path("old.txt"));
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 1'000'000);
  EXPECT_EQ(Status(), QStringLiteral("已保存到 old.txt：1,000,000 条"));
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_EQ(dialogs->messages[0].text, QStringLiteral("保存成功！"));
  EXPECT_EQ(Find<QProgressBar>(kProgressBar)->value(), Find<QProgressBar>(kProgressBar)->maximum());
}

TEST_F(WindowWorkTest, UnsavedFormulasAreNeverLostUnasked) {
  Generate(50);  // nothing to lose yet: no question
  ASSERT_EQ(form->Formulas().size(), 50u);
  EXPECT_TRUE(dialogs->unsavedQuestions.empty());
  const std::vector<std::string> first = TableLines();

  // 取消 keeps the table, before a run, an import and a close alike.
  dialogs->unsavedReplies.push_back({UnsavedAnswer::Cancel});
  Generate(60);
  dialogs->unsavedReplies.push_back({UnsavedAnswer::Cancel});
  Click(kImportButton);
  dialogs->unsavedReplies.push_back({UnsavedAnswer::Cancel});
  form->close();
  EXPECT_TRUE(form->isVisible());
  EXPECT_EQ(TableLines(), first);
  EXPECT_EQ(dialogs->fileDialogsOpened, 0);
  ASSERT_EQ(dialogs->unsavedQuestions.size(), 3u);
  EXPECT_TRUE(dialogs->unsavedQuestions[0].contains(QStringLiteral("50 条公式还没有保存")));
  // "不再提醒" is offered for a run only.
  EXPECT_EQ(dialogs->offeredDontRemind, (std::vector<bool>{true, false, false}));

  // 不保存 with 不再提醒: later runs ask no more; an import still does.
  dialogs->unsavedReplies.push_back({UnsavedAnswer::Discard, true});
  Generate(60);
  Generate(70);
  ASSERT_EQ(form->Formulas().size(), 70u);
  EXPECT_EQ(dialogs->unsavedQuestions.size(), 4u);

  // 保存 saves first, then the import goes on.
  test::WriteBytes(Path("three.txt"), "x\r\ny\r\nz\r\n");
  dialogs->unsavedReplies.push_back({UnsavedAnswer::Save});
  dialogs->saveNames.push_back(Q(Path("seventy.txt")));
  dialogs->openNames.push_back(Q(Path("three.txt")));
  Click(kImportButton);
  EXPECT_EQ(dialogs->unsavedQuestions.size(), 5u);
  EXPECT_TRUE(std::filesystem::exists(Path("seventy.txt")));
  EXPECT_EQ(TableLines(), (std::vector<std::string>{"x", "y", "z"}));

  // An imported table is on disk already; so is a saved run.
  dialogs->openNames.push_back(std::nullopt);
  Click(kImportButton);  // no question: straight to the open dialog
  EXPECT_EQ(dialogs->unsavedQuestions.size(), 5u);
  EXPECT_TRUE(dialogs->openNames.empty());
  Generate(80);
  dialogs->saveNames.push_back(Q(Path("eighty.txt")));
  Click(kSaveButton);
  form->close();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(dialogs->unsavedQuestions.size(), 5u);
}

TEST_F(WindowWorkTest, TheStatusBarSaysWhatTheTableHoldsAndNamesOldGroupFiles) {
  Generate(1000);
  EXPECT_EQ(Status(), QStringLiteral("共 1,000 条公式（均匀随机源）"));

  // A folder holding 组1 … 组5 from before; 3 groups leave 组4 and 组5.
  std::filesystem::create_directory(Path("out"));
  for (int k = 1; k <= 5; ++k) test::WriteBytes(dir / "out" / Utf8Path("组" + std::to_string(k) + ".txt"), "old\r\n");
  dialogs->folders.push_back(Q(Path("out")));
  dialogs->promptAnswers.push_back(QStringLiteral("3"));
  Click(kSaveGroupsButton);
  // The box says it first, then names the old files whole.
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_EQ(
      dialogs->messages[0].text,
      QStringLiteral(
          "分组保存成功\n注意：文件夹中还有以前分组保存的 组4.txt、组5.txt，和这次的分组一起使用会有重复的公式。"));
  EXPECT_TRUE(Status().startsWith(QStringLiteral("已分组保存到 out：3 个文件，共 1,000 条"))) << Status().toStdString();
  EXPECT_TRUE(Status().contains(QStringLiteral("组4.txt、组5.txt"))) << Status().toStdString();
  EXPECT_EQ(test::ReadBytes(dir / "out" / Utf8Path("组4.txt")), "old\r\n");  // left as they were

  // Into an empty folder nothing is said of old files; a group save counts as saved.
  std::filesystem::create_directory(Path("new"));
  dialogs->folders.push_back(Q(Path("new")));
  dialogs->promptAnswers.push_back(QStringLiteral("3"));
  Click(kSaveGroupsButton);
  EXPECT_EQ(dialogs->messages.back().text, QStringLiteral("分组保存成功"));
  EXPECT_FALSE(Status().contains(QStringLiteral("组4"))) << Status().toStdString();
  EXPECT_FALSE(form->HasUnsavedFormulas());
}

TEST_F(WindowWorkTest, KeysReachTheCommands) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  SetRun(2, 4, 30);
  QTest::keyClick(form.get(), Qt::Key_F5);
  ASSERT_EQ(form->Formulas().size(), 30u);

  // Ctrl+A in the results: every row, which Ctrl+C copies.
  View()->setFocus();
  QTest::keyClick(View(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
  const QStringList copied = QGuiApplication::clipboard()->text().split('\n');
  ASSERT_EQ(copied.size(), 31);  // a line break after every formula
  EXPECT_EQ(copied[29].trimmed(), QString::fromStdString(TableLines().back()));
  EXPECT_EQ(copied[30], QString());

  dialogs->saveNames.push_back(std::nullopt);
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
  dialogs->folders.push_back(std::nullopt);
  QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
  dialogs->unsavedReplies.push_back({UnsavedAnswer::Cancel});
  QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(dialogs->fileDialogsOpened, 2);
  EXPECT_EQ(dialogs->folderTitles.size(), 1u);
  EXPECT_EQ(dialogs->unsavedQuestions.size(), 1u);

  // Esc stops a run.
  dialogs->unsavedReplies.push_back({UnsavedAnswer::Discard});
  SetRun(10, 30, 1'000'000);
  QTimer::singleShot(0, [this] { QTest::keyClick(form.get(), Qt::Key_Escape); });
  QTest::keyClick(form.get(), Qt::Key_F5);
  EXPECT_GT(form->Formulas().size(), 0u);
  EXPECT_LT(form->Formulas().size(), 1'000'000u);
  EXPECT_TRUE(Status().endsWith(QStringLiteral("，已中止）"))) << Status().toStdString();
}

// On each screen size the window opens at its scaled size and keeps it,
// however long the texts that commands put in the status bar.
TEST_F(WindowWorkTest, TheWindowKeepsItsScaledSizeAfterEveryCommand) {
  const std::string longName =
      "一个名字很长很长的公式文件，用来看状态栏会不会把窗口撑宽" + std::string(40, 'x') + ".txt";
  test::WriteBytes(dir.path() / Utf8Path(longName), "x\r\ny\r\n");
  const struct {
    QSize screen, window;
  } cases[] = {{{1280, 1024}, {906, 666}}, {{1024, 768}, {725, 500}}, {{800, 600}, {566, 390}}};
  for (const auto& c : cases) {
    form->ScaleToScreen(c.screen);
    EXPECT_EQ(form->frameGeometry().size(), c.window) << c.screen.width();
    Generate(1000);
    dialogs->openNameLists.push_back(
        QStringList{Q(dir.path() / Utf8Path(longName)), Q(dir.path() / Utf8Path(longName))});
    Click(kExcludeFiles);
    dialogs->unsavedReplies.push_back({UnsavedAnswer::Discard});
    Generate(1000);
    dialogs->unsavedReplies.push_back({UnsavedAnswer::Discard});
    dialogs->openNames.push_back(Q(dir.path() / Utf8Path(longName)));
    Click(kImportButton);
    Click(kKeepNothingExcluded);
    QApplication::processEvents();
    EXPECT_EQ(form->frameGeometry().size(), c.window) << c.screen.width();
    EXPECT_LE(form->minimumSizeHint().width(), form->width()) << c.screen.width();
    // The whole text is in the tooltip.
    EXPECT_TRUE(Find<ElidedLabel>(kTableStatus)->toolTip().contains(QString::fromStdString(longName)));
  }
}

// A stopped run's bar stays at the share of Count it reached.
TEST_F(WindowWorkTest, AStoppedRunsBarStaysWhereItStopped) {
  SetRun(10, 30, 1'000'000);
  StopOnceStarted();
  Click(kGenerateButton);
  const size_t kept = form->Formulas().size();
  ASSERT_LT(kept, 1'000'000u);
  auto* bar = Find<QProgressBar>(kProgressBar);
  EXPECT_EQ(bar->value(), RunProgressPosition(kept, 1'000'000));
  EXPECT_LT(bar->value(), bar->maximum());
}

// A run that cannot make Count formulas over an imported table (its lines
// in index form take up every formula there is) is refused in an error box,
// and the list is as it was: the imported lines, their count, the status.
TEST_F(WindowWorkTest, ARunThatCannotFinishOverAnImportedTableLeavesIt) {
  std::string lines;
  for (int item = 0; item < 14; ++item) lines += std::to_string(item) + "\r\n";  // each item alone
  test::WriteBytes(Path("index.txt"), lines);
  dialogs->openNames.push_back(Q(Path("index.txt")));
  Click(kImportButton);
  const std::vector<std::string> imported = TableLines();
  ASSERT_EQ(imported.size(), 14u);
  SetRun(1, 1, 14);
  Click(kGenerateButton);
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_EQ(dialogs->messages[0].kind, QStringLiteral("error"));
  EXPECT_TRUE(dialogs->messages[0].text.contains(QStringLiteral("无法生成 14 条")))
      << dialogs->messages[0].text.toStdString();
  EXPECT_EQ(TableLines(), imported);
  EXPECT_EQ(View()->RowCount(), 14);
  EXPECT_EQ(Status(), QStringLiteral("已导入 index.txt（GB18030）：14 条"));
  EXPECT_FALSE(form->HasUnsavedFormulas());
}

// 排除… and 不排除 stay where they are whatever the status bar's texts say.
TEST_F(WindowWorkTest, TheExcludedFilesButtonsDoNotMoveWithTheTexts) {
  const auto where = [this] {
    return std::pair{Find<QWidget>(kExcludeFiles)->mapTo(form.get(), QPoint(0, 0)),
                     Find<QWidget>(kKeepNothingExcluded)->mapTo(form.get(), QPoint(0, 0))};
  };
  QApplication::processEvents();
  const auto first = where();
  Generate(1000);
  QApplication::processEvents();
  EXPECT_EQ(where(), first);
  test::WriteBytes(Path("a.txt"), "平一鼠+2\r\n");
  dialogs->openNameLists.push_back(QStringList{Q(Path("a.txt"))});
  Click(kExcludeFiles);
  QApplication::processEvents();
  EXPECT_EQ(where(), first);
  Click(kClearButton);
  Click(kGenerateButton);  // a notice: no items
  QApplication::processEvents();
  EXPECT_EQ(where(), first);
}

}  // namespace
}  // namespace hc
