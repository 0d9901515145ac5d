#pragma once
// The real window on an attribute file of the fixture's choosing, its dialogs
// answered from a script, and the ways a user reaches its controls.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "support/temp_dir.h"
#include "ui/control_names.h"
#include "ui/elided_label.h"
#include "ui/main_window.h"
#include "ui/result_view.h"
#include "ui/scripted_dialogs.h"
#include "ui/spin_edit.h"

// Failures show a QString as its text.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace hc::test {

class WindowTestBase : public ::testing::Test {
 protected:
  // Opens the window on an attribute file holding `attributeText`, on a
  // system of `codePage` (Simplified Chinese Windows' unless told).
  void OpenWindow(std::string_view attributeText, unsigned codePage = platform::kGbkCodePage) {
    WriteBytes(dir / "属性.ini", attributeText);
    form = std::make_unique<MainWindow>(dir / "属性.ini", codePage);
    auto scripted = std::make_unique<ScriptedDialogs>();
    dialogs = scripted.get();
    form->SetDialogs(std::move(scripted));
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  }

  template <class T>
  T* Find(const char* name) {
    T* control = form->findChild<T*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  QListWidget* Attributes() { return Find<QListWidget>(controls::kAttributeList); }
  QListWidget* ItemsList() { return Find<QListWidget>(controls::kItemList); }
  ResultView* View() { return Find<ResultView>(controls::kFormulaView); }
  QString Caption(const char* label) { return Find<QLabel>(label)->text(); }
  void Click(const char* button) { QTest::mouseClick(Find<QPushButton>(button), Qt::LeftButton); }
  // Sets the next run's shortest and longest formula and how many it makes.
  void SetRun(int32_t minLength, int32_t maxLength, int32_t count) {
    Find<SpinEdit>(controls::kMinLengthSpin)->SetValue(minLength);
    Find<SpinEdit>(controls::kMaxLengthSpin)->SetValue(maxLength);
    Find<SpinEdit>(controls::kCountSpin)->SetValue(count);
  }

  // Clears an edit box or spin edit and types `text` into it.
  void Type(const char* control, const QString& text) {
    QWidget* widget = Find<QWidget>(control);
    auto* edit = qobject_cast<QLineEdit*>(widget);
    (edit ? edit : widget->findChild<QLineEdit*>())->clear();
    for (QChar c : text) {
      if (c.unicode() < 128)
        QTest::keyClick(widget, c.toLatin1());
      else
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
  }
  // Waits up to two seconds for `done`, with the window's events running.
  static bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 200 && !done(); ++i) QTest::qWait(10);
    return done();
  }
  // A notice is said in the status bar and, once the window is active, in a
  // tooltip at its control (then hidden for the next).
  void ExpectNotice(const QString& text) {
    EXPECT_EQ(Find<ElidedLabel>(controls::kTableStatus)->FullText(), text);
    form->activateWindow();
    EXPECT_TRUE(WaitFor([] { return QToolTip::isVisible(); })) << text.toStdString();
    EXPECT_EQ(QToolTip::text(), text);
    QToolTip::hideText();
  }
  std::vector<std::string> TableLines() {
    std::vector<std::string> lines;
    for (size_t i = 0; i < form->Formulas().size(); ++i) lines.push_back(form->Formulas().Line(i));
    return lines;
  }
  std::filesystem::path Path(const char* name) { return dir / name; }
  static QString Q(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

  TempDir dir;
  std::unique_ptr<MainWindow> form;
  ScriptedDialogs* dialogs = nullptr;
};

}  // namespace hc::test
