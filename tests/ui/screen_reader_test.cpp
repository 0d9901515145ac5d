// What a screen reader reads of the window and of every dialog it opens,
// through Qt's accessibility as the system's reader gets it: the formulas as
// a table, the main window as a frame, the number boxes by their values, the
// prompt's edit box by its prompt, the statistics' charts by their titles and
// bars, 关于, and every message box whole.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "base/utf8_path.h"
#include "engine/formula_stats.h"
#include "hc_version.h"
#include "ui/about_dialog.h"
#include "ui/bar_chart.h"
#include "ui/dialogs.h"
#include "ui/prompt/prompt_value.h"
#include "ui/spin_edit.h"
#include "ui/statistics_dialog.h"
#include "ui/when_modal.h"
#include "ui/window_test_base.h"

namespace hc {
namespace {

using namespace controls;
using test::WhenModal;

QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

// What a reader hears of a dialog: the name of every part of it with a role,
// depth first (a table's rows excepted).
QStringList Heard(QAccessibleInterface* root) {
  QStringList heard;
  const std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* at) {
    if (!at) return;
    if (!at->text(QAccessible::Name).isEmpty()) heard << at->text(QAccessible::Name);
    if (at->tableInterface()) return;
    for (int i = 0; i < at->childCount(); ++i) walk(at->child(i));
  };
  walk(root);
  return heard;
}

constexpr std::string_view kTwelveEach =
    "[生肖]\n鼠\n牛\n虎\n兔\n龙\n蛇\n马\n羊\n猴\n鸡\n狗\n猪\n"
    "[地支]\n子\n丑\n寅\n卯\n辰\n巳\n午\n未\n申\n酉\n戌\n亥\n";

class ScreenReaderTest : public test::WindowTestBase {
 protected:
  void SetUp() override { OpenWindow(kTwelveEach); }
};

TEST_F(ScreenReaderTest, TheFormulasAreReadAsATableRowByRowInAFrame) {
  QAccessibleInterface* window = Accessible(form.get());
  EXPECT_EQ(window->role(), QAccessible::Window);  // a frame, not a filler
  EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("衡川随机完全无重复公式快速生成器"));

  Click(kSelectAllButton);
  SetRun(2, 4, 25);
  Click(kGenerateButton);
  ASSERT_EQ(form->Formulas().size(), 25u);
  QAccessibleInterface* table = Accessible(View());
  EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("生成公式框"));
  QAccessibleTableInterface* rows = table->tableInterface();
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(rows->rowCount(), 25);
  EXPECT_EQ(rows->columnDescription(0), QStringLiteral("序号"));
  EXPECT_EQ(rows->columnDescription(1), QStringLiteral("随机生成公式"));
  EXPECT_EQ(rows->cellAt(3, 0)->text(QAccessible::Name), QStringLiteral("4"));
  EXPECT_EQ(rows->cellAt(3, 1)->text(QAccessible::Name), QString::fromStdString(form->Formulas().Line(3)));

  // Moving through the rows, the current row's formula has the focus.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  View()->setFocus();
  QTest::keyClick(View(), Qt::Key_Down);
  QTest::keyClick(View(), Qt::Key_Down);
  ASSERT_NE(table->focusChild(), nullptr);
  EXPECT_EQ(table->focusChild(), rows->cellAt(1, 1));
  EXPECT_TRUE(rows->cellAt(1, 1)->state().focused);
}

// A reader that reads the value of a number box hears its number (0 for
// text that is no number, as the box reads it), within the 32-bit range.
TEST_F(ScreenReaderTest, TheNumberBoxesAreReadByTheirNumber) {
  for (const auto& [name, value] :
       {std::pair{kMinLengthSpin, 10}, {kMaxLengthSpin, 30}, {kCountSpin, 1000}, {kMaxAdjustSpin, 12}}) {
    QAccessibleValueInterface* number = Accessible(Find<SpinEdit>(name))->valueInterface();
    ASSERT_NE(number, nullptr) << name;
    EXPECT_EQ(number->currentValue().toInt(), value) << name;
    EXPECT_EQ(number->minimumValue().toInt(), INT32_MIN) << name;
    EXPECT_EQ(number->maximumValue().toInt(), INT32_MAX) << name;
  }
  QAccessibleValueInterface* count = Accessible(Find<SpinEdit>(kCountSpin))->valueInterface();
  Type(kCountSpin, QStringLiteral("250"));
  EXPECT_EQ(count->currentValue().toInt(), 250);
  Type(kCountSpin, QStringLiteral("x"));
  EXPECT_EQ(count->currentValue().toInt(), 0);
}

