#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>

#include "ui/str_search/prompt_value.h"

namespace hc {
namespace {

// Runs `act` on the prompt once it is up (the dialog is modal).
void WhenPromptShows(std::function<void(QDialog&)> act) {
  QTimer::singleShot(0, [act] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    act(*dialog);
  });
}

TEST(PromptValue, EnterConfirmsTheValueAsItStands) {
  QString value = QStringLiteral("12-12");
  WhenPromptShows([](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("属性范围设置"));
    EXPECT_EQ(dialog.findChild<QLabel*>("prompt")->text(), QStringLiteral("请输入设置属性范围："));
    auto* edit = dialog.findChild<QLineEdit*>("value");
    EXPECT_EQ(edit->selectedText(), QStringLiteral("12-12"));
    EXPECT_EQ(dialog.focusWidget(), edit);
    QTest::keyClick(edit, Qt::Key_Return);
  });
  EXPECT_TRUE(PromptValue(QStringLiteral("属性范围设置"), QStringLiteral("请输入设置属性范围："), value));
  EXPECT_EQ(value, QStringLiteral("12-12"));
}

TEST(PromptValue, TypedTextReplacesTheSelectedValue) {
  QString value = QStringLiteral("5");
  WhenPromptShows([](QDialog& dialog) {
    QTest::keyClicks(dialog.findChild<QLineEdit*>("value"), QStringLiteral("3"));
    QTest::mouseClick(dialog.findChild<QPushButton*>("confirm"), Qt::LeftButton);
  });
  EXPECT_TRUE(PromptValue(QStringLiteral("分组组数设置"), QStringLiteral("请输入设置组数："), value));
  EXPECT_EQ(value, QStringLiteral("3"));
}

TEST(PromptValue, EscAbandonAndCloseLeaveTheValue) {
  const std::function<void(QDialog&)> ways[] = {
      [](QDialog& d) {
        QTest::keyClicks(d.findChild<QLineEdit*>("value"), QStringLiteral("9"));
        QTest::keyClick(d.findChild<QLineEdit*>("value"), Qt::Key_Escape);
      },
      [](QDialog& d) { QTest::mouseClick(d.findChild<QPushButton*>("abandon"), Qt::LeftButton); },
      [](QDialog& d) { d.close(); },
  };
  for (const auto& way : ways) {
    QString value = QStringLiteral("5");
    WhenPromptShows(way);
    EXPECT_FALSE(PromptValue(QStringLiteral("分组组数设置"), QStringLiteral("请输入设置组数："), value));
    EXPECT_EQ(value, QStringLiteral("5"));
  }
}

TEST(PromptValue, TakesAt255CharactersAndLaysOutByItsFont) {
  QString value;
  WhenPromptShows([](QDialog& dialog) {
    const QSize charSize = AverageCharSize(dialog.fontMetrics());
    const PromptGeometry g = PromptLayout(charSize.width(), charSize.height());
    EXPECT_EQ(dialog.size(), g.client);
    EXPECT_EQ(dialog.findChild<QLabel*>("prompt")->geometry(), g.label);
    EXPECT_EQ(dialog.findChild<QLineEdit*>("value")->pos(), g.edit.topLeft());
    EXPECT_EQ(dialog.findChild<QPushButton*>("confirm")->geometry(), g.confirm);
    EXPECT_EQ(dialog.findChild<QPushButton*>("abandon")->geometry(), g.abandon);
    auto* edit = dialog.findChild<QLineEdit*>("value");
    QTest::keyClicks(edit, QString(300, QLatin1Char('7')));
    QTest::keyClick(edit, Qt::Key_Enter);
  });
  EXPECT_TRUE(PromptValue(QStringLiteral("c"), QStringLiteral("p"), value));
  EXPECT_EQ(value, QString(255, QLatin1Char('7')));
}

}  // namespace
}  // namespace hc
