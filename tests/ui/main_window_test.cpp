// The real window, driven by clicks, keys and answered dialogs.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/text_codec.h"
#include "base/utf8_path.h"
#include "engine/formula_table.h"
#include "support/temp_dir.h"
#include "ui/control_names.h"
#include "ui/main_window.h"
#include "ui/result_view.h"
#include "ui/scripted_dialogs.h"
#include "ui/spin_edit.h"
#include "ui/window_rules.h"
#include "ui/window_test_base.h"

namespace hc {
namespace {

using test::Entries;
using test::ScriptedDialogs;
using test::TempDir;
using namespace controls;

// Four attributes of sizes 3, 5, 12 and 2 (UTF-8 with a byte-order mark).
constexpr std::string_view kAttributeText =
    "\xEF\xBB\xBF"
    "; fixture\r\n"
    "[红]\r\na=1\r\nb=2\r\nc=3\r\n"
    "[蓝]\r\na=1\r\nb=2\r\nc=3\r\nd=4\r\ne=5\r\n"
    "[绿]\r\n01=1\r\n02=2\r\n03=3\r\n04=4\r\n05=5\r\n06=6\r\n07=7\r\n08=8\r\n09=9\r\n10=1\r\n11=1\r\n12=1\r\n"
    "[黄]\r\na=1\r\nb=2\r\n";

// The caption of the message boxes. The main window's own title is a different, longer text.
const QString kTitle = QStringLiteral("衡川公式生成器");

// Opens a new window on the four attributes before each test. Dialogs are answered from queues
// that a test fills before the click that needs them, and what was asked or said is recorded for
// checking afterwards. Most tests compose items first, then set the spins, then generate, because
// a run needs at least ten items.
class WindowTest : public test::WindowTestBase {
 protected:
  void SetUp() override { OpenWindow(kAttributeText); }

