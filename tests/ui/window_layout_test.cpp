// What a user sees of the window on each screen, and reaches without a
// mouse: every control inside the window and clear of its neighbours, the
// texts whole in every edition (Simplified, Taiwan's, Hong Kong's), the Tab
// order, the keyboard's way to compose items, and the names a screen reader
// reads.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolTip>
#include <QWindow>
#include <cstdio>
#include <filesystem>

#include "base/edition.h"
#include "platform/code_page.h"
#include "ui/elided_label.h"
#include "ui/prompt/prompt_value.h"
#include "ui/spin_edit.h"
#include "ui/translation.h"
#include "ui/when_modal.h"
#include "ui/window_rules.h"
#include "ui/window_test_base.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace hc {
namespace {

using namespace controls;

constexpr std::string_view kThreeAttributes =
    "[红]\na\nb\nc\n"
    "[蓝]\na\nb\nc\nd\ne\n"
    "[绿]\na\nb\n";

// Every control Tab reaches, in order; the status bar's last (不排除 only
// when files are excluded).
const char* const kTabOrder[] = {kPositionNamesEdit,  kAttributeList,      kSelectAllButton,  kClearButton,
                                 kSelectBySizeButton, kItemList,           kFormulaView,      kGenerateButton,
                                 kMinLengthSpin,      kMaxLengthSpin,      kCountSpin,        kMaxAdjustSpin,
                                 kStopButton,         kSaveButton,         kSaveGroupsButton, kImportButton,
                                 kRandomSourceChoice, kSaveEncodingChoice, kExcludeFiles,     kAboutButton};

// A status text whose width the scaling tests give.
constexpr const char* kStatusSample = "共 1,000 条公式（时钟随机源）";

// The editions whose captions the window must hold whole.
constexpr Edition kEditions[] = {Edition::Simplified, Edition::Taiwan, Edition::HongKong};

class WindowLayoutTest : public test::WindowTestBase {
 protected:
  void SetUp() override { OpenWindow(kThreeAttributes); }
  void TearDown() override { InstallTranslations(Edition::Simplified, {}, QtFolder()); }
  static QString QtFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }

  // The window opened again with the texts of `edition`, from the catalogue
  // the build made.
  void OpenIn(Edition edition) {
    form.reset();
    const std::filesystem::path catalogue =
        edition == Edition::Simplified
            ? std::filesystem::path()
            : std::filesystem::path(HC_CATALOGUE_DIR) / ("hengchuan_" + std::string(LanguageCode(edition)) + ".qm");
    InstallTranslations(edition, catalogue, QtFolder());
    OpenWindow(kThreeAttributes);
    // The catalogue read: the caption in Traditional characters.
    ASSERT_EQ(form->windowTitle() == QStringLiteral("衡川随机完全无重复公式快速生成器"), edition == Edition::Simplified)
        << LanguageCode(edition);
  }

  // The rectangle of `widget` in the window's coordinates.
  QRect InWindow(const QWidget* widget) { return QRect(widget->mapTo(form.get(), QPoint(0, 0)), widget->size()); }

  // The widget with the focus; a spin edit for its inner edit box.
  QWidget* Focus() {
    QWidget* focus = QApplication::focusWidget();
    if (focus && qobject_cast<SpinEdit*>(focus->parentWidget())) focus = focus->parentWidget();
    return focus;
  }

