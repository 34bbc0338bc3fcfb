#include "platform/AlertView.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/Label.h"

#include <QLabel>

namespace platform {

namespace {
constexpr int kPanelWidth = 270;
constexpr int kPadding = 18;
constexpr int kButtonHeight = 46;

QStringList allButtons(const QString& cancel, const QStringList& others) {
  QStringList out;
  if (!cancel.isEmpty()) out << cancel;
  out << others;
  return out;
}

QLabel* makeLabel(QWidget* parent, const QString& text, const QFont& font, const QColor& color) {
  auto* l = new Label(text, parent);
  l->setFont(font);
  l->setWordWrap(true);
  l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  l->setVisible(!text.isEmpty());
  return l;
}
}  // namespace

AlertView::AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
                     const QString& cancelButtonTitle, const QStringList& otherButtonTitles)
    : ModalPopup(title, allButtons(cancelButtonTitle, otherButtonTitles), cancelButtonTitle.isEmpty() ? -1 : 0),
      message_(message),
      delegate_(delegate) {}

void AlertView::show() { present(nullptr); }

std::vector<AlertView*> AlertView::visibleAlerts() { return shownOf<AlertView>(); }

void AlertView::notifyDelegate(int index) {
  if (auto* d = delegate_.get()) d->clickedButtonAtIndex(*this, index);
}

void AlertView::buildPanel(QWidget* dim) {
  panel_ = new PopupCard(dim);
  titleLabel_ = makeLabel(panel_, title_, style::font(17, QFont::Bold), style::textPrimary());
  messageLabel_ = makeLabel(panel_, message_, style::font(14), style::textPrimary());
  for (int i = 0; i < numberOfButtons(); ++i) {
    Button* b = makeChoice(panel_, i);
    b->setTitleColor(style::brandBlue());
    b->setTitleFont(style::font(17, i == cancelIndex_ && numberOfButtons() > 1 ? QFont::DemiBold : QFont::Normal));
  }
}

void AlertView::layoutPanel(QWidget* dim) {
  if (!panel_) return;
  auto* panel = static_cast<PopupCard*>(panel_);
  const int textWidth = kPanelWidth - 2 * kPadding;
  int y = kPadding + 2;
  for (QLabel* l : {titleLabel_, messageLabel_}) {
    if (!l->isVisibleTo(panel)) continue;
    const int h = l->heightForWidth(textWidth);
    l->setGeometry(kPadding, y, textWidth, h);
    y += h + 6;
  }
  y += kPadding - 6;
  panel->lines.clear();

  // Two buttons side by side (cancel on the left); otherwise one per row,
  // with the cancel button last, as the phone lays them out.
  const int n = numberOfButtons();
  if (n == 2) {
    panel->lines.push_back(QRect(0, y, kPanelWidth, 1));
    panel->lines.push_back(QRect(kPanelWidth / 2, y, 1, kButtonHeight));
    buttonWidget(0)->setGeometry(0, y + 1, kPanelWidth / 2, kButtonHeight - 1);
    buttonWidget(1)->setGeometry(kPanelWidth / 2 + 1, y + 1, kPanelWidth / 2 - 1, kButtonHeight - 1);
    y += kButtonHeight;
  } else {
    std::vector<int> order;
    for (int i = 0; i < n; ++i)
      if (i != cancelIndex_) order.push_back(i);
    if (cancelIndex_ >= 0) order.push_back(cancelIndex_);
    for (int i : order) {
      panel->lines.push_back(QRect(0, y, kPanelWidth, 1));
      buttonWidget(i)->setGeometry(0, y + 1, kPanelWidth, kButtonHeight - 1);
      y += kButtonHeight;
    }
  }
  panel->setGeometry((dim->width() - kPanelWidth) / 2, (dim->height() - y) / 2, kPanelWidth, y);
  panel->update();
}

}  // namespace platform
