#include "platform/AlertView.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TextField.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr int kPanelWidth = 270;
constexpr int kPadding = 18;
constexpr int kButtonHeight = 46;
constexpr int kFieldHeight = 30;
// The panel keeps this far from the window's top and bottom edges.
constexpr int kWindowMargin = 24;

// The message: plain text, centred, wrapped at word boundaries or, for a
// "word" wider than the panel (an address, a code, a run of digits from a
// service), anywhere rather than being cut.
class MessageLabel final : public QLabel {
 public:
  MessageLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(style::font(14));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, style::textPrimary());
    setPalette(pal);
  }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return layOut(width, nullptr); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    layOut(width(), &painter);
  }

 private:
  // Lays the text out at `width`, drawing it when there is a painter; the height used.
  int layOut(int width, QPainter* painter) const {
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    const QFontMetricsF metrics(font());
    qreal y = 0;
    for (const QString& paragraph : text().split(u'\n')) {
      QTextLayout layout(paragraph, font());
      layout.setTextOption(option);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += metrics.lineSpacing();
      }
      layout.endLayout();
      if (painter) layout.draw(painter, QPointF(0, 0));
    }
    return static_cast<int>(std::ceil(y));
  }
};

// The message in a box that scrolls when the text is taller than the room
// the window leaves.
class MessageBox final : public QScrollArea {
 public:
  MessageBox(const QString& text, QWidget* parent) : QScrollArea(parent), label_(new MessageLabel(text, nullptr)) {
    setObjectName(QStringLiteral("alertMessage"));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    setWidget(label_);
    label_->setAutoFillBackground(false);
  }

  // Lays the box out at `width`, at most `room` high.
  void place(int x, int y, int width, int room) {
    int h = label_->heightForWidth(width);
    int labelWidth = width;
    if (h > room) {
      labelWidth = width - verticalScrollBar()->sizeHint().width();
      h = label_->heightForWidth(labelWidth);
    }
    label_->resize(labelWidth, h);
    setGeometry(x, y, width, std::max(std::min(h, room), 0));
  }

 private:
  MessageLabel* label_;
};

QStringList alertButtons(const QString& cancel, const QStringList& others) {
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
    : ModalPopup(title, alertButtons(cancelButtonTitle, otherButtonTitles), cancelButtonTitle.isEmpty() ? -1 : 0),
      message_(message),
      delegate_(delegate) {}

// A field never shown belongs to the alert still.
AlertView::~AlertView() {
  if (textField_ && !textField_->parent()) delete textField_.data();
}

void AlertView::setAlertViewStyle(Style style) {
  if (style == alertViewStyle() || panel_) return;
  if (style == Style::Default) {
    delete textField_.data();
    return;
  }
  textField_ = makeTextField(
      TextFieldLook()
          .font(style::font(14))
          .textColour(style::textPrimary())
          .box(QStringLiteral("background: white; border: 1px solid %1; border-radius: 5px; padding: 0 6px;")
                   .arg(style::separator().name())));
  textField_->setObjectName(QStringLiteral("alertTextField"));
}

QLineEdit* AlertView::textFieldAtIndex(int index) const { return index == 0 ? textField_.data() : nullptr; }

void AlertView::show() {
  present(nullptr);
  // What the field offers is replaced by what the member types, as in a
  // browser's prompt.
  if (textField_) textField_->selectAll();
}

std::vector<AlertView*> AlertView::visibleAlerts() { return shownOf<AlertView>(); }

int AlertView::escapeButtonIndex() const {
  if (cancelIndex_ >= 0) return cancelIndex_;
  return numberOfButtons() == 1 ? 0 : -1;
}

int AlertView::returnButtonIndex() const {
  if (numberOfButtons() == 1) return 0;
  const int others = numberOfButtons() - (cancelIndex_ >= 0 ? 1 : 0);
  if (others != 1) return -1;
  return cancelIndex_ == 0 ? 1 : 0;
}

void AlertView::notifyDelegate(int index) {
  if (auto* d = delegate_.get()) d->clickedButtonAtIndex(*this, index);
}

void AlertView::buildPanel(QWidget* dim) {
  panel_ = new PopupCard(dim);
  titleLabel_ = makeLabel(panel_, title_, style::font(17, QFont::Bold), style::textPrimary());
  messageBox_ = new MessageBox(message_, panel_);
  messageBox_->setVisible(!message_.isEmpty());
  if (textField_) {
    textField_->setParent(panel_);
    textField_->show();
    // The keyboard the alert takes goes to its field: the answer is typed
    // at once, without a tap on the field first.
    dim->setFocusProxy(textField_);
  }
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
  const int n = numberOfButtons();
  // Two buttons side by side (cancel on the left); otherwise one per row,
  // with the cancel button last, as the phone lays them out.
  const int buttonsHeight = (n == 2 ? 1 : n) * kButtonHeight;
  int y = kPadding + 2;
  if (titleLabel_->isVisibleTo(panel)) {
    const int h = titleLabel_->heightForWidth(textWidth);
    titleLabel_->setGeometry(kPadding, y, textWidth, h);
    y += h + 6;
  }
  const int fieldHeight = textField_ ? kFieldHeight + 8 : 0;
  if (messageBox_->isVisibleTo(panel)) {
    // The buttons (and the field) always show: the message gets the room
    // they and the window's margins leave, and scrolls inside it.
    const int room = dim->height() - 2 * kWindowMargin - y - (kPadding - 6) - 6 - fieldHeight - buttonsHeight;
    auto* box = static_cast<MessageBox*>(messageBox_);
    box->place(kPadding, y, textWidth, room);
    y += box->height() + 6;
  }
  if (textField_) {
    textField_->setGeometry(kPadding, y + 2, textWidth, kFieldHeight);
    y += fieldHeight;
  }
  y += kPadding - 6;
  panel->lines.clear();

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