  // The width a button's caption has inside its frame.
  static int ContentsWidth(QPushButton* button) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    return button->width() - 2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, button);
  }

  // The narrowest each part of the window can be, for a window that will not
  // shrink to its size.
  std::string Minimums() {
    std::string text = "the window's minimum " + std::to_string(form->minimumSizeHint().width());
    for (QWidget* widget : form->findChildren<QWidget*>())
      if (widget->isVisibleTo(form.get()) && widget->minimumSizeHint().width() > 80)
        text += ", " + widget->objectName().toStdString() + " (" + widget->metaObject()->className() + ") " +
                std::to_string(widget->minimumSizeHint().width());
    return text;
  }

  // Every visible control inside the window, the controls of each band clear
  // of each other, every caption whole, nine digits in 生成条数 and ten in
  // the running count.
  void ExpectEveryControlInsideAndWhole() {
    const QRect window = form->rect();
    for (QWidget* widget : form->findChildren<QWidget*>()) {
      if (!widget->isVisibleTo(form.get()) || widget->isWindow()) continue;
      EXPECT_TRUE(window.contains(InWindow(widget)))
          << widget->objectName().toStdString() << " of " << widget->metaObject()->className();
    }
    for (const char* band : {kPositionNamesBand, kSettingsBand, kSelectionBand}) {
      const QList<QWidget*> parts = Find<QWidget>(band)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
      for (qsizetype i = 0; i < parts.size(); ++i) {
        EXPECT_TRUE(Find<QWidget>(band)->rect().contains(parts[i]->geometry())) << parts[i]->objectName().toStdString();
        for (qsizetype j = i + 1; j < parts.size(); ++j)
          EXPECT_FALSE(parts[i]->geometry().intersects(parts[j]->geometry()))
              << parts[i]->objectName().toStdString() << " and " << parts[j]->objectName().toStdString();
      }
      for (QLabel* label : Find<QWidget>(band)->findChildren<QLabel*>())
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << label->text().toStdString();
      for (QPushButton* button : Find<QWidget>(band)->findChildren<QPushButton*>())
        EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), ContentsWidth(button))
            << button->text().toStdString();
      // Edit boxes and spin edits as tall as the style draws their text and
      // arrows in.
      for (QWidget* input : Find<QWidget>(band)->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLineEdit*>(input) || qobject_cast<SpinEdit*>(input)) {
          EXPECT_GE(input->height(), input->minimumSizeHint().height()) << input->objectName().toStdString();
        }
      }
    }
    // The status bar's buttons, its choice and the excluded files' summary whole.
    for (QPushButton* button : Find<QWidget>(kStatusBar)->findChildren<QPushButton*>())
      EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()), button->width())
          << button->text().toStdString();
    auto* choice = Find<QComboBox>(kRandomSourceChoice);
    EXPECT_LE(choice->sizeHint().width(), choice->width());  // as wide as its longest choice
    auto* summary = Find<ElidedLabel>(kExcludedSummary);
    EXPECT_EQ(summary->text(), summary->FullText());
    // Nine digits show whole: with the cursor after them, none has scrolled away.
    Find<SpinEdit>(kCountSpin)->SetValue(123456789);
    auto* countEdit = Find<SpinEdit>(kCountSpin)->findChild<QLineEdit*>();
    countEdit->end(false);
    EXPECT_GE(countEdit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(),
              countEdit->fontMetrics().horizontalAdvance(countEdit->text()));
    auto* runningCount = Find<QLabel>(kRunningCountLabel);
    EXPECT_LE(runningCount->fontMetrics().horizontalAdvance(QStringLiteral("2147483647")), runningCount->width());
    EXPECT_LE(form->minimumSizeHint().width(), form->width());
    EXPECT_LE(form->minimumSizeHint().height(), form->height());
  }

  // The text on the screen, in device pixels, at least as large as on the
  // same screen at 100 % and, at a larger display scaling, larger: by the
  // whole scaling where the window has room for it, and by a quarter of it
  // at the least (the window's height, which the screen sets, limits it).
  void ExpectTextGrowsWithTheScaling(double textScale, QSize unscaled) {
    const QSize window = ScaledWindowSize(QSize(kDesignedWidth, kDesignedHeight), unscaled);
    // Less a frame of 8 pixels a side and a caption of 31, Windows' at 100 %.
    const int at100 = ScaleForClientArea(window - QSize(16, 39)).fontPixels;
    const double shown = form->font().pixelSize() * textScale;
    EXPECT_GE(shown, at100 * (1 + (textScale - 1) / 4)) << form->font().pixelSize() << " px at " << textScale;
    EXPECT_LE(form->font().pixelSize(), ScaledFontPixels(form->size(), textScale));
  }

  // Made as small as it lets itself be (a window manager honours its
  // minimum size), the window stops where every control is still inside
  // and whole, the settings band on two rows where that makes it narrower;
  // as wide again, the band is one row; made wider, the formulas take the
  // width. The window is left as it opened.
  void ExpectWholeAtTheSmallestAndTheFormulasWideWhenLarge() {
    const QSize opened = form->size();
    const auto twoRows = [this] {
      return Find<QWidget>(kSaveGroupsButton)->y() > Find<QWidget>(kGenerateButton)->geometry().bottom();
    };
    // On two rows already where the display scaling's text needs more room.
    const bool openedOnTwoRows = twoRows();
    form->resize(1, 1);
    QApplication::processEvents();
    EXPECT_EQ(form->size(), form->minimumSize());
    ExpectEveryControlInsideAndWhole();
    EXPECT_EQ(twoRows(), openedOnTwoRows || form->width() < opened.width())
        << form->width() << " of " << opened.width();
    // Unless the display scaling made the text larger than the window's own
    // scale, it can be made much narrower than it opened (as narrow as the
    // status bar's controls and the excluded files' summary, whole).
    if (opened.height() > 400 && form->font().pixelSize() <= ScaleForClientArea(opened).fontPixels) {
      EXPECT_LT(form->width(), opened.width() * 4 / 5);
    }
    form->resize(opened.width() * 2, opened.height());
    QApplication::processEvents();
    EXPECT_LT(Find<QWidget>(kSaveGroupsButton)->y(), Find<QWidget>(kGenerateButton)->geometry().bottom());
    ExpectEveryControlInsideAndWhole();
    QHeaderView* header = View()->Header();
    EXPECT_EQ(header->sectionSize(0) + header->sectionSize(1), View()->viewport()->width());
    form->resize(opened);
    QApplication::processEvents();
  }
};

