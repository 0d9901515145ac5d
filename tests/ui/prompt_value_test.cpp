/*
 * Drives the modal value prompt through simulated keys and clicks, then checks what it returns and
 * what it leaves in the caller's string. Since PromptValue blocks until its dialog closes, each
 * test first queues its actions with WhenPromptShows and then makes the call, so the actions run
 * inside the dialog's own event loop. Queued actions have to end by closing the dialog, or the
 * call would not return. Checks on the return value and the string come after it.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ui/control_names.h"
#include "ui/prompt/prompt_value.h"
#include "ui/window_rules.h"

namespace hc {
namespace {

// Runs `act` on the prompt once it is up (the dialog is modal).
void WhenPromptShows(std::function<void(QDialog&)> act) {
  // The zero timer fires only when an event loop next runs, which here is the one inside
  // PromptValue. `act` is captured by copy because this function has returned by then.
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // A failed ASSERT leaves only this lambda, not the test, and `act` is then skipped.
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

TEST(PromptValue, EnterConfirmsTheValueAsItStands) {
  QString value = QStringLiteral("12-12");
  WhenPromptShows([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("属性范围设置"));
    EXPECT_EQ(dialog.findChild<QLabel*>(controls::kPromptLabel)->text(), QStringLiteral("请输入设置属性范围："));
    auto* edit = dialog.findChild<QLineEdit*>(controls::kPromptEdit);
    // The old value starts out selected, which is what lets typing replace it without clearing the
    // box first.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("12-12"));
    EXPECT_EQ(dialog.focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_Return);
  });
  EXPECT_TRUE(PromptValue(nullptr, QStringLiteral("属性范围设置"), QStringLiteral("请输入设置属性范围："), value));
  EXPECT_EQ(value, QStringLiteral("12-12"));
}

TEST(PromptValue, TypedTextReplacesTheSelectedValue) {
  QString value = QStringLiteral("5");
  WhenPromptShows([](QDialog& dialog) {
    // No clearing beforehand: with "5" selected, typing 3 gives "3"; without the selection both
    // digits would remain.
    QTest::keyClicks(dialog.findChild<QLineEdit*>(controls::kPromptEdit), QStringLiteral("3"));
    QTest::mouseClick(dialog.findChild<QPushButton*>(controls::kConfirmButton), Qt::LeftButton);
  });
  EXPECT_TRUE(PromptValue(nullptr, QStringLiteral("分组组数设置"), QStringLiteral("请输入设置组数："), value));
  EXPECT_EQ(value, QStringLiteral("3"));
}

TEST(PromptValue, EscAbandonAndCloseLeaveTheValue) {
  const std::function<void(QDialog&)> ways[] = {
      [](QDialog& d) {
        // Typing first makes the box differ from the caller's "5", so the check below would catch
        // an edit that leaked out despite Esc.
        QTest::keyClicks(d.findChild<QLineEdit*>(controls::kPromptEdit), QStringLiteral("9"));
        QTest::keyClick(d.findChild<QLineEdit*>(controls::kPromptEdit), Qt::Key_Escape);
      },
      [](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>(controls::kAbandonButton), Qt::LeftButton); },
      [](QDialog& d) { d.close(); },
  };
  for (const auto& way : ways) {
    QString value = QStringLiteral("5");
    WhenPromptShows(way);
    EXPECT_FALSE(PromptValue(nullptr, QStringLiteral("分组组数设置"), QStringLiteral("请输入设置组数："), value));
    EXPECT_EQ(value, QStringLiteral("5"));
  }
}

// Every part inside the dialog, none over another, the prompt and the
// buttons' captions whole; the edit box takes at most 255 characters.
TEST(PromptValue, ShowsEveryPartWholeAndTakesAt255Characters) {
  QString value;
  WhenPromptShows([](QDialog& dialog) {
    // Direct children only, so a widget nested in a part is not reported as overlapping its own
    // parent.
    const QList<QWidget*> parts = dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(parts.size(), 4);
    for (qsizetype i = 0; i < parts.size(); ++i) {
      EXPECT_TRUE(dialog.rect().contains(parts[i]->geometry())) << parts[i]->objectName().toStdString();
      // Starting at i + 1 compares each pair once: 6 pairs for 4 parts.
      for (qsizetype j = i + 1; j < parts.size(); ++j)
        EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
            << parts[i]->objectName().toStdString() << " and " << parts[j]->objectName().toStdString();
    }
    auto* prompt = dialog.findChild<QLabel*>(controls::kPromptLabel);
    EXPECT_LE(prompt->fontMetrics().horizontalAdvance(prompt->text()), prompt->width());
    for (const char* name : {controls::kConfirmButton, controls::kAbandonButton}) {
      auto* button = dialog.findChild<QPushButton*>(name);
      EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width()) << name;
    }
    // The edit box below the prompt, the buttons below it side by side.
    auto* edit = dialog.findChild<QLineEdit*>(controls::kPromptEdit);
    // QRect's bottom() is y + height - 1, so a shared pixel row would pass here; the pairwise
    // check above rules that out.
    EXPECT_GE(edit->y(), prompt->geometry().bottom());
    EXPECT_GE(dialog.findChild<QWidget*>(controls::kConfirmButton)->y(), edit->geometry().bottom());
    // The box starts empty and drops keys past its limit, so 255 of the 300 sevens remain.
    // Key_Enter is the keypad key, where the first test uses Key_Return.
    QTest::keyClicks(edit, QString(300, QLatin1Char('7')));
    QTest::keyClick(edit, Qt::Key_Enter);
  });
  EXPECT_TRUE(PromptValue(nullptr, QStringLiteral("属性范围设置"), QStringLiteral("请输入设置属性范围："), value));
  EXPECT_EQ(value, QString(255, QLatin1Char('7')));
}

// Over a window, the prompt is on that window's screen and at its scale: a
// window whose font its scaling made twice the size gives the prompt twice
// the font, and twice the dialog units.
TEST(PromptValue, TakesTheWindowsScreenAndScale) {
  QWidget window;
  window.setFont(ChineseFont(26));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Filled by reference while PromptValue blocks, and read after both calls have returned.
  QSize client, plain;
  int fontPixels = 0;
  double labelPoints = 0;
  QScreen* screen = nullptr;
  WhenPromptShows([&](QDialog& dialog) {
    client = dialog.size();
    fontPixels = dialog.font().pixelSize();
    // Read in points, since a QFont reports -1 for the unit it was not set in.
    labelPoints = dialog.findChild<QLabel*>(controls::kPromptLabel)->font().pointSizeF();
    screen = dialog.screen();
    dialog.reject();
  });
  QString value = QStringLiteral("5");
  PromptValue(&window, QStringLiteral("分组组数设置"), QStringLiteral("请输入设置组数："), value);
  WhenPromptShows([&](QDialog& dialog) {
    plain = dialog.size();
    dialog.reject();
  });
  PromptValue(nullptr, QStringLiteral("分组组数设置"), QStringLiteral("请输入设置组数："), value);
  EXPECT_EQ(fontPixels, 26);
  EXPECT_DOUBLE_EQ(labelPoints, 18.0);
  EXPECT_EQ(screen, window.screen());
  // Half as large again is a loose bound for a doubled size: a plain width of 200 requires over
  // 300, and doubling gives about 400.
  EXPECT_GT(client.width(), plain.width() * 3 / 2);
  EXPECT_GT(client.height(), plain.height() * 3 / 2);
}

}  // namespace
}  // namespace hc