  // Ctrl-clicks the given attribute rows, adding them to the selection.
  void SelectAttributes(std::initializer_list<int> rows) {
    // Ctrl toggles a row in an extended selection, so a row that is already selected would be
    // switched off. Clear the selection first when composing a second time.
    for (int row : rows)
      QTest::mouseClick(Attributes()->viewport(), Qt::LeftButton, Qt::ControlModifier,
                        Attributes()->visualItemRect(Attributes()->item(row)).center());
  }
  // Composing works from the selected rows, not from the row pressed, so the default row 0 serves
  // whatever is selected.
  void RightPressAttributes(int row = 0) {
    QTest::mousePress(Attributes()->viewport(), Qt::RightButton, {},
                      Attributes()->visualItemRect(Attributes()->item(row)).center());
    QTest::mouseRelease(Attributes()->viewport(), Qt::RightButton, {},
                        Attributes()->visualItemRect(Attributes()->item(row)).center());
  }
  // One flag for each row in list order, so a test can compare the whole selection at once and
  // also catch rows that should be off.
  std::vector<bool> Selection() {
    std::vector<bool> selected;
    for (int i = 0; i < Attributes()->count(); ++i) selected.push_back(Attributes()->item(i)->isSelected());
    return selected;
  }
  QStringList Items() {
    QStringList items;
    for (int i = 0; i < ItemsList()->count(); ++i) items << ItemsList()->item(i)->text();
    return items;
  }
  // Settings for a quick run: lengths 2 to 4, `count` formulas.
  void QuickSettings(int count) {
    // Short formulas keep runs quick, yet leave room enough: 14 items give 91 + 364 + 1001 = 1456
    // different sets of two, three or four.
    Type(kMinLengthSpin, QStringLiteral("2"));
    Type(kMaxLengthSpin, QStringLiteral("4"));
    Type(kCountSpin, QString::number(count));
  }
  // 红 and 蓝 with the seven default positions: 14 items.
  void ComposeFourteen() {
    // Two attributes times seven positions, safely over the minimum of ten items. The rows must be
    // unselected beforehand, as the clicks toggle them.
    SelectAttributes({0, 1});
    RightPressAttributes();
  }
};

TEST_F(WindowTest, OpensWithEveryControlCaptionAndDefault) {
  EXPECT_EQ(form->windowTitle(), QStringLiteral("衡川随机完全无重复公式快速生成器"));
  const std::pair<const char*, const char*> labels[] = {{kPositionNamesLabel, "历史码位名"},
                                                        {kLengthLabel, "公式长设置"},
                                                        {kLengthToLabel, "对"},
                                                        {kCountLabel, "生成条数"},
                                                        {kMaxAdjustLabel, "最大调节数"},
                                                        {kRunningCountLabel, ""},
                                                        {kAttributeCountPanel, "4"},
                                                        {kItemCountPanel, ""}};
  // The tables hold narrow UTF-8 literals, hence fromUtf8. The control's name is printed on
  // failure, since the loop's line number does not tell which caption differs.
  for (const auto& [name, text] : labels) EXPECT_EQ(Caption(name), QString::fromUtf8(text)) << name;
  const std::pair<const char*, const char*> buttons[] = {
      {kGenerateButton, "公式生成"},   {kStopButton, "中止"},    {kSaveButton, "保存"}, {kImportButton, "导入"},
      {kSaveGroupsButton, "分组保存"}, {kSelectAllButton, "全"}, {kClearButton, "清"},  {kSelectBySizeButton, "智"}};
  for (const auto& [name, text] : buttons) EXPECT_EQ(Find<QPushButton>(name)->text(), QString::fromUtf8(text)) << name;
  const std::pair<const char*, const char*> groups[] = {
      {kAttributeGroup, "右键生成公式元素"}, {kItemGroup, "公式生成参与项"}, {kFormulaGroup, "生成公式框"}};
  for (const auto& [name, text] : groups) EXPECT_EQ(Find<QGroupBox>(name)->title(), QString::fromUtf8(text)) << name;
  const std::pair<const char*, int32_t> spins[] = {
      {kMinLengthSpin, 10}, {kMaxLengthSpin, 30}, {kCountSpin, 1000}, {kMaxAdjustSpin, 12}};
  // Tests that set only the count rely on these defaults: they expect formulas of 10 to 30 items
  // with an adjustment number from 0 to 11.
  for (const auto& [name, value] : spins) EXPECT_EQ(Find<SpinEdit>(name)->Value(), value) << name;
  // Seven names, which is where the 7 and 14 items in the tests below come from.
  EXPECT_EQ(Find<QLineEdit>(kPositionNamesEdit)->text(), QStringLiteral("平一,平二,平三,平四,平五,平六,特码"));

  const QStringList names = {QStringLiteral("红"), QStringLiteral("蓝"), QStringLiteral("绿"), QStringLiteral("黄")};
  // Asserted, not just expected: item(i) gives null past the end of the list, and the loop
  // dereferences it.
  ASSERT_EQ(Attributes()->count(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Attributes()->item(i)->text(), names[i]);
  // Extended selection is what lets Ctrl-clicks build up a set of attributes; the items list takes
  // one row at a time.
  EXPECT_EQ(Attributes()->selectionMode(), QAbstractItemView::ExtendedSelection);
  EXPECT_EQ(ItemsList()->selectionMode(), QAbstractItemView::SingleSelection);
}

TEST_F(WindowTest, IsTheDesktopProgramWithItsIcon) {
  EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("hengchuan"));  // the entry 衡川公式生成器
  const QList<QSize> sizes = form->windowIcon().availableSizes();
  // Each size must be among the icon's own images, so a single picture that Qt could scale is not
  // enough.
  for (int size : {16, 32, 48, 256}) EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
  // Nothing is added to the caption.
  EXPECT_EQ(form->windowTitle(), QStringLiteral("衡川随机完全无重复公式快速生成器"));
}

// A plain TEST, because the fixture would open its window with an attribute file present. Here the
// folder mdata does not exist either, and the window must still open, showing 0 and not a blank
// counter.
TEST(WindowStartTest, MissingAttributeFileGivesAnEmptyList) {
  TempDir dir;
  MainWindow form(dir / "mdata" / Utf8Path("属性.ini"));
  EXPECT_EQ(form.findChild<QListWidget*>(kAttributeList)->count(), 0);
  EXPECT_EQ(form.findChild<QLabel*>(kAttributeCountPanel)->text(), QStringLiteral("0"));
}

TEST_F(WindowTest, RightPressComposesPositionsWithinAttributesWithoutSelecting) {
  SelectAttributes({0, 1});
  RightPressAttributes(3);  // on 黄, which stays unselected
  // Pressing on the fourth row neither selects it nor drops the first two, so a right press can
  // land anywhere in the list.
  EXPECT_EQ(Selection(), (std::vector<bool>{true, true, false, false}));
  const QStringList positions = QStringLiteral("平一,平二,平三,平四,平五,平六,特码").split(',');
  QStringList expected;
  // Attributes are the outer loop: all seven positions of 红 come first, then the seven of 蓝. The
  // comparison is by order, not just by content.
  for (const QString& attribute : {QStringLiteral("红"), QStringLiteral("蓝")})
    for (const QString& position : positions) expected << position + attribute;
  EXPECT_EQ(Items(), expected);
  EXPECT_EQ(Caption(kItemCountPanel), QStringLiteral("14"));

  // "清" empties the items and the selection but leaves the counter.
  Click(kClearButton);
  EXPECT_TRUE(Items().isEmpty());
  EXPECT_EQ(Selection(), (std::vector<bool>(4, false)));
  EXPECT_EQ(Caption(kItemCountPanel), QStringLiteral("14"));

  // A blank position text composes nothing.
  SelectAttributes({2});
  // An attribute is selected here, so the blank text alone is the reason nothing is composed. The
  // counter staying at 14 shows that it is not set to 0 either.
  Type(kPositionNamesEdit, QStringLiteral("  "));
  RightPressAttributes();
  EXPECT_TRUE(Items().isEmpty());
  EXPECT_EQ(Caption(kItemCountPanel), QStringLiteral("14"));
}

TEST_F(WindowTest, AllSelectsAndComposesDoubleClickOnlySelects) {
  // The trailing comma adds no third, empty position: two names times four attributes give the
  // eight items below.
  Type(kPositionNamesEdit, QStringLiteral("甲,乙,"));
  QTest::mouseDClick(Attributes()->viewport(), Qt::LeftButton, {},
                     Attributes()->visualItemRect(Attributes()->item(1)).center());
  EXPECT_EQ(Selection(), (std::vector<bool>(4, true)));
  EXPECT_TRUE(Items().isEmpty());

  // Empties the selection the double click made, so the full selection checked next is the work of
  // the button.
  Click(kClearButton);
  Click(kSelectAllButton);
  EXPECT_EQ(Selection(), (std::vector<bool>(4, true)));
  EXPECT_EQ(Items(), QStringList({"甲红", "乙红", "甲蓝", "乙蓝", "甲绿", "乙绿", "甲黄", "乙黄"}));
  EXPECT_EQ(Caption(kItemCountPanel), QStringLiteral("8"));
}

TEST_F(WindowTest, GenerateNeedsTenItems) {
  QuickSettings(20);
  // Three positions times three attributes are nine items, one short of the minimum; the second
  // half uses five times two, exactly ten.
  Type(kPositionNamesEdit, QStringLiteral("a,b,c"));
  SelectAttributes({0, 1, 2});
  RightPressAttributes();
  ASSERT_EQ(ItemsList()->count(), 9);
  // An arbitrary mark: a refused run must not reset the progress bar, and 37 is neither its start
  // nor its end.
  Find<QProgressBar>(kProgressBar)->setValue(37);
  Click(kGenerateButton);
  EXPECT_TRUE(form->Formulas().empty());
  EXPECT_EQ(View()->RowCount(), 0);
  EXPECT_EQ(Find<QProgressBar>(kProgressBar)->value(), 37);
  EXPECT_EQ(Caption(kRunningCountLabel), QString());
  // Why, in the status bar and a tooltip at the button: no modal box.
  EXPECT_TRUE(dialogs->Untouched());
  ExpectNotice(QStringLiteral("公式生成参与项至少需要 10 个，当前 9 个。"));

  // Also clears the selection. Without it the Ctrl-clicks below would switch rows 0 and 1 off and
  // leave only row 2 selected.
  Click(kClearButton);
  Type(kPositionNamesEdit, QStringLiteral("a,b,c,d,e"));
  SelectAttributes({0, 1});
  RightPressAttributes();
  ASSERT_EQ(ItemsList()->count(), 10);
  // Ten items are enough, and the click comes back when the run is over, so the results can be
  // checked without waiting.
  Click(kGenerateButton);
  EXPECT_EQ(form->Formulas().size(), 20u);
  EXPECT_EQ(Find<QProgressBar>(kProgressBar)->value(), 100);
}

TEST_F(WindowTest, ARunFillsTheViewWithNumberedFormulas) {
  ComposeFourteen();
  QuickSettings(300);
  // The maximum is exclusive: 3 allows the numbers 0, 1 and 2, as the pattern below requires.
  Type(kMaxAdjustSpin, QStringLiteral("3"));
  Click(kGenerateButton);
  ASSERT_TRUE(dialogs->Untouched());
  ASSERT_EQ(form->Formulas().size(), 300u);
  EXPECT_EQ(View()->RowCount(), 300);
  EXPECT_EQ(Caption(kRunningCountLabel), QStringLiteral("300"));
  EXPECT_EQ(Find<QProgressBar>(kProgressBar)->value(), 100);

  // Every row: 2 to 4 item names, each followed by "+", then 0, 1 or 2.
  const QString item = QStringLiteral("(?:平一|平二|平三|平四|平五|平六|特码)(?:红|蓝)\\+");
  const QRegularExpression formula(QStringLiteral("^(?:%1){2,4}[0-2]$").arg(item));
  std::set<QString> seen;
  // Rows count from 0 and serials from 1. The first two and the last row show that the view's text
  // is the table's own line at the same index.
  for (int64_t row : {int64_t{0}, int64_t{1}, int64_t{299}}) {
    QString serial, text;
    form->FormulaRow(row, serial, text);
    EXPECT_EQ(serial, QString::number(row + 1));
    EXPECT_EQ(text, QString::fromStdString(form->Formulas().Line(static_cast<size_t>(row))));
  }
  for (const std::string& line : TableLines()) {
    const QString text = QString::fromStdString(line);
    EXPECT_TRUE(formula.match(text).hasMatch()) << line;
    // Cuts the adjustment number off: 平一红+平二蓝+2 becomes 平一红+平二蓝. Two formulas that differ only in
    // that number then fall together in the set and bring its size below 300.
    seen.insert(text.left(text.lastIndexOf('+')));
  }
  EXPECT_EQ(seen.size(), 300u);  // no two share their items
}

TEST_F(WindowTest, StopEndsARunPartWayWithConvertedFormulas) {
  ComposeFourteen();
  // Large enough for the timer below to fire while the run is still going. The lengths stay at
  // their defaults.
  Type(kCountSpin, QStringLiteral("1000000"));
  bool commandsHeld = false, stopLive = false;
  // These starting values fail the checks below if the timer never fires during the run.
  int64_t rowsDuringRun = -1;
  // Queued before the click, because the click does not return until the run ends. The run handles
  // events as it goes, and that is when this code gets its turn.
  QTimer::singleShot(0, [&] {
    commandsHeld = !Find<QPushButton>(kGenerateButton)->isEnabled() && !Find<QPushButton>(kSaveButton)->isEnabled() &&
                   !Find<QWidget>(kAttributeList)->isEnabled() && !Find<QWidget>(kCountSpin)->isEnabled() &&
                   !Find<QWidget>(kPositionNamesEdit)->isEnabled();
    stopLive = Find<QPushButton>(kStopButton)->isEnabled();
    // The rows appear only after the run, so the view is expected to be empty here.
    rowsDuringRun = View()->RowCount();
    Click(kStopButton);
  });
  Click(kGenerateButton);
  EXPECT_TRUE(commandsHeld);
  EXPECT_TRUE(stopLive);
  EXPECT_EQ(rowsDuringRun, 0);
  EXPECT_TRUE(dialogs->Untouched());

  const size_t kept = form->Formulas().size();
  // Asserted because kept - 1 is used as an index below. The upper bound shows that the run was
  // really cut short.
  ASSERT_GT(kept, 0u);
  ASSERT_LT(kept, 1000000u);
  EXPECT_EQ(View()->RowCount(), static_cast<int64_t>(kept));
  // After a stop the label may be one formula behind the table, so both values are accepted.
  const int64_t shown = Caption(kRunningCountLabel).toLongLong();
  EXPECT_TRUE(shown == static_cast<int64_t>(kept) || shown + 1 == static_cast<int64_t>(kept)) << shown;
  // The default settings: 10 to 30 items and a number from 0 to 11. The first, middle and last
  // lines show that a stopped run leaves whole formulas right up to its end.
  const QRegularExpression converted(
      QStringLiteral("^(?:(?:平一|平二|平三|平四|平五|平六|特码)(?:红|蓝)\\+){10,30}(?:[0-9]|1[01])$"));
  for (size_t i : {size_t{0}, kept / 2, kept - 1})
    EXPECT_TRUE(converted.match(QString::fromStdString(form->Formulas().Line(i))).hasMatch())
        << form->Formulas().Line(i);
  EXPECT_TRUE(Find<QPushButton>(kGenerateButton)->isEnabled());
}

TEST_F(WindowTest, ClosingDuringARunStopsItThenCloses) {
  ComposeFourteen();
  Type(kCountSpin, QStringLiteral("1000000"));
  bool stillOpen = false;
  // Once stopped, the formulas kept are let go unsaved.
  dialogs->unsavedReplies.push_back({UnsavedAnswer::Discard});
  // Closes from inside the run. The window has to stay up at that moment, since the run is still
  // using it; close() only asks for the stop.
  QTimer::singleShot(0, [&] {
    form->close();
    stillOpen = form->isVisible();
  });
  Click(kGenerateButton);
  EXPECT_TRUE(stillOpen);
  EXPECT_GT(form->Formulas().size(), 0u);
  EXPECT_LT(form->Formulas().size(), 1000000u);
  // The real close comes from the event loop once the run has ended, so the loop needs a moment to
  // turn.
  QTest::qWait(20);
  EXPECT_FALSE(form->isVisible());
  // The close asked for during the run and the one that follows it put a single question between
  // them.
  EXPECT_EQ(dialogs->unsavedQuestions.size(), 1u);
}

TEST_F(WindowTest, BadSettingsAreRefusedInAnErrorBox) {
  ComposeFourteen();
  // 5 and 3 are each valid lengths; it is the pair that is refused.
  Type(kMinLengthSpin, QStringLiteral("5"));
  Type(kMaxLengthSpin, QStringLiteral("3"));
  Click(kGenerateButton);
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_EQ(dialogs->messages[0].kind, QStringLiteral("error"));
  EXPECT_EQ(dialogs->messages[0].caption, kTitle);
  // A whole sentence of our own: the box adds no ASCII full stop.
  EXPECT_EQ(dialogs->messages[0].text, QStringLiteral("公式长设置的最短长度不能大于最长长度。"));
  EXPECT_TRUE(form->Formulas().empty());

  // Now the order is right, so the refusal is for the length 0 itself. The messages are not
  // cleared, hence the count of two below.
  Type(kMinLengthSpin, QStringLiteral("0"));
  Type(kMaxLengthSpin, QStringLiteral("4"));
  Click(kGenerateButton);
  EXPECT_EQ(dialogs->messages.size(), 2u);
  EXPECT_TRUE(form->Formulas().empty());
  EXPECT_TRUE(Find<QPushButton>(kGenerateButton)->isEnabled());
}

TEST_F(WindowTest, NothingToSaveIsSaidAtTheButton) {
  for (const char* button : {kSaveButton, kSaveGroupsButton}) {
    // Hides the tooltip left by the button before, so its identical text cannot pass for this
    // button's notice.
    QToolTip::hideText();
    Click(button);
    EXPECT_TRUE(dialogs->Untouched()) << button;  // no dialog, no box
    ExpectNotice(QStringLiteral("没有可保存的公式。"));
  }
}

TEST_F(WindowTest, ASettingThatDoesNotConvertIsRefusedAndTheFormulasStay) {
  ComposeFourteen();
  QuickSettings(25);
  Click(kGenerateButton);
  const std::vector<std::string> lines = TableLines();
  ASSERT_EQ(lines.size(), 25u);
  // Marks for the loop below: a refused setting must leave the bar and the label as they are, as
  // well as the formulas.
  Find<QProgressBar>(kProgressBar)->setValue(37);
  Find<QLabel>(kRunningCountLabel)->setText(QStringLiteral("25"));

  // Each case breaks one field. The expected text is only the start of the message, enough to tell
  // which field is named and what was typed; 9999999999 is refused for lying above 2147483647, and
  // an empty field has a wording of its own.
  struct Case {
    const char* control;
    const char* typed;
    const char* named;  // the field the message names
  } cases[] = {
      {kCountSpin, "1,000", "生成条数中的“1,000”不是有效的整数，请输入 0 到 2147483647"},
      {kCountSpin, "9999999999", "生成条数中的“9999999999”"},
      {kCountSpin, "", "生成条数没有填写"},
      {kMinLengthSpin, "2x", "公式长设置的最短长度中的“2x”"},
      {kMaxLengthSpin, "4.5", "公式长设置的最长长度中的“4.5”"},
      {kMaxAdjustSpin, "十二", "最大调节数中的“十二”"},
  };
  for (const Case& c : cases) {
    // Put back at the end of the case, so the next one has a single bad field and its message can
    // name no other.
    const QString before = Find<SpinEdit>(c.control)->text();
    Type(c.control, QString::fromUtf8(c.typed));
    // Makes the count of one and the index 0 below belong to this case alone.
    dialogs->messages.clear();
    Click(kGenerateButton);
    ASSERT_EQ(dialogs->messages.size(), 1u) << c.typed;
    EXPECT_EQ(dialogs->messages[0].kind, QStringLiteral("error"));
    EXPECT_TRUE(dialogs->messages[0].text.startsWith(QString::fromUtf8(c.named)))
        << dialogs->messages[0].text.toStdString();
    EXPECT_TRUE(dialogs->messages[0].text.endsWith(QStringLiteral("。"))) << dialogs->messages[0].text.toStdString();
    EXPECT_EQ(TableLines(), lines) << c.typed;
    EXPECT_EQ(View()->RowCount(), 25);
    EXPECT_EQ(Find<QProgressBar>(kProgressBar)->value(), 37);
    EXPECT_EQ(Caption(kRunningCountLabel), QStringLiteral("25"));
    Type(c.control, before);
  }

  // A deliberate 0 is a run of no formulas, over unsaved formulas only when
  // the user lets them go.
  Type(kCountSpin, QStringLiteral("0"));
  dialogs->messages.clear();
  dialogs->unsavedReplies.push_back({UnsavedAnswer::Cancel});
  Click(kGenerateButton);
  EXPECT_EQ(TableLines(), lines);
  dialogs->unsavedReplies.push_back({UnsavedAnswer::Discard});
  Click(kGenerateButton);
  // Two questions for the two runs of 0. The refused settings above asked none, so settings are
  // checked before the user is asked about unsaved formulas.
  EXPECT_EQ(dialogs->unsavedQuestions.size(), 2u);
  EXPECT_TRUE(dialogs->messages.empty());
  EXPECT_TRUE(form->Formulas().empty());
  EXPECT_EQ(View()->RowCount(), 0);
}

TEST_F(WindowTest, CtrlCAndTheMenuCopyTheSelectedFormulas) {
  ComposeFourteen();
  QuickSettings(25);
  Click(kGenerateButton);
  const std::vector<std::string> lines = TableLines();
  // Shortcuts act in the active window only, so the test waits for activation before sending
  // Ctrl+C.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  const int rowHeight = View()->RowHeight();
  // The middle of a row: at a row height of 20, row 2 is hit at y = 50. This holds while the view
  // is scrolled to the top.
  auto rowPoint = [&](int row) { return QPoint(100, rowHeight * row + rowHeight / 2); };

  QGuiApplication::clipboard()->clear();
  QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, rowPoint(2));
  // Shift extends the selection from row 2 to row 4 with both ends included, so three formulas are
  // copied.
  QTest::mouseClick(View()->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPoint(4));
  QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
  // Every formula ends with a line break, the last one too: two copies pasted
  // one after the other never join two formulas on one line.
#ifdef Q_OS_WIN
  const std::string lineBreak = "\r\n";
#else
  const std::string lineBreak = "\n";
#endif
  EXPECT_EQ(QGuiApplication::clipboard()->text(),
            QString::fromStdString(lines[2] + lineBreak + lines[3] + lineBreak + lines[4] + lineBreak));