// On each screen, in each edition: the window's outer size as the screen
// asks for, every visible control inside it, the controls of each band clear
// of each other, every caption whole, nine digits in 生成条数 and ten in the
// running count; the same at the smallest the window lets itself be made,
// and the formulas taking the width of a wider window.
TEST_F(WindowLayoutTest, EveryControlIsInsideAndWholeOnEveryScreen) {
  const struct {
    QSize screen, window;
    double textScale;
    QSize unscaled;  // the screen in device pixels
  } screens[] = {{{800, 600}, {566, 390}, 1, {800, 600}},
                 {{1024, 768}, {725, 500}, 1, {1024, 768}},
                 {{1280, 1024}, {906, 666}, 1, {1280, 1024}},
                 {{1366, 768}, {967, 500}, 1, {1366, 768}},
                 {{1920, 1080}, {1359, 703}, 1, {1920, 1080}},
                 {{1024, 600}, {725, 500}, 1, {1024, 600}},
                 // 1366 x 768 and 1920 x 1080 at 125 %, 150 % and 175 %
                 // display scaling, as the window sees them.
                 {{1093, 614}, {773, 399}, 1.25, {1366, 768}},
                 {{911, 512}, {644, 333}, 1.5, {1366, 768}},
                 {{781, 439}, {552, 285}, 1.75, {1366, 768}},
                 {{1536, 864}, {1087, 562}, 1.25, {1920, 1080}},
                 {{1280, 720}, {906, 468}, 1.5, {1920, 1080}},
                 {{1097, 617}, {776, 401}, 1.75, {1920, 1080}},
                 // 1280 x 1024 with the fonts at 144 dots per inch (QT_FONT_DPI).
                 {{1280, 1024}, {906, 666}, 1.5, {1280, 1024}}};
  for (const Edition edition : kEditions) {
    OpenIn(edition);
    for (const auto& s : screens) {
      SCOPED_TRACE(QStringLiteral("%1 x %2 at %3, %4")
                       .arg(s.screen.width())
                       .arg(s.screen.height())
                       .arg(s.textScale)
                       .arg(QLatin1String(LanguageCode(edition)))
                       .toStdString());
      form->ScaleToScreen(s.screen, s.textScale);
      QApplication::processEvents();
      ExpectTextGrowsWithTheScaling(s.textScale, s.unscaled);
      // The outer size is the frame's, centred on the screen.
      EXPECT_EQ(form->frameGeometry().size(), s.window) << Minimums();
      EXPECT_EQ(form->frameGeometry().topLeft(),
                QPoint((s.screen.width() - s.window.width()) / 2, (s.screen.height() - s.window.height()) / 2));
      ExpectEveryControlInsideAndWhole();
      ExpectWholeAtTheSmallestAndTheFormulasWideWhenLarge();
    }
  }
}