TEST(ScreenReaderDialogs, ThePromptsEditBoxIsNamedByItsPrompt) {
  QStringList heard;
  QString editName;
  QAccessible::Role role = QAccessible::NoRole;
  WhenModal<QDialog>([&](QDialog& dialog) {
    role = Accessible(&dialog)->role();
    heard = Heard(Accessible(&dialog));
    editName = Accessible(dialog.findChild<QLineEdit*>(QLatin1String(kPromptEdit)))->text(QAccessible::Name);
    dialog.reject();
  });
  QString value = QStringLiteral("12-12");
  PromptValue(nullptr, QStringLiteral("属性范围设置"), QStringLiteral("请输入设置属性范围："), value);
  EXPECT_EQ(role, QAccessible::Dialog);
  EXPECT_EQ(editName, QStringLiteral("请输入设置属性范围："));
  for (const char* part : {"属性范围设置", "确认", "放弃"})
    EXPECT_TRUE(heard.contains(QString::fromUtf8(part))) << part << " not in " << heard.join('|').toStdString();
}

// Each chart is a chart named by its title, its bars its description.
TEST(ScreenReaderDialogs, TheStatisticsChartsAreNamedAndDescribedByTheirBars) {
  const FormulaTable table(std::vector<std::string>{"甲+乙+3", "甲+丙+1", "乙+5"});
  StatisticsDialog dialog(TableStatistics(table), QStringLiteral("当前公式从文件导入"));
  for (const char* name : {kLengthChart, kItemChart, kAdjustmentChart}) {
    auto* chart = dialog.findChild<QWidget*>(QLatin1String(name))->findChild<BarChart*>();
    ASSERT_NE(chart, nullptr) << name;
    QAccessibleInterface* read = Accessible(chart);
    EXPECT_EQ(read->role(), QAccessible::Chart) << name;
    EXPECT_TRUE(read->text(QAccessible::Name).contains(QStringLiteral("1% 界限"))) << name;
  }
  const QString lengths = Accessible(dialog.findChild<QWidget*>(QLatin1String(kLengthChart))->findChild<BarChart*>())
                              ->text(QAccessible::Description);
  EXPECT_TRUE(lengths.contains(QStringLiteral("项数 2：2 条，均匀时"))) << lengths.toStdString();
  const QString items = Accessible(dialog.findChild<QWidget*>(QLatin1String(kItemChart))->findChild<BarChart*>())
                            ->text(QAccessible::Description);
  for (const char* item : {"参与项 甲：2 条", "参与项 乙：2 条", "参与项 丙：1 条"})
    EXPECT_TRUE(items.contains(QString::fromUtf8(item))) << items.toStdString();
  EXPECT_TRUE(Heard(Accessible(&dialog)).join('|').contains(QStringLiteral("公式 3 条")));
}

TEST(ScreenReaderDialogs, AboutIsReadWhole) {
  AboutDialog dialog(Utf8Path("/home/用户/mdata/属性.ini"));
  const QString heard = Heard(Accessible(&dialog)).join('|');
  for (const QString& part : {QStringLiteral("关于"), QStringLiteral("衡川公式生成器 " HC_VERSION),
                              QStringLiteral("MIT"), QStringLiteral("属性.ini"), QStringLiteral("关闭")})
    EXPECT_TRUE(heard.contains(part)) << part.toStdString() << " not in " << heard.toStdString();
}