  // Ctrl+C in another list is that list's own copy, not the results'.
  QGuiApplication::clipboard()->clear();
  Attributes()->setFocus();
  QTest::keyClick(Attributes(), Qt::Key_C, Qt::ControlModifier);
  // Rows 2 to 4 of the results are still selected, so a Ctrl+C that reached the results by mistake
  // would put this line on the clipboard.
  EXPECT_FALSE(QGuiApplication::clipboard()->text().contains(QString::fromStdString(lines[2])));

  // Right-click a row: the menu opens where the mouse is, and its 复制 copies it.
  QTest::mousePress(View()->viewport(), Qt::RightButton, {}, rowPoint(7));
  QTest::mouseRelease(View()->viewport(), Qt::RightButton, {}, rowPoint(7));
  // The synthetic clicks need not bring a context menu event with them, so it is sent by hand,
  // with the same point in local and in global coordinates.
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, rowPoint(7), View()->viewport()->mapToGlobal(rowPoint(7)));
  QApplication::sendEvent(View()->viewport(), &menuEvent);
  // The menu is still open when sendEvent returns. A menu that blocked until closed would hang the
  // test here.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QString entries;
  for (QAction* action : menu->actions()) entries += action->text() + QLatin1Char(';');
  // Joined into one string, so the order and the number of entries are checked together; the front
  // action triggered below is therefore 复制.
  EXPECT_EQ(entries, QStringLiteral("复制;全选;统计…;"));
  EXPECT_EQ(menu->geometry().topLeft(), View()->viewport()->mapToGlobal(rowPoint(7)));
  menu->actions().front()->trigger();
  menu->close();
  // Row 7 alone: the right press replaced the selection of rows 2 to 4.
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromStdString(lines[7] + lineBreak));
}