// The window as the program opens it on the screen it runs on, at the
// system's display scaling, in each edition: sized from the screen, inside
// it, every control inside the window and whole, at that size and at its
// smallest. Under Wine the Windows build runs this at several scalings and
// screens, once on Traditional Chinese Windows
// (tests/windows/window_scaling_test.sh, which checks the edition and the
// code page printed here), and saves what it drew as pictures when
// HC_SCREENSHOT names one (the Simplified window's; the others' with
// -zh_TW and -zh_HK before the suffix).
TEST_F(WindowLayoutTest, TheWindowFitsTheScreenItOpensOn) {
  std::printf("system: %s, code page %u\n", LanguageCode(SystemEdition()).data(), platform::AnsiCodePage());
  const QString picture = QString::fromLocal8Bit(qgetenv("HC_SCREENSHOT"));
  for (const Edition edition : kEditions) {
    OpenIn(edition);
    QScreen* screen = form->screen();
    ASSERT_NE(screen, nullptr);
    SCOPED_TRACE((QGuiApplication::platformName() + QStringLiteral(", font ") + form->font().family() +
                  QStringLiteral(", device pixel ratio %1, ").arg(screen->devicePixelRatio()) +
                  QLatin1String(LanguageCode(edition)))
                     .toStdString());
    form->ScaleToScreen(screen->geometry().size());
    QApplication::processEvents();
    EXPECT_TRUE(screen->geometry().contains(form->frameGeometry()))
        << form->frameGeometry().width() << " x " << form->frameGeometry().height() << " on "
        << screen->geometry().width() << " x " << screen->geometry().height();
    ExpectEveryControlInsideAndWhole();
    // The text's size on the screen, for the scaling tests' figures: the
    // window's font and a status text, in device pixels.
    const double textScale = DisplayTextScale(screen->devicePixelRatio(), screen->logicalDotsPerInch());
    const double ratio = screen->devicePixelRatio();
    ExpectTextGrowsWithTheScaling(textScale, (QSizeF(screen->geometry().size()) * ratio).toSize());
    if (edition == Edition::Simplified) {
      std::printf(
          "text: %d px at a device pixel ratio of %.2f (%d dpi): %.1f device pixels high, \"%s\" %d wide\n",
          form->font().pixelSize(), ratio, qRound(screen->logicalDotsPerInch() * ratio),
          form->font().pixelSize() * ratio, kStatusSample,
          qRound(Find<QWidget>(kTableStatus)->fontMetrics().horizontalAdvance(QString::fromUtf8(kStatusSample)) *
                 ratio));
    }
    if (!picture.isEmpty()) {
      const QFileInfo file(picture);
      const QString name = edition == Edition::Simplified
                               ? picture
                               : file.path() + QLatin1Char('/') + file.completeBaseName() + QLatin1Char('-') +
                                     QLatin1String(LanguageCode(edition)) + QLatin1Char('.') + file.suffix();
      EXPECT_TRUE(form->grab().save(name)) << name.toStdString();
    }
    ExpectWholeAtTheSmallestAndTheFormulasWideWhenLarge();
  }
}

// Tab goes round every control in order, the status bar's last; with the
// keyboard alone a user selects attributes and composes items, by Return or
// through the list's menu (Shift+F10 or the menu key).
TEST_F(WindowLayoutTest, TheKeyboardReachesEveryControlAndComposes) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  ASSERT_EQ(QApplication::focusWidget(), Find<QWidget>(kPositionNamesEdit));
  for (const char* name : kTabOrder) {
    ASSERT_NE(Focus(), nullptr);
    EXPECT_EQ(Focus()->objectName(), QLatin1String(name));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  EXPECT_EQ(Focus(), Find<QWidget>(kPositionNamesEdit));  // and round again

  // Tab to the attributes; Space selects the first, Shift+Down the second too.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(Focus(), Attributes());
  QTest::keyClick(Attributes(), Qt::Key_Space);
  QTest::keyClick(Attributes(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_TRUE(Attributes()->item(0)->isSelected());
  EXPECT_TRUE(Attributes()->item(1)->isSelected());
  EXPECT_FALSE(Attributes()->item(2)->isSelected());

  // Shift+F10 opens the list's menu at 生成参与项; Return composes.
  QTest::keyClick(Attributes(), Qt::Key_F10, Qt::ShiftModifier);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), QLatin1String(kAttributeMenu));
  ASSERT_NE(menu->activeAction(), nullptr);
  EXPECT_EQ(menu->activeAction()->text(), QStringLiteral("生成参与项"));
  QTest::keyClick(menu, Qt::Key_Return);
  EXPECT_EQ(ItemsList()->count(), 14);  // 红 and 蓝 at the seven default positions
  EXPECT_EQ(Caption(kItemCountPanel), QStringLiteral("14"));

  // The menu key opens it too; Esc closes it and changes nothing.
  QTest::keyClick(Attributes(), Qt::Key_Menu);
  menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QTest::keyClick(menu, Qt::Key_Escape);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);

  // Return on the list composes at once, as the right press does.
  QTest::keyClick(Attributes(), Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(Attributes(), Qt::Key_Return);
  EXPECT_EQ(ItemsList()->count(), 21);
}

