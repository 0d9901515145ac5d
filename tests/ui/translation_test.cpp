// The window in Traditional Chinese: its own texts (tr(),
// QCoreApplication::translate) and the core's (hc::Tr, through Qt) from the
// catalogue the build made, Qt's own texts from Qt's Traditional
// translation. The tests' window is Simplified otherwise (ui_test_main.cpp).
#include <QLibraryInfo>

#include "base/translation.h"
#include "elements/items.h"
#include "ui/translation.h"
#include "ui/window_test_base.h"

namespace hc::test {
namespace {

class TraditionalWindowTest : public WindowTestBase {
 protected:
  void TearDown() override { InstallTranslations(Edition::Simplified, {}, QtFolder()); }
  static QString QtFolder() { return QLibraryInfo::path(QLibraryInfo::TranslationsPath); }
};

TEST_F(TraditionalWindowTest, TheCaptionTheCoresTextsAndQtsOwnReadTraditional) {
  InstallTranslations(Edition::Taiwan, HC_CATALOGUE_DIR "/hengchuan_zh_TW.qm", QtFolder());
  OpenWindow("[生肖]\n鼠\n");
  EXPECT_EQ(form->windowTitle(), QStringLiteral("衡川隨機完全無重複公式快速生成器"));
  EXPECT_EQ(Find<QLineEdit>(controls::kPositionNamesEdit)->text(),
            QStringLiteral("平一,平二,平三,平四,平五,平六,特碼"));
  EXPECT_EQ(Tr("hc::elements", kDefaultPositions), "平一,平二,平三,平四,平五,平六,特碼");
  if (QFileInfo::exists(QtFolder() + QStringLiteral("/qtbase_zh_TW.qm"))) {
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("開啟(&O)"));
  }
  form.reset();

  // Back to the texts as written; Qt's own Simplified.
  InstallTranslations(Edition::Simplified, {}, QtFolder());
  OpenWindow("[生肖]\n鼠\n");
  EXPECT_EQ(form->windowTitle(), QStringLiteral("衡川随机完全无重复公式快速生成器"));
  EXPECT_EQ(Tr("hc::elements", kDefaultPositions), std::string(kDefaultPositions));
  if (QFileInfo::exists(QtFolder() + QStringLiteral("/qtbase_zh_CN.qm"))) {
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Open"), QStringLiteral("打开(&O)"));
  }
}

}  // namespace
}  // namespace hc::test