// Every message box is an alert, read by its title, its text and its
// buttons; it takes its window's font and is wide enough for its title.
TEST(ScreenReaderDialogs, EveryMessageBoxIsReadWholeAsAnAlert) {
  QWidget window;
  window.setFont(ChineseFont(26));
  const QString title = QStringLiteral("衡川公式生成器");
  struct Read {
    QAccessible::Role role = QAccessible::NoRole;
    QStringList heard;
    int fontPixels = 0;
    int width = 0, titleWidth = 0;
  };
  const auto readAndAnswer = [](Read& read, const char* button) {
    WhenModal<QMessageBox>([&read, button](QMessageBox& box) {
      read.role = Accessible(&box)->role();
      read.heard = Heard(Accessible(&box));
      read.fontPixels = box.font().pixelSize();
      read.width = box.width();
      read.titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 4 * box.fontMetrics().height();
      for (QAbstractButton* b : box.buttons())
        if (b->text().contains(QString::fromUtf8(button))) b->click();
    });
  };
  QtDialogs dialogs;
  const std::pair<std::function<void()>, QStringList> boxes[] = {
      {[&] { dialogs.Information(&window, title, QStringLiteral("保存成功！")); }, {QStringLiteral("保存成功！")}},
      {[&] { dialogs.Error(&window, title, QStringLiteral("生成条数没有填写，请输入一个整数。")); },
       {QStringLiteral("生成条数没有填写，请输入一个整数。")}},
      {[&] {
         dialogs.Choose(&window, title, QStringLiteral("要改用均匀随机源吗？"),
                        {QStringLiteral("改用"), QStringLiteral("取消")});
       },
       {QStringLiteral("要改用均匀随机源吗？"), QStringLiteral("改用"), QStringLiteral("取消")}},
      {[&] {
         bool dontRemind = false;
         dialogs.AskUnsaved(&window, QStringLiteral("列表中的 3 条公式还没有保存。"), &dontRemind);
       },
       {QStringLiteral("列表中的 3 条公式还没有保存。"), QStringLiteral("保存"), QStringLiteral("不保存"),
        QStringLiteral("取消"), QStringLiteral("不再提醒")}},
  };
  for (const auto& [show, parts] : boxes) {
    Read read;
    readAndAnswer(read, "取消");
    if (!parts.contains(QStringLiteral("取消"))) readAndAnswer(read, "");  // the box's only button
    show();
    EXPECT_EQ(read.role, QAccessible::AlertMessage) << parts.front().toStdString();
    EXPECT_TRUE(read.heard.contains(title)) << read.heard.join('|').toStdString();
    // Its lines broken only between phrases (WrapAtPunctuation): the whole text with them.
    for (QString& heard : read.heard) heard.remove(QLatin1Char('\n'));
    for (const QString& part : parts) EXPECT_TRUE(read.heard.contains(part)) << read.heard.join('|').toStdString();
    EXPECT_EQ(read.fontPixels, 26);
    EXPECT_GE(read.width, read.titleWidth) << parts.front().toStdString();
  }

  // A window font smaller than the system's (the window on an 800 × 600
  // screen): the window manager draws the title in the system's title font,
  // so the box is as wide as that needs ("衡川…成器" otherwise).
  window.setFont(ChineseFont(8));
  Read small;
  readAndAnswer(small, "");
  dialogs.Information(&window, title, QStringLiteral("保存成功！"));
  const QFontMetrics system(QFontDatabase::systemFont(QFontDatabase::TitleFont));
  EXPECT_GE(small.width, system.horizontalAdvance(title) + 4 * system.height());
  window.setFont(ChineseFont(26));

  // The question before a file is replaced, from the save dialog.
  test::TempDir dir;
  test::WriteBytes(dir / "公式.txt", "old\r\n");
  Read replace;
  WhenModal<QFileDialog>([&](QFileDialog& dialog) {
    dialog.setDirectory(QString::fromStdU16String(dir.path().u16string()));
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    edit->setFocus();
    edit->setText(QStringLiteral("公式"));
    readAndAnswer(replace, "否");
    WhenModal<QFileDialog>([](QFileDialog& again) { again.reject(); });
    QTest::keyClick(edit, Qt::Key_Return);
  });
  dialogs.SaveFileName(&window, QStringLiteral("公式文本 (*.txt)"), QStringLiteral("公式.txt"));
  EXPECT_EQ(replace.role, QAccessible::AlertMessage);
  EXPECT_TRUE(replace.heard.join('|').remove(QLatin1Char('\n')).contains(QStringLiteral("公式.txt 已经存在。")))
      << replace.heard.join('|').toStdString();
  EXPECT_GE(replace.width, replace.titleWidth);
}

}  // namespace
}  // namespace hc