// What a screen reader reads for each control: an input its label, a list
// and the formulas their group, every control in the Tab order a name.
TEST_F(WindowLayoutTest, ScreenReadersReadEveryControlByName) {
  // The name, or, where Qt gives a combo box its value as its name (on
  // Linux), the label it is labelled by, as a screen reader there reads it.
  const auto name = [](QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible) return QString();
    if (accessible->role() == QAccessible::ComboBox) {
      // The interfaces that are a label of this one.
      const auto labels = accessible->relations(QAccessible::Label);
      if (!labels.isEmpty() && accessible->text(QAccessible::Name) == accessible->text(QAccessible::Value))
        return labels.front().first->text(QAccessible::Name);
    }
    return accessible->text(QAccessible::Name);
  };
  const std::pair<const char*, const char*> names[] = {{kPositionNamesEdit, "历史码位名"},
                                                       {kMinLengthSpin, "公式长设置的最短长度"},
                                                       {kMaxLengthSpin, "公式长设置的最长长度"},
                                                       {kCountSpin, "生成条数"},
                                                       {kMaxAdjustSpin, "最大调节数"},
                                                       {kAttributeList, "右键生成公式元素"},
                                                       {kItemList, "公式生成参与项"},
                                                       {kFormulaView, "生成公式框"},
                                                       {kRandomSourceChoice, "随机源"},
                                                       {kGenerateButton, "公式生成"},
                                                       {kExcludeFiles, "排除…"},
                                                       {kAboutButton, "关于"}};
  for (const auto& [control, expected] : names)
    EXPECT_EQ(name(Find<QWidget>(control)), QString::fromUtf8(expected)) << control;

  for (const char* control : kTabOrder) EXPECT_FALSE(name(Find<QWidget>(control)).isEmpty()) << control;

  // The counters read out their numbers.
  EXPECT_EQ(name(Find<QWidget>(kAttributeCountPanel)), QStringLiteral("3"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Find<QWidget>(kAttributeCountPanel))->text(QAccessible::Description),
            QStringLiteral("属性个数"));
}

// From the keyboard alone to 统计…: Tab to the formulas, a row chosen with
// the arrows, Shift+F10 opens the menu at it, the arrows reach 统计… and
// Return shows it; the focus is back in the formulas after.
TEST_F(WindowLayoutTest, TheKeyboardReachesTheStatistics) {
  Click(kSelectAllButton);
  SetRun(1, 3, 100);
  Click(kGenerateButton);
  ASSERT_EQ(form->Formulas().size(), 100u);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  Find<QWidget>(kPositionNamesEdit)->setFocus();
  while (Focus() != View()) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  for (int i = 0; i < 30; ++i) QTest::keyClick(View(), Qt::Key_Down);
  ASSERT_EQ(View()->SelectedRow(), 29);
  QTest::keyClick(View(), Qt::Key_F10, Qt::ShiftModifier);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), QLatin1String(kResultsMenu));
  // Below row 30, wherever the list has scrolled to.
  EXPECT_EQ(menu->pos().y(), View()->viewport()->mapToGlobal(View()->CellRect(29, 1).bottomLeft()).y());
  QTest::keyClick(menu, Qt::Key_Down);
  QTest::keyClick(menu, Qt::Key_Down);
  ASSERT_EQ(menu->activeAction()->objectName(), QLatin1String(kStatisticsAction));
  QTest::keyClick(menu, Qt::Key_Return);
  ASSERT_EQ(dialogs->statistics.size(), 1u);
  EXPECT_EQ(dialogs->statistics[0].statistics.formulas, 100u);
  EXPECT_EQ(Focus(), View());
}

