#include "ui/about_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "hc_version.h"
#include "ui/control_names.h"
#include "ui/dialogs.h"
#include "ui/ui_paths.h"

namespace hc {

QString CopyrightFile(const QString& programFolder) {
  // Installed, the programs are in PREFIX/bin and the file in
  // PREFIX/share/doc/hengchuan (the .deb's prefix is /usr); in the build
  // folder it lies beside them.
  const QString installed = QDir::cleanPath(programFolder + QStringLiteral("/../share/doc/hengchuan/copyright"));
  const QString beside = QDir::cleanPath(programFolder + QStringLiteral("/copyright"));
  return !QFileInfo::exists(installed) && QFileInfo::exists(beside) ? beside : installed;
}

namespace {

// Where the licences are on the system the program runs on.
QString LicenceText() {
#ifdef Q_OS_WIN
  // LICENSE.txt and licenses\ lie beside the program, installed or unzipped.
  const QString folder = QCoreApplication::applicationDirPath();
  return QCoreApplication::translate("hc::AboutDialog",
                                     "以 MIT 许可证发布，见<br>%1<br>随附的 Qt 等库的许可证及其源代码的来源见<br>%2")
      .arg(QDir::toNativeSeparators(folder + QStringLiteral("/LICENSE.txt")).toHtmlEscaped(),
           QDir::toNativeSeparators(folder + QStringLiteral("/licenses")).toHtmlEscaped());
#else
  // The copyright file: the MIT licence and that of the library built into
  // the programs; the libraries they load are the system's own.
  return QCoreApplication::translate("hc::AboutDialog", "以 MIT 许可证发布，它和编入程序的库的许可证见<br>%1")
      .arg(CopyrightFile(QCoreApplication::applicationDirPath()).toHtmlEscaped());
#endif
}

}  // namespace

AboutDialog::AboutDialog(const std::filesystem::path& attributeFile, QWidget* parent, const AttributeReading& reading)
    : QDialog(parent) {
  setObjectName(QLatin1String(controls::kAboutDialog));
  setWindowTitle(tr("关于"));
  const QString file = ShownPath(attributeFile);
  auto* text = new QLabel(tr("<p><b>衡川公式生成器</b> %1</p>"
                             "<p>随机、完全无重复的公式快速生成器。</p>"
                             "<p>%2</p>"
                             "<p>属性文件：<br>%3</p>")
                              .arg(QString::fromLatin1(kVersion), LicenceText(), file.toHtmlEscaped()),
                          this);
  text->setObjectName(QLatin1String(controls::kAboutText));
  text->setTextFormat(Qt::RichText);
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text);
  if (reading.readAgain) {
    // A list of garbage (a Big5 file read as GB18030, or the other way
    // round) is read again in the encoding the user says the file is in.
    auto* row = new QHBoxLayout;
    auto* caption = new QLabel(tr("属性文件的编码"), this);
    auto* choice = new QComboBox(this);
    choice->setObjectName(QLatin1String(controls::kAttributeReadingChoice));
    for (const ReadingChoice c : kReadingChoices) choice->addItem(ReadingChoiceText(c, reading.codePage));
    choice->setCurrentIndex(static_cast<int>(reading.current()));
    choice->setToolTip(tr("属性列表是乱码时，选文件实际的编码，按它重新读入属性文件。"));
    caption->setBuddy(choice);
    choice->setAccessibleName(caption->text());
    connect(choice, &QComboBox::activated, this, [choice, readAgain = reading.readAgain] {
      readAgain(kReadingChoices[static_cast<size_t>(choice->currentIndex())]);
    });
    row->addWidget(caption);
    row->addWidget(choice, 1);
    layout->addLayout(row);
  }
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(tr("关闭"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  setMinimumWidth(420);
}

namespace {

// A button as wide as its caption in its font: the style's wider default
// would crowd out the status bar's texts on a small screen. Not flat, so
// that the style shows when it has the focus.
class CaptionWideButton : public QPushButton {
 public:
  using QPushButton::QPushButton;
  QSize sizeHint() const override {
    return {fontMetrics().horizontalAdvance(text()) + fontMetrics().height(), QPushButton::sizeHint().height()};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace

QPushButton* AddAboutButton(QStatusBar* bar, const std::filesystem::path& attributeFile,
                            const AttributeReading& reading) {
  auto* button = new CaptionWideButton(AboutDialog::tr("关于"), bar);
  button->setObjectName(QLatin1String(controls::kAboutButton));
  bar->addPermanentWidget(button);
  QObject::connect(button, &QPushButton::clicked, bar, [bar, attributeFile, reading] {
    auto* dialog = new AboutDialog(attributeFile, bar->window(), reading);
    TakeWindowFont(dialog, bar);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  });
  return button;
}

}  // namespace hc
