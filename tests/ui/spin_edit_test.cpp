#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/spin_edit.h"

namespace hc {
namespace {

class SpinEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    spin = new SpinEdit(10, &window);
    next = new QLineEdit(&window);
    layout->addWidget(spin);
    layout->addWidget(next);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    spin->setFocus();
  }
  // Clears through the inner box but types at the spin edit, so the keys meet its own filtering.
  void Retype(const QString& text) {
    spin->findChild<QLineEdit*>()->clear();
    QTest::keyClicks(spin, text);
  }

  QWidget window;
  SpinEdit* spin = nullptr;
  QLineEdit* next = nullptr;
};

TEST_F(SpinEditTest, StepsByOneAndPagesByTenWithoutLimits) {
  struct Case {
    Qt::Key key;
    int32_t after;
  } cases[] = {{Qt::Key_Up, 11},      {Qt::Key_PageUp, 21}, {Qt::Key_Down, 20},     {Qt::Key_PageDown, 10},
               {Qt::Key_PageDown, 0}, {Qt::Key_Down, -1},   {Qt::Key_PageDown, -11}};
  for (const Case& c : cases) {
    QTest::keyClick(spin, c.key);
    EXPECT_EQ(spin->Value(), c.after);
  }
  spin->SetValue(2147483647);
  QTest::keyClick(spin, Qt::Key_Up);
  EXPECT_EQ(spin->Value(), 2147483647);
}

TEST_F(SpinEditTest, IgnoresTypedSignsAndReadsBadTextAsZero) {
  Retype(QStringLiteral("-1+2"));
  EXPECT_EQ(spin->text(), QStringLiteral("12"));
  EXPECT_EQ(spin->Value(), 12);
  // setText skips the key filter, so unusable text does get in. "12x" gives 0, not 12; "$1F" is
  // read as hexadecimal, 31; 99999999999 does not fit int32_t.
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {{"", 0}, {"abc", 0}, {"12x", 0}, {"  7", 7}, {"$1F", 31}, {"99999999999", 0}};
  for (const Case& c : cases) {
    spin->findChild<QLineEdit*>()->setText(QString::fromUtf8(c.text));
    EXPECT_EQ(spin->Value(), c.value) << c.text;
  }
}

TEST_F(SpinEditTest, EnterKeepsTheFocus) {
  Retype(QStringLiteral("1000"));
  QTest::keyClick(spin, Qt::Key_Return);
  EXPECT_TRUE(spin->hasFocus());
  EXPECT_EQ(spin->Value(), 1000);
}

}  // namespace
}  // namespace hc