TEST_F(WindowTest, SaveThenImportRoundTrips) {
  ComposeFourteen();
  QuickSettings(25);
  Click(kGenerateButton);
  const std::vector<std::string> lines = TableLines();
  ASSERT_EQ(lines.size(), 25u);

  dialogs->saveNames.push_back(Q(Path("公式")));  // ".txt" is added
  Click(kSaveButton);
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_EQ(dialogs->messages[0].kind, QStringLiteral("information"));
  EXPECT_EQ(dialogs->messages[0].caption, kTitle);
  EXPECT_EQ(dialogs->messages[0].text, QStringLiteral("保存成功！"));
  EXPECT_EQ(dialogs->filters.back(), QStringLiteral("公式文本 (*.txt)"));
  std::string expected;
  // The file is GB18030 with CRLF after each formula, the last one included, on Linux as on
  // Windows. It is compared as bytes so that no decoding can hide a difference.
  for (const std::string& line : lines) expected += EncodeFileText(line, FileEncoding::Gb18030) + "\r\n";
  EXPECT_EQ(test::ReadBytes(Path("公式.txt")), expected);

  // A cancelled save writes nothing and says nothing.
  dialogs->saveNames.push_back(std::nullopt);
  Click(kSaveButton);
  EXPECT_EQ(dialogs->messages.size(), 1u);

  // Import a different file, then the saved one back.
  test::WriteBytes(Path("other.dat"), "x\r\n\r\ny");
  // No answer to an unsaved question is queued: the formulas were saved, and the cancelled second
  // save does not change that.
  dialogs->openNames.push_back(Q(Path("other.dat")));
  Click(kImportButton);
  // The blank line stays as an empty formula, and the last line counts although no line break ends
  // it.
  EXPECT_EQ(TableLines(), (std::vector<std::string>{"x", "", "y"}));
  EXPECT_EQ(View()->RowCount(), 3);

  dialogs->openNames.push_back(Q(Path("公式.txt")));
  Click(kImportButton);
  // Equal to the generated lines, so the GB18030 bytes of the saved file are decoded back without
  // loss.
  EXPECT_EQ(TableLines(), lines);
  EXPECT_EQ(View()->RowCount(), 25);
  EXPECT_EQ(dialogs->messages.size(), 1u);  // an import says nothing

  // A file that cannot be read: an error box naming it, the table as it was.
  dialogs->openNames.push_back(Q(Path("missing.txt")));
  Click(kImportButton);
  ASSERT_EQ(dialogs->messages.size(), 2u);
  EXPECT_EQ(dialogs->messages[1].kind, QStringLiteral("error"));
  EXPECT_TRUE(dialogs->messages[1].text.contains(QStringLiteral("missing.txt")));
  EXPECT_TRUE(dialogs->messages[1].text.endsWith(QStringLiteral("。"))) << dialogs->messages[1].text.toStdString();
  EXPECT_EQ(TableLines(), lines);
}

