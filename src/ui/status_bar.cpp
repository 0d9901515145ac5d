#include "ui/status_bar.h"

#include <QComboBox>
#include <QLabel>

#include "ui/control_names.h"
#include "ui/elided_label.h"

namespace hc {

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QLatin1String(controls::kStatusBar));
  setSizeGripEnabled(false);
  auto* caption = new QLabel(QStringLiteral("随机源"), this);
  choice_ = new QComboBox(this);
  choice_->setObjectName(QLatin1String(controls::kRandomSourceChoice));
  // In the order of RandomChoice.
  const QString clockTip = QStringLiteral(
      "时钟：每抽一项前按当前时间重新设定随机数，与以前的生成器抽法相同；"
      "抽出的公式各长度、各参与项的机会并不相等。");
  const QString uniformTip =
      QStringLiteral("均匀：各长度、各参与项的机会相等；生成条数接近全部可能的公式时也能很快生成完。");
  choice_->addItem(QStringLiteral("时钟"));
  choice_->setItemData(0, clockTip, Qt::ToolTipRole);
  choice_->addItem(QStringLiteral("均匀"));
  choice_->setItemData(1, uniformTip, Qt::ToolTipRole);
  choice_->setToolTip(clockTip + QLatin1Char('\n') + uniformTip);
  status_ = new ElidedLabel(this);
  status_->setObjectName(QLatin1String(controls::kTableStatus));
  caption->setBuddy(choice_);
  choice_->setAccessibleName(caption->text());  // a combo box is otherwise read by its value
  addWidget(caption);
  addWidget(choice_);
  // Stretches over the room the other entries leave.
  addWidget(status_, 2);
}

QWidget* StatusBar::ChoiceBox() const { return choice_; }

RandomChoice StatusBar::Choice() const {
  return choice_->currentIndex() == 1 ? RandomChoice::Uniform : RandomChoice::Clock;
}

void StatusBar::SetChoice(RandomChoice choice) { choice_->setCurrentIndex(choice == RandomChoice::Uniform ? 1 : 0); }

void StatusBar::SetChoiceEnabled(bool enabled) { choice_->setEnabled(enabled); }

void StatusBar::AddControls(QWidget* controls) { insertWidget(2, controls); }  // after the caption and the choice

void StatusBar::SetStatus(const QString& text) {
  statusText_ = text;
  status_->SetText(text);
}

QString StatusBar::Status() const { return statusText_; }

void StatusBar::ShowNotice(const QString& text) { status_->SetText(text); }

void StatusBar::ClearNotice() { status_->SetText(statusText_); }

QString StatusBar::OriginText(TableOrigin origin) {
  switch (origin) {
    case TableOrigin::None:
      return QString();
    case TableOrigin::Clock:
      return QStringLiteral("当前公式由时钟随机源生成");
    case TableOrigin::Uniform:
      return QStringLiteral("当前公式由均匀随机源生成");
    case TableOrigin::Imported:
      return QStringLiteral("当前公式从文件导入");
  }
  return QString();
}

}  // namespace hc
