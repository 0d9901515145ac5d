#include "ui/about_dialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "base/utf8_path.h"
#include "ui/control_names.h"
#include "hc_version.h"

namespace hc {

AboutDialog::AboutDialog(const std::filesystem::path& attributeFile, QWidget* parent) : QDialog(parent) {
  setObjectName(QLatin1String(controls::kAboutDialog));
  setWindowTitle(QStringLiteral("关于"));
  const QString file = QDir::toNativeSeparators(QString::fromStdString(PathText(attributeFile)));
  auto* text = new QLabel(
      QStringLiteral("<p><b>衡川公式生成器</b> %1</p>"
                     "<p>随机、完全无重复的公式快速生成器。</p>"
                     "<p>以 MIT 许可证发布（见随附的 LICENSE）。随附的 Qt 等库的许可证及其源代码的来源见 "
                     "licenses 文件夹（Linux：/usr/share/doc/hengchuan/copyright）。</p>"
                     "<p>属性文件：<br>%2</p>")
          .arg(QString::fromLatin1(kVersion), file.toHtmlEscaped()),
      this);
  text->setObjectName(QLatin1String(controls::kAboutText));
  text->setTextFormat(Qt::RichText);
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  setMinimumWidth(420);
}

QPushButton* AddAboutButton(QStatusBar* bar, const std::filesystem::path& attributeFile) {
  auto* button = new QPushButton(QStringLiteral("关于"), bar);
  button->setObjectName(QLatin1String(controls::kAboutButton));
  button->setFlat(true);
  bar->addPermanentWidget(button);
  QObject::connect(button, &QPushButton::clicked, bar, [bar, attributeFile] {
    auto* dialog = new AboutDialog(attributeFile, bar->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  });
  return button;
}

}  // namespace hc
