/*
 * Puts the choice of random source into a status bar and turns table origins into text. The combo
 * box itself stores the choice: Choice and SetChoice translate between its index and RandomChoice,
 * so the order in which the entries are added must match both.
 */
#include "ui/random_source_bar.h"

#include <QComboBox>
#include <QLabel>

#include "ui/control_names.h"

namespace hc {

RandomSourceBar::RandomSourceBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QLatin1String(controls::kStatusBar));
  setSizeGripEnabled(false);
  auto* caption = new QLabel(QStringLiteral("随机源"), this);
  choice_ = new QComboBox(this);
  choice_->setObjectName(QLatin1String(controls::kRandomSourceChoice));
  // Outside the window's Tab order (position names … 导入 and round again).
  choice_->setFocusPolicy(Qt::ClickFocus);
  // In the order of RandomChoice.
  choice_->addItem(QStringLiteral("时钟（每抽一项前按时钟重设种子）"));
  choice_->addItem(QStringLiteral("均匀（std::mt19937_64）"));
  choice_->setToolTip(QStringLiteral("时钟随机源是原有的做法，抽出的公式并不均匀；均匀随机源使各长度、各参与项机会相等。"));
  origin_label_ = new QLabel(this);
  origin_label_->setObjectName(QLatin1String(controls::kTableStatus));
  addWidget(caption);
  addWidget(choice_);
  addPermanentWidget(origin_label_);
}

RandomChoice RandomSourceBar::Choice() const {
  // Any index but 1 counts as the clock, including -1 for no current entry.
  return choice_->currentIndex() == 1 ? RandomChoice::Uniform : RandomChoice::Clock;
}

void RandomSourceBar::SetChoice(RandomChoice choice) { choice_->setCurrentIndex(choice == RandomChoice::Uniform ? 1 : 0); }

void RandomSourceBar::ShowOrigin(TableOrigin origin) {
  origin_ = origin;
  origin_label_->setText(OriginText(origin));
}

QString RandomSourceBar::OriginText(TableOrigin origin) {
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
  // Reached only by a value outside the enumeration.
  return QString();
}

}  // namespace hc