// Items of the same text make formulas that read the same: refused in an
// error box naming them, before the run, the formulas on show kept. A file
// whose text a zero byte ends is imported up to it, and the user is told.
TEST_F(WindowTest, ClashingItemsAreRefusedAndAZeroByteIsSaid) {
  ComposeFourteen();
  QuickSettings(25);
  Click(kGenerateButton);
  const std::vector<std::string> lines = TableLines();
  ASSERT_EQ(lines.size(), 25u);
  dialogs->saveNames.push_back(Q(Path("kept.txt")));
  Click(kSaveButton);  // saved: no unsaved question below
  ASSERT_EQ(dialogs->messages.size(), 1u);

  // The name a appears twice, so each attribute gives two items of the same text. The list still
  // takes all 14; it is the run that refuses them.
  Type(kPositionNamesEdit, QStringLiteral("a,a,b,c,d,e,f"));
  RightPressAttributes();  // the two attributes are still selected
  ASSERT_EQ(ItemsList()->count(), 14);
  Click(kGenerateButton);
  ASSERT_EQ(dialogs->messages.size(), 2u);
  EXPECT_EQ(dialogs->messages[1].kind, QStringLiteral("error"));
  EXPECT_TRUE(dialogs->messages[1].text.contains(ItemsList()->item(0)->text()))
      << dialogs->messages[1].text.toStdString();
  EXPECT_EQ(TableLines(), lines);

  test::WriteBytes(Path("zero.txt"), std::string("a+1\r\nb+2\r\nc") + std::string(1, '\0') + "+3\r\nd+4\r\n");
  dialogs->openNames.push_back(Q(Path("zero.txt")));
  Click(kImportButton);
  EXPECT_EQ(TableLines(), (std::vector<std::string>{"a+1", "b+2", "c"}));
  ASSERT_EQ(dialogs->messages.size(), 3u);
  EXPECT_EQ(dialogs->messages[2].kind, QStringLiteral("information"));
  EXPECT_TRUE(dialogs->messages[2].text.endsWith(QStringLiteral("zero.txt 第 3 行有零字节，其后 9 字节没有读入。")))
      << dialogs->messages[2].text.toStdString();
}