// A command started from a control that is disabled while it runs (保存,
// 分组保存, 导入 by Space, or 智, which opens a prompt) gives the focus back to
// that control once it is over, an error included.
TEST_F(WindowLayoutTest, TheFocusReturnsWhereACommandStarted) {
  Click(kSelectAllButton);
  Find<SpinEdit>(kCountSpin)->SetValue(100);
  Click(kGenerateButton);
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  dialogs->saveNames.push_back(Q(Path("formulas.txt")));
  dialogs->folders.push_back(Q(dir.path()));
  dialogs->promptAnswers.push_back(QStringLiteral("2"));
  dialogs->openNames.push_back(Q(Path("formulas.txt")));
  dialogs->promptAnswers.push_back(QStringLiteral("3"));
  dialogs->folders.push_back(Q(dir.path()));
  dialogs->promptAnswers.push_back(QStringLiteral("x"));  // an error box
  for (const char* control : {kSaveButton, kSaveGroupsButton, kImportButton, kSelectBySizeButton, kSaveGroupsButton}) {
    Find<QWidget>(control)->setFocus();
    QTest::keyClick(Find<QWidget>(control), Qt::Key_Space);
    EXPECT_EQ(Focus(), Find<QWidget>(control)) << control << ", focus on " << Focus()->objectName().toStdString();
  }
  EXPECT_EQ(dialogs->messages.back().kind, QStringLiteral("error"));
}

// Every control Tab reaches shows that it has the focus: what it draws
// with the focus differs from what it draws once Tab has moved on.
TEST_F(WindowLayoutTest, TheFocusIsSeenOnEveryControl) {
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  Find<QWidget>(kAboutButton)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  for (const char* name : kTabOrder) {
    QWidget* control = Focus();
    ASSERT_EQ(control->objectName(), QLatin1String(name));
    const QImage focused = control->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_NE(control->grab().toImage(), focused) << name;
  }
}

// The value prompt belongs to the window: Windows gives it no taskbar
// button of its own (an owned window without WS_EX_APPWINDOW), and it opens
// in the window's font. Under Wine the Windows build runs this with Windows'
// own platform (tests/windows/window_scaling_test.sh).
TEST_F(WindowLayoutTest, TheValuePromptBelongsToTheWindow) {
  QWindow* owner = nullptr;
  int fontPixels = 0;
#ifdef Q_OS_WIN
  HWND ownerWindow = nullptr;
  LONG_PTR extendedStyle = 0;
#endif
  test::WhenModal<QDialog>([&](QDialog& prompt) {
    owner = prompt.windowHandle() ? prompt.windowHandle()->transientParent() : nullptr;
    fontPixels = prompt.font().pixelSize();
#ifdef Q_OS_WIN
    if (QGuiApplication::platformName() == QLatin1String("windows")) {  // real windows, not offscreen ones
      const HWND window = reinterpret_cast<HWND>(prompt.winId());
      ownerWindow = GetWindow(window, GW_OWNER);
      extendedStyle = GetWindowLongPtrW(window, GWL_EXSTYLE);
    }
#endif
    prompt.reject();
  });
  QString value = QStringLiteral("5");
  EXPECT_FALSE(PromptValue(form.get(), QStringLiteral("分组组数设置"), QStringLiteral("请输入设置组数："), value));
  EXPECT_EQ(owner, form->windowHandle());
  EXPECT_EQ(fontPixels, form->font().pixelSize());
#ifdef Q_OS_WIN
  if (QGuiApplication::platformName() == QLatin1String("windows")) {
    EXPECT_EQ(ownerWindow, reinterpret_cast<HWND>(form->winId()));
    EXPECT_EQ(extendedStyle & WS_EX_APPWINDOW, 0);
  }
#endif
}

// A name the list cuts short shows whole in a tooltip; a name that shows
// whole has none.
TEST_F(WindowLayoutTest, ListsShowCutNamesWholeInATooltip) {
  const QString longName = QString(40, QChar(0x7532));  // 甲 × 40
  test::WriteBytes(Path("long.ini"), "[" + longName.toStdString() + "]\na\n[短]\nb\n");
  form = std::make_unique<MainWindow>(Path("long.ini"));
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QListWidget* list = Attributes();
  const auto hover = [list](int row) {
    QToolTip::hideText();
    EXPECT_TRUE(WaitFor([] { return !QToolTip::isVisible(); }));
    const QPoint at = list->visualItemRect(list->item(row)).center();
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(hover(0), longName);
  EXPECT_EQ(hover(1), QString());
}

}  // namespace
}  // namespace hc
