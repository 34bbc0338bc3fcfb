/*
 * Builds and lays out the sheet's cards over the dimmed area ModalPopup gives it. buildPanel
 * creates an optional title and one button per choice, with the cancel button on a card of its
 * own. layoutPanel then stacks the cards upward from the bottom edge, with the cancel card lowest
 * and the group of the other choices above it. Taps reach the delegate through notifyDelegate.
 */
#include "platform/ActionSheet.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/Label.h"

#include <QLabel>

namespace platform {

namespace {
constexpr int kMargin = 8;
constexpr int kSheetRowHeight = 56;
constexpr int kTitleHeight = 44;

// The order sets the indexes: "Delete", {"A", "B"}, "Cancel" gives Delete 0, A 1, B 2, Cancel 3.
// An empty destructive or cancel title leaves that slot out.
QStringList sheetButtons(const QString& destructive, const QStringList& others, const QString& cancel) {
  QStringList out;
  if (!destructive.isEmpty()) out << destructive;
  out << others;
  if (!cancel.isEmpty()) out << cancel;
  return out;
}
}  // namespace

ActionSheet::ActionSheet(const QString& title, ActionSheetDelegate* delegate, const QString& cancelButtonTitle,
                         const QString& destructiveButtonTitle, const QStringList& otherButtonTitles)
    : ModalPopup(title, sheetButtons(destructiveButtonTitle, otherButtonTitles, cancelButtonTitle), -1),
      destructiveIndex_(destructiveButtonTitle.isEmpty() ? -1 : 0),
      delegate_(delegate) {
  // The cancel button is always the last one.
  if (!cancelButtonTitle.isEmpty()) cancelIndex_ = numberOfButtons() - 1;
}

void ActionSheet::showInView(QWidget* view) { present(view); }

std::vector<ActionSheet*> ActionSheet::visibleSheets() { return shownOf<ActionSheet>(); }

void ActionSheet::notifyDelegate(int index) {
  if (auto* d = delegate_.get()) d->clickedButtonAtIndex(*this, index);
}

// Without a cancel button a tap on the dimmed area does nothing.
void ActionSheet::dimTapped() {
  if (cancelIndex_ >= 0) tapButton(cancelIndex_);
}

void ActionSheet::buildPanel(QWidget* dim) {
  group_ = new PopupCard(dim);
  if (!title_.isEmpty()) {
    auto* label = new Label(title_, group_);
    label->setFont(style::font(13));
    label->setAlignment(Qt::AlignCenter);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, style::textSecondary());
    label->setPalette(pal);
    titleLabel_ = label;
  }
  for (int i = 0; i < numberOfButtons(); ++i) {
    QWidget* parent = group_;
    // The cancel button sits on its own card, apart from the group, so layoutPanel skips it in the
    // group's rows.
    if (i == cancelIndex_) parent = cancelCard_ = new PopupCard(dim);
    Button* b = makeChoice(parent, i);
    b->setTitleColor(i == destructiveIndex_ ? style::destructive() : style::brandBlue());
    b->setTitleFont(style::font(18, i == cancelIndex_ ? QFont::DemiBold : QFont::Normal));
  }
}

void ActionSheet::layoutPanel(QWidget* dim) {
  if (!group_) return;
  const int width = dim->width() - 2 * kMargin;
  auto* group = static_cast<PopupCard*>(group_);
  group->lines.clear();
  int y = 0;
  if (titleLabel_) {
    titleLabel_->setGeometry(0, 0, width, kTitleHeight);
    y = kTitleHeight;
  }
  for (int i = 0; i < numberOfButtons(); ++i) {
    if (i == cancelIndex_) continue;
    // Every row after the first gets a one-pixel line above it and starts one pixel lower and one
    // shorter, so each row still takes 56 in all. With a title, the first line is at 44 and the
    // button spans 45 to 100.
    if (y > 0) group->lines.push_back(QRect(0, y, width, 1));
    buttonWidget(i)->setGeometry(0, y + (y > 0 ? 1 : 0), width, kSheetRowHeight - (y > 0 ? 1 : 0));
    y += kSheetRowHeight;
  }
  // The cancel card sits 8 above the bottom edge, and the group sits a further 8 above the cancel
  // card.
  int bottom = dim->height() - kMargin;
  if (cancelCard_) {
    cancelCard_->setGeometry(kMargin, bottom - kSheetRowHeight, width, kSheetRowHeight);
    buttonWidget(cancelIndex_)->setGeometry(0, 0, width, kSheetRowHeight);
    bottom -= kSheetRowHeight + kMargin;
  }
  // The group is as tall as its rows: a title and two buttons give 44 + 2 × 56 = 156.
  group->setGeometry(kMargin, bottom - y, width, y);
  // With no title and only a cancel button, the group is empty and is hidden.
  group->setVisible(y > 0);
  group->update();
}

}  // namespace platform