TEST_F(WindowTest, GroupSaveWritesTheAskedGroups) {
  std::string ten;
  for (int i = 1; i <= 10; ++i) ten.append("f").append(std::to_string(i)).append("\r\n");
  test::WriteBytes(Path("ten.txt"), ten);
  dialogs->openNames.push_back(Q(Path("ten.txt")));
  Click(kImportButton);
  // Empty at the start, so finding it empty after a refusal shows that no group file was written.
  std::filesystem::create_directory(Path("out"));

  // Refused counts: an error box and no file.
  for (const char* bad : {"0", "11", "x"}) {
    // An attempt uses up one folder and one answer: the folder is asked for first, then the number
    // of groups. With ten formulas 0 is too few and 11 too many.
    dialogs->folders.push_back(Q(Path("out")));
    dialogs->promptAnswers.push_back(QString::fromUtf8(bad));
    Click(kSaveGroupsButton);
    ASSERT_FALSE(dialogs->messages.empty());
    EXPECT_EQ(dialogs->messages.back().kind, QStringLiteral("error")) << bad;
    EXPECT_TRUE(std::filesystem::is_empty(Path("out"))) << bad;
  }
  EXPECT_EQ(dialogs->messages.back().text, QStringLiteral("'x' is not a valid integer value."));
  // The message before the last belongs to 11, which is a number but out of range and so gets a
  // different text from x.
  EXPECT_TRUE(dialogs->messages[dialogs->messages.size() - 2].text.endsWith(QStringLiteral("输入的是 11。")));

  // A cancelled folder or prompt: nothing.
  const size_t shown = dialogs->messages.size();
  dialogs->folders.push_back(std::nullopt);
  // No answer is queued for the prompt, as a cancelled folder ends the save before the number is
  // asked for.
  Click(kSaveGroupsButton);
  dialogs->folders.push_back(Q(Path("out")));
  dialogs->promptAnswers.push_back(std::nullopt);
  Click(kSaveGroupsButton);
  EXPECT_EQ(dialogs->messages.size(), shown);

  dialogs->folders.push_back(Q(Path("out")));
  dialogs->promptAnswers.push_back(QStringLiteral("3"));
  Click(kSaveGroupsButton);
  EXPECT_EQ(dialogs->folderTitles.back(), QStringLiteral("公式分组保存目录选择"));
  EXPECT_EQ(dialogs->prompts.back().caption, QStringLiteral("分组组数设置"));
  EXPECT_EQ(dialogs->prompts.back().prompt, QStringLiteral("请输入设置组数："));
  EXPECT_EQ(dialogs->prompts.back().initial, QStringLiteral("5"));
  ASSERT_EQ(dialogs->messages.size(), shown + 1);
  EXPECT_EQ(dialogs->messages.back().kind, QStringLiteral("information"));
  EXPECT_EQ(dialogs->messages.back().caption, kTitle);
  EXPECT_EQ(dialogs->messages.back().text, QStringLiteral("分组保存成功"));
  // Ten formulas in three groups: 10 / 3 is 3 with 1 left over, and the first group takes the
  // extra one, which gives 4, 3 and 3 in the original order.
  EXPECT_EQ(test::ReadBytes(dir / "out" / Utf8Path("组1.txt")), "f1\r\nf2\r\nf3\r\nf4\r\n");
  EXPECT_EQ(test::ReadBytes(dir / "out" / Utf8Path("组2.txt")), "f5\r\nf6\r\nf7\r\n");
  EXPECT_EQ(test::ReadBytes(dir / "out" / Utf8Path("组3.txt")), "f8\r\nf9\r\nf10\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "out" / Utf8Path("组4.txt")));
}

// On Windows, nul (nul.txt once ".txt" is added) reaches the NUL device and
// a folder named aux the AUX device: refused in an error box naming the
// rule, before anything is written or asked, the formulas still unsaved.
TEST_F(WindowTest, NamesWindowsKeepsForDevicesAreRefused) {
#ifndef _WIN32
  GTEST_SKIP() << "ordinary names on Linux";
#else
  ComposeFourteen();
  QuickSettings(25);
  Click(kGenerateButton);
  // Taken before the two refusals and compared after them, so any file or folder made in between
  // shows.
  const std::vector<std::string> before = Entries(dir.path());
  dialogs->saveNames.push_back(Q(Path("nul")));
  Click(kSaveButton);
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_EQ(dialogs->messages[0].kind, QStringLiteral("error"));
  EXPECT_TRUE(
      dialogs->messages[0].text.startsWith(QStringLiteral("文件名 \"nul.txt\" 不能用：NUL 是 Windows 的设备名")))
      << dialogs->messages[0].text.toStdString();
  dialogs->folders.push_back(Q(Path("aux")));
  Click(kSaveGroupsButton);  // no prompt for the number of groups
  ASSERT_EQ(dialogs->messages.size(), 2u);
  EXPECT_TRUE(dialogs->messages[1].text.startsWith(QStringLiteral("文件夹名 \"aux\" 不能用：AUX 是 Windows 的设备名")))
      << dialogs->messages[1].text.toStdString();
  EXPECT_EQ(Entries(dir.path()), before);
  dialogs->unsavedReplies.push_back({UnsavedAnswer::Cancel});
  // Answering with cancel ends the import at the question, so no file name has to be queued.
  Click(kImportButton);  // the formulas are still unsaved: asked first
  EXPECT_EQ(dialogs->unsavedQuestions.size(), 1u);
#endif
}

TEST_F(WindowTest, SmartSelectsBySizeAndComposes) {
  // Both ends are included: of the sizes 3, 5, 12 and 2, only 绿 with 12 fits, and its seven
  // positions make seven items.
  dialogs->promptAnswers.push_back(QStringLiteral("12-12"));
  Click(kSelectBySizeButton);
  ASSERT_EQ(dialogs->prompts.size(), 1u);
  EXPECT_EQ(dialogs->prompts[0].caption, QStringLiteral("属性范围设置"));
  EXPECT_EQ(dialogs->prompts[0].prompt, QStringLiteral("请输入设置属性范围："));
  EXPECT_EQ(dialogs->prompts[0].initial, QStringLiteral("12-12"));
  EXPECT_EQ(Selection(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(ItemsList()->count(), 7);
  EXPECT_EQ(ItemsList()->item(0)->text(), QStringLiteral("平一绿"));
  EXPECT_EQ(Caption(kItemCountPanel), QStringLiteral("7"));

  // Single sizes separated by commas: 3 is 红 and 2 is 黄, and the trailing comma adds nothing. The
  // new choice replaces 绿 instead of joining it, so the counter shows 14, not 21.
  dialogs->promptAnswers.push_back(QStringLiteral("3,2,"));
  Click(kSelectBySizeButton);
  EXPECT_EQ(Selection(), (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(Caption(kItemCountPanel), QStringLiteral("14"));

  // Cancel changes nothing.
  dialogs->promptAnswers.push_back(std::nullopt);
  Click(kSelectBySizeButton);
  EXPECT_EQ(Selection(), (std::vector<bool>{true, false, false, true}));
  EXPECT_EQ(Caption(kItemCountPanel), QStringLiteral("14"));
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(WindowTest, SmartThatSelectsNothingSaysSoAtTheButton) {
  dialogs->promptAnswers.push_back(QStringLiteral("50"));  // no attribute that large
  Click(kSelectBySizeButton);
  EXPECT_EQ(Selection(), (std::vector<bool>(4, false)));
  ExpectNotice(QStringLiteral("没有大小符合“50”的属性，一个属性也没有选中。"));
  EXPECT_TRUE(dialogs->messages.empty());
}

TEST_F(WindowTest, SmartWithABadRangeLeavesTheItems) {
  SelectAttributes({2});
  RightPressAttributes();
  const QStringList before = Items();

  // 红 (size 3) matches before "x" is reached at 蓝.
  dialogs->promptAnswers.push_back(QStringLiteral("3,x"));
  Click(kSelectBySizeButton);
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_EQ(dialogs->messages[0].kind, QStringLiteral("error"));
  EXPECT_EQ(dialogs->messages[0].caption, kTitle);
  EXPECT_EQ(dialogs->messages[0].text, QStringLiteral("'x' is not a valid integer value."));
  // The selection has already moved from 绿 to 红 when x fails, while the items stay those of 绿. A
  // bad range can therefore leave the two apart.
  EXPECT_EQ(Selection(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(Items(), before);

  // A range with no upper end fails with a different message, and again before anything is
  // composed.
  dialogs->promptAnswers.push_back(QStringLiteral("3-"));
  Click(kSelectBySizeButton);
  ASSERT_EQ(dialogs->messages.size(), 2u);
  EXPECT_EQ(dialogs->messages[1].text, QStringLiteral("List index out of bounds (1)"));
  EXPECT_EQ(Items(), before);
}

// The attribute file deleted, or replaced by one of other attributes, while
// the window is open: composing says so (and composes from the list as it
// stands); 智 refuses when the file is gone, and reads a changed one again
// before it selects, keeping the attributes chosen that are still there.
TEST_F(WindowTest, TheAttributeFileGoneOrChangedIsSaidAndReadAgain) {
  const QString file = QDir::toNativeSeparators(Q(Path("属性.ini")));
  // Moved only after the window has read it, so the list in memory is still complete and composing
  // below gives its seven items.
  std::filesystem::rename(Path("属性.ini"), Path("moved.ini"));
  SelectAttributes({0});
  RightPressAttributes();
  EXPECT_EQ(ItemsList()->count(), 7);
  // The shared beginning of two messages: the notice after composing, which goes ahead, and the
  // error box of 智, which needs the sizes and refuses.
  const QString gone = QStringLiteral("属性文件 \"%1\" 已不存在（程序打开后被删除或移走了）。").arg(file);
  ExpectNotice(gone + QStringLiteral("参与项按列表中的属性组成；按“智”会重新读入属性文件。"));
  dialogs->promptAnswers.push_back(QStringLiteral("3,5"));
  Click(kSelectBySizeButton);
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_EQ(dialogs->messages[0].text, gone + QStringLiteral("无法按大小选择属性，选择和参与项都没有改变。"));
  EXPECT_EQ(Selection(), (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(ItemsList()->count(), 7);

  // Now the sizes are 3, 5 and 1, and 红 has moved to the second place. Members without "=" count
  // too, and so do lines ending in a bare line feed.
  test::WriteBytes(Path("属性.ini"), "[黑]\na\nb\nc\n[红]\na\nb\nc\nd\ne\n[白]\na\n");
  RightPressAttributes();
  ExpectNotice(QStringLiteral("属性文件 \"%1\" 已被改动，其中的属性与列表中的不同。").arg(file) +
               QStringLiteral("参与项按列表中的属性组成；按“智”会重新读入属性文件。"));
  dialogs->promptAnswers.push_back(QStringLiteral("5,"));
  Click(kSelectBySizeButton);
  ASSERT_EQ(Attributes()->count(), 3);
  EXPECT_EQ(Attributes()->item(0)->text(), QStringLiteral("黑"));
  EXPECT_EQ(Caption(kAttributeCountPanel), QStringLiteral("3"));
  EXPECT_EQ(Selection(), (std::vector<bool>{false, true, false}));  // 红, now of 5 members
  // The old list also had its attribute of five members at index 1, namely 蓝, so it is the name
  // that proves the new list was used.
  EXPECT_EQ(ItemsList()->item(0)->text(), QStringLiteral("平一红"));
  ExpectNotice(QStringLiteral("属性文件 \"%1\" 已被改动，属性列表已重新读入：3 个属性。").arg(file));
  // Still the one box from the missing file: reading the list again is told by a notice alone.
  EXPECT_EQ(dialogs->messages.size(), 1u);

  // The list and the file agree again: nothing to say.
  RightPressAttributes();
  // FullText is the whole text even when the label shows it shortened. Empty means that the
  // earlier notice was taken away, not merely left unrepeated.
  EXPECT_EQ(Find<ElidedLabel>(kTableStatus)->FullText(), QString());
}

}  // namespace
}  // namespace hc
