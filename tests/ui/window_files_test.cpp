// The window as Explorer's users work with it: files named at start and
// dropped on it, the dialogs opening where the last file was, the
// encoding a save writes and the one a file is read in, paths in the
// system's own form.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QUrl>

#include "base/text_codec.h"
#include "ui/about_dialog.h"
#include "ui/encoding_choice.h"
#include "ui/window_test_base.h"

namespace hc {
namespace {

using namespace controls;

constexpr std::string_view kSimplified = "[红]\na\nb\n[蓝]\na\nb\nc\n";

class WindowFilesTest : public test::WindowTestBase {
 protected:
  void SetUp() override { OpenWindow(kSimplified); }

  // 全 and a quick run of `count` formulas of 14 items, unsaved.
  void Generate(int count) {
    Click(kSelectAllButton);
    SetRun(1, 3, count);
    Click(kGenerateButton);
    ASSERT_EQ(form->Formulas().size(), static_cast<size_t>(count));
  }
  QComboBox* Encoding() { return Find<QComboBox>(kSaveEncodingChoice); }
  QString Status() { return Find<ElidedLabel>(kTableStatus)->FullText(); }

  // Drags `files` over `target` and drops them there, as a file manager
  // offers them (copy or move): whether the window took the drop, and with
  // which action; the window's events run after it.
  std::pair<bool, Qt::DropAction> Drop(const QStringList& files, QWidget* target = nullptr) {
    if (!target) target = form.get();
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& file : files) urls << QUrl::fromLocalFile(file);
    data.setUrls(urls);
    data.setText(files.join('\n'));
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return {false, Qt::IgnoreAction};
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(target, &drop);
    QApplication::processEvents();
    return {drop.isAccepted(), drop.dropAction()};
  }
};

// `hengchuan FILE` imports FILE as 导入 does; the others named after it are
// said not to be, and a missing file is an error naming it.
TEST_F(WindowFilesTest, AFileNamedAtStartIsImported) {
  test::WriteBytes(Path("组1.txt"), "a+1\r\nb+2\r\n");
  form->OpenStartFiles({Q(Path("组1.txt")), Q(Path("组2.txt"))});
  EXPECT_TRUE(WaitFor([this] { return form->Formulas().size() == 2; }));
  EXPECT_EQ(TableLines(), (std::vector<std::string>{"a+1", "b+2"}));
  EXPECT_EQ(Status(), QStringLiteral("一次只导入一个文件：其余 1 个文件没有导入。"));
  EXPECT_TRUE(dialogs->unsavedQuestions.empty());

  form->OpenStartFiles({Q(Path("没有.txt"))});
  EXPECT_TRUE(WaitFor([this] { return !dialogs->messages.empty(); }));
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_EQ(dialogs->messages[0].kind, QStringLiteral("error"));
  EXPECT_TRUE(dialogs->messages[0].text.contains(QDir::toNativeSeparators(Q(Path("没有.txt")))))
      << dialogs->messages[0].text.toStdString();
  EXPECT_EQ(form->Formulas().size(), 2u);
}

// A .txt dropped on the window (on an edit box too) is imported, as a copy
// (a move would have Explorer take the file away), after the unsaved
// question; an .ini is answered with where the attribute file is; several
// files, or a file of another kind, are not taken.
TEST_F(WindowFilesTest, ADroppedFormulaFileIsImportedAnAttributeFileAnswered) {
  test::WriteBytes(Path("拖入.txt"), "x+1\r\n");
  test::WriteBytes(Path("别的.ini"), "[甲]\r\n");
  test::WriteBytes(Path("图.png"), "png");
  Generate(10);

  dialogs->unsavedReplies.push_back({UnsavedAnswer::Cancel});
  EXPECT_EQ(Drop({Q(Path("拖入.txt"))}), std::make_pair(true, Qt::CopyAction));
  EXPECT_EQ(form->Formulas().size(), 10u);  // cancelled: kept
  ASSERT_EQ(dialogs->unsavedQuestions.size(), 1u);
  EXPECT_TRUE(dialogs->unsavedQuestions[0].contains(QStringLiteral("导入")));

  dialogs->unsavedReplies.push_back({UnsavedAnswer::Discard});
  EXPECT_EQ(Drop({Q(Path("拖入.txt"))}, Find<QWidget>(kPositionNamesEdit)), std::make_pair(true, Qt::CopyAction));
  EXPECT_EQ(TableLines(), (std::vector<std::string>{"x+1"}));
  EXPECT_EQ(Find<QLineEdit>(kPositionNamesEdit)->text(), QStringLiteral("平一,平二,平三,平四,平五,平六,特码"));

  EXPECT_EQ(Drop({Q(Path("别的.ini"))}), std::make_pair(true, Qt::CopyAction));
  ASSERT_EQ(dialogs->messages.size(), 1u);
  EXPECT_EQ(dialogs->messages[0].kind, QStringLiteral("information"));
  EXPECT_TRUE(dialogs->messages[0].text.contains(QDir::toNativeSeparators(Q(Path("属性.ini")))))
      << dialogs->messages[0].text.toStdString();
  EXPECT_TRUE(dialogs->messages[0].text.contains(QStringLiteral("\"别的.ini\" 中的属性")));
  EXPECT_EQ(Attributes()->count(), 2);  // the list as it was

  EXPECT_FALSE(Drop({Q(Path("拖入.txt")), Q(Path("拖入.txt"))}).first);
  EXPECT_FALSE(Drop({Q(Path("图.png"))}).first);
  EXPECT_EQ(TableLines(), (std::vector<std::string>{"x+1"}));
}

// The save and open dialogs open where the last file was saved or imported
// this session, the save dialog proposing that file's name (公式.txt before
// any); a group save's folder is where the next dialog opens.
TEST_F(WindowFilesTest, TheDialogsOpenWhereTheLastFileWas) {
  std::filesystem::create_directories(Path("甲"));
  std::filesystem::create_directories(Path("乙"));
  test::WriteBytes(dir / "甲" / "导入的.txt", "a+1\r\nb+2\r\n");
  Generate(10);
  dialogs->saveNames.push_back(std::nullopt);
  Click(kSaveButton);
  ASSERT_EQ(dialogs->proposedNames.size(), 1u);
  EXPECT_EQ(dialogs->proposedNames[0], QStringLiteral("公式.txt"));

  dialogs->unsavedReplies.push_back({UnsavedAnswer::Discard});
  dialogs->openNames.push_back(Q(dir / "甲" / "导入的.txt"));
  Click(kImportButton);
  ASSERT_EQ(dialogs->startFolders.size(), 1u);
  EXPECT_EQ(dialogs->startFolders[0], QString());
  dialogs->saveNames.push_back(Q(dir / "乙" / "存的.txt"));
  Click(kSaveButton);
  EXPECT_EQ(QDir::fromNativeSeparators(dialogs->proposedNames.back()),
            QDir::fromNativeSeparators(Q(dir / "甲" / "导入的.txt")));

  dialogs->openNames.push_back(std::nullopt);
  Click(kImportButton);
  EXPECT_EQ(QDir(dialogs->startFolders.back()), QDir(Q(dir / "乙")));
  dialogs->folders.push_back(Q(dir / "甲"));
  dialogs->promptAnswers.push_back(QStringLiteral("2"));
  Click(kSaveGroupsButton);
  EXPECT_EQ(QDir(dialogs->startFolders.back()), QDir(Q(dir / "乙")));
  dialogs->saveNames.push_back(std::nullopt);
  Click(kSaveButton);
  EXPECT_EQ(QDir::fromNativeSeparators(dialogs->proposedNames.back()),
            QDir::fromNativeSeparators(Q(dir / "甲" / "存的.txt")));
}

// What a save writes: by default the system's (Big5 where the code page is
// 950, GB18030 elsewhere), or what 编码 says; a Big5 save of a character
// Big5 lacks refused before anything is written, naming the character and
// the file.
TEST_F(WindowFilesTest, SavesWriteTheEncodingChosen) {
  for (const auto& [codePage, shown] :
       {std::pair{936u, "GB18030（GBK）"}, {950u, "Big5"}, {65001u, "GB18030（GBK）"}}) {
    MainWindow window(Path("属性.ini"), codePage);
    EXPECT_EQ(window.findChild<QComboBox*>(QLatin1String(kSaveEncodingChoice))->currentText(), QString::fromUtf8(shown))
        << codePage;
  }
  Generate(10);
  std::string utf8, gb18030;
  for (const std::string& line : TableLines()) {
    utf8 += line + "\r\n";
    gb18030 += EncodeFileText(line, FileEncoding::Gb18030) + "\r\n";
  }
  Encoding()->setCurrentIndex(2);
  dialogs->saveNames.push_back(Q(Path("utf8.txt")));
  Click(kSaveButton);
  EXPECT_EQ(test::ReadBytes(Path("utf8.txt")), utf8);
  Encoding()->setCurrentIndex(0);
  dialogs->saveNames.push_back(Q(Path("gbk.txt")));
  Click(kSaveButton);
  EXPECT_EQ(test::ReadBytes(Path("gbk.txt")), gb18030);

  // 红 is Simplified: Big5 has it not.
  test::WriteBytes(Path("big5.txt"), "old\r\n");
  Encoding()->setCurrentIndex(1);
  dialogs->saveNames.push_back(Q(Path("big5.txt")));
  Click(kSaveButton);
  ASSERT_EQ(dialogs->messages.back().kind, QStringLiteral("error"));
  EXPECT_TRUE(dialogs->messages.back().text.contains(QStringLiteral("“红”（U+7EA2）无法用 Big5 表示")))
      << dialogs->messages.back().text.toStdString();
  EXPECT_TRUE(dialogs->messages.back().text.contains(QStringLiteral("big5.txt")));
  EXPECT_EQ(test::ReadBytes(Path("big5.txt")), "old\r\n");
}

// Items GBK lacks (€ and 𠀀), saved as GB18030: said once for these
// formulas, with the characters, UTF-8 offered; taken, the save writes
// UTF-8 and 编码 says so; kept, GB18030 is written and the next save (a
// group save too) asks no more; a new run asks again.
TEST_F(WindowFilesTest, CharactersGbkLacksAreSaidOnceWithUtf8Offered) {
  Find<QLineEdit>(kPositionNamesEdit)->setText(QStringLiteral("€一,二,三,四,五,六,𠀀"));
  Generate(10);
  dialogs->saveNames.push_back(Q(Path("a.txt")));
  dialogs->choices.push_back(1);  // 仍用 GB18030
  Click(kSaveButton);
  ASSERT_EQ(dialogs->questions.size(), 1u);
  EXPECT_TRUE(dialogs->questions[0].startsWith(QStringLiteral("公式中的 “€”、“𠀀” 不在 GBK 中")))
      << dialogs->questions[0].toStdString();
  EXPECT_EQ(test::ReadBytes(Path("a.txt")).substr(0, 4),
            EncodeFileText(TableLines()[0], FileEncoding::Gb18030).substr(0, 4));
  std::filesystem::create_directories(Path("组"));
  dialogs->folders.push_back(Q(Path("组")));
  dialogs->promptAnswers.push_back(QStringLiteral("2"));
  Click(kSaveGroupsButton);
  EXPECT_EQ(dialogs->questions.size(), 1u);

  Click(kGenerateButton);  // saved: no unsaved question
  dialogs->saveNames.push_back(Q(Path("b.txt")));
  dialogs->choices.push_back(0);  // 改用 UTF-8
  Click(kSaveButton);
  EXPECT_EQ(dialogs->questions.size(), 2u);
  std::string utf8;
  for (const std::string& line : TableLines()) utf8 += line + "\r\n";
  EXPECT_EQ(test::ReadBytes(Path("b.txt")), utf8);
  EXPECT_EQ(Encoding()->currentText(), QStringLiteral("UTF-8"));

  // 取消: nothing written.
  Encoding()->setCurrentIndex(0);
  Click(kGenerateButton);
  dialogs->saveNames.push_back(Q(Path("c.txt")));
  dialogs->choices.push_back(2);
  Click(kSaveButton);
  EXPECT_FALSE(std::filesystem::exists(Path("c.txt")));
  EXPECT_TRUE(form->HasUnsavedFormulas());
}

// A file is read by the reading rule, Big5 in its last step on a system of
// code page 950, or in the encoding its filter names; the status bar says
// which it was read in.
TEST_F(WindowFilesTest, ImportReadsTheEncodingTheSystemOrTheUserSays) {
  const std::string big5 = EncodeFileText("平一鼠+特碼牛+3\r\n", FileEncoding::Big5);
  test::WriteBytes(Path("繁.txt"), big5);
  dialogs->openNames.push_back(Q(Path("繁.txt")));
  Click(kImportButton);
  EXPECT_EQ(dialogs->filterLists.back(), FormulaFilters());
  EXPECT_NE(TableLines()[0], "平一鼠+特碼牛+3");  // GB18030: garbage
  EXPECT_EQ(Status(), QStringLiteral("已导入 繁.txt（GB18030）：1 条"));
  dialogs->openNames.push_back(Q(Path("繁.txt")));
  dialogs->openFilters.push_back(2);  // 按 Big5 读
  Click(kImportButton);
  EXPECT_EQ(TableLines(), (std::vector<std::string>{"平一鼠+特碼牛+3"}));
  EXPECT_EQ(Status(), QStringLiteral("已导入 繁.txt（Big5）：1 条"));
  // Saved again in Big5, its bytes are the file's.
  Encoding()->setCurrentIndex(1);
  dialogs->saveNames.push_back(Q(Path("again.txt")));
  Click(kSaveButton);
  EXPECT_EQ(test::ReadBytes(Path("again.txt")), big5);

  // On Traditional Windows the rule reads it as Big5.
  OpenWindow(kSimplified, platform::kBig5CodePage);
  dialogs->openNames.push_back(Q(Path("繁.txt")));
  Click(kImportButton);
  EXPECT_EQ(TableLines(), (std::vector<std::string>{"平一鼠+特碼牛+3"}));
}

// The attribute file by the same rule (Big5 on a Traditional system), read
// again from 关于 in the encoding the user says: the list of garbage becomes
// the attributes, and that is said.
TEST_F(WindowFilesTest, TheAttributeFileIsReadAgainInTheEncodingChosen) {
  OpenWindow(EncodeFileText("[生肖]\r\n鼠\r\n[單雙]\r\n單\r\n雙\r\n", FileEncoding::Big5), platform::kBig5CodePage);
  ASSERT_EQ(Attributes()->count(), 2);
  EXPECT_EQ(Attributes()->item(1)->text(), QStringLiteral("單雙"));

  OpenWindow(EncodeFileText("[生肖]\r\n鼠\r\n[單雙]\r\n單\r\n雙\r\n", FileEncoding::Big5));
  EXPECT_NE(Attributes()->item(1)->text(), QStringLiteral("單雙"));  // GB18030 on a Simplified system
  Click(kAboutButton);
  auto* about = form->findChild<AboutDialog*>();
  ASSERT_NE(about, nullptr);
  auto* choice = about->findChild<QComboBox*>(QLatin1String(kAttributeReadingChoice));
  ASSERT_NE(choice, nullptr);
  EXPECT_EQ(choice->currentIndex(), 0);
  EXPECT_EQ(choice->itemText(0), QStringLiteral("自动判断（UTF-8，否则 GB18030）"));
  choice->setCurrentIndex(2);
  emit choice->activated(2);
  EXPECT_EQ(Attributes()->item(1)->text(), QStringLiteral("單雙"));
  EXPECT_EQ(Status(), QStringLiteral("属性文件已按 Big5 重新读入：2 个属性。"));
  about->close();
  // Composed from the list read so.
  Click(kSelectAllButton);
  EXPECT_EQ(ItemsList()->item(7)->text(), QStringLiteral("平一單雙"));
}

}  // namespace
}  // namespace hc
