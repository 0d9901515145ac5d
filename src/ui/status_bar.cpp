/*
 * Lays out two captioned choices, the random source and the encoding for saving, followed by a
 * status text that takes the room left over. The choices keep their state in the combo boxes
 * alone, and the getters and setters translate between entry indexes and enum values, so the order
 * in which the constructor adds entries matters. The status text is also remembered apart from its
 * label, which lets a passing notice cover it and then give way to it again.
 */
#include "ui/status_bar.h"

#include <QComboBox>
#include <QLabel>
#include <algorithm>

#include "ui/control_names.h"
#include "ui/elided_label.h"
#include "ui/encoding_choice.h"

namespace hc {

namespace {

// A choice as wide as its longest entry in its font, never less. (QComboBox
// keeps the least size it first reckoned, in the font it had then, through
// a change of font.)
class WholeChoice final : public QComboBox {
 public:
  using QComboBox::QComboBox;
  QSize minimumSizeHint() const override { return sizeHint(); }
};

}  // namespace

StatusBar::StatusBar(QWidget* parent) : QStatusBar(parent) {
  setObjectName(QLatin1String(controls::kStatusBar));
  setSizeGripEnabled(false);
  auto* caption = new QLabel(tr("随机源"), this);
  choice_ = new WholeChoice(this);
  choice_->setObjectName(QLatin1String(controls::kRandomSourceChoice));
  // In the order of RandomChoice.
  const QString clockTip =
      tr("时钟：每抽一项前按当前时间重新设定随机数，与以前的生成器抽法相同；"
         "抽出的公式各长度、各参与项的机会并不相等。");
  const QString uniformTip = tr("均匀：各长度、各参与项的机会相等；生成条数接近全部可能的公式时也能很快生成完。");
  choice_->addItem(tr("时钟"));
  choice_->setItemData(0, clockTip, Qt::ToolTipRole);
  choice_->addItem(tr("均匀"));
  choice_->setItemData(1, uniformTip, Qt::ToolTipRole);
  choice_->setToolTip(clockTip + QLatin1Char('\n') + uniformTip);
  status_ = new ElidedLabel(this);
  status_->setObjectName(QLatin1String(controls::kTableStatus));
  caption->setBuddy(choice_);
  choice_->setAccessibleName(caption->text());  // a combo box is otherwise read by its value
  addWidget(caption);
  addWidget(choice_);

  auto* encodingCaption = new QLabel(tr("编码"), this);
  encoding_ = new WholeChoice(this);
  encoding_->setObjectName(QLatin1String(controls::kSaveEncodingChoice));
  // Entry i stands for kSaveEncodings[i]; SaveEncoding and SetSaveEncoding rely on this. The tips
  // below are set by fixed index, so they must be reordered along with that array.
  for (const FileEncoding encoding : kSaveEncodings) encoding_->addItem(SaveEncodingText(encoding));
  encoding_->setItemData(0,
                         tr("GB18030：与 GBK 完全兼容，简体中文 Windows 的记事本等程序都能读；GBK 没有的字符（如 "
                            "€、𠀀），这些程序显示不出。"),
                         Qt::ToolTipRole);
  encoding_->setItemData(1, tr("Big5：繁体中文 Windows 的编码；它没有的字符（如简体字）无法保存。"), Qt::ToolTipRole);
  encoding_->setItemData(2, tr("UTF-8：什么字符都能保存，如今的程序都能读。"), Qt::ToolTipRole);
  encoding_->setToolTip(tr("保存和分组保存写入文件的编码。"));
  encodingCaption->setBuddy(encoding_);
  encoding_->setAccessibleName(tr("保存的编码"));
  // The random source's caption and choice hold positions 0 and 1, these two hold 2 and 3.
  // AddControls inserts at 4, just before the status text, so an entry added ahead of it here must
  // raise that number. Controls from a second AddControls call land in front of those from the
  // first.
  addWidget(encodingCaption);
  addWidget(encoding_);
  // Stretches over the room the other entries leave.
  addWidget(status_, 2);
}

QWidget* StatusBar::ChoiceBox() const { return choice_; }

RandomChoice StatusBar::Choice() const {
  // An index other than 1, such as -1 for no current entry, reads as Clock.
  return choice_->currentIndex() == 1 ? RandomChoice::Uniform : RandomChoice::Clock;
}

void StatusBar::SetChoice(RandomChoice choice) { choice_->setCurrentIndex(choice == RandomChoice::Uniform ? 1 : 0); }

QWidget* StatusBar::EncodingBox() const { return encoding_; }

FileEncoding StatusBar::SaveEncoding() const {
  // With no current entry the index is -1, which max turns into 0, the first encoding; cast
  // unclamped, it would become a huge subscript.
  return kSaveEncodings[static_cast<size_t>(std::max(0, encoding_->currentIndex()))];
}

void StatusBar::SetSaveEncoding(FileEncoding encoding) {
  // An encoding that is not in kSaveEncodings leaves the current choice as it is.
  for (size_t i = 0; i < kSaveEncodings.size(); ++i)
    if (kSaveEncodings[i] == encoding) encoding_->setCurrentIndex(static_cast<int>(i));
}

void StatusBar::SetChoiceEnabled(bool enabled) {
  choice_->setEnabled(enabled);
  encoding_->setEnabled(enabled);
}

// After the captions and the choices.
void StatusBar::AddControls(QWidget* controls) { insertWidget(4, controls); }

void StatusBar::SetStatus(const QString& text) {
  // Kept in full for ClearNotice to put back. Calling this while a notice shows replaces the
  // notice at once.
  statusText_ = text;
  status_->SetText(text);
}

// The remembered text, even while a notice covers it on screen.
QString StatusBar::Status() const { return statusText_; }

void StatusBar::ShowNotice(const QString& text) { status_->SetText(text); }

void StatusBar::ClearNotice() { status_->SetText(statusText_); }

// The width at which the entries before the status text show whole. The status text is left out
// because it can be cut short. For two visible entries 40 and 80 wide: 2 + 46 + 86 + 6 = 140.
int StatusBar::WholeWidth() const {
  // QStatusBar sets its entries 6 pixels apart after a margin of 2.
  int width = 2;
  // isVisibleTo counts an entry that would show once the bar does, so the sum also works before
  // the window is shown; children that are windows of their own take no room in the bar.
  for (QWidget* entry : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (entry != status_ && entry->isVisibleTo(this) && !entry->isWindow()) width += entry->sizeHint().width() + 6;
  return width + 6;  // and before the status text
}

QString StatusBar::OriginText(TableOrigin origin) {
  switch (origin) {
    case TableOrigin::None:
      // StatisticsDialog leaves the origin out of its summary when this is empty.
      return QString();
    case TableOrigin::Clock:
      return tr("当前公式由时钟随机源生成");
    case TableOrigin::Uniform:
      return tr("当前公式由均匀随机源生成");
    case TableOrigin::Imported:
      return tr("当前公式从文件导入");
  }
  return QString();
}

}  // namespace hc
