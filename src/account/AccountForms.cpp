/*
 * Builds the account screens' shared pieces: styled text fields, the show/hide password toggle,
 * and the weights used to limit names. TypingLimit is a QValidator that weighs only the text being
 * added against the text last accepted. To do this it tracks the field's text, selection and
 * cursor through the field's signals. RowButton is a white tappable row with a caption, a
 * right-hand value, an optional arrow or accessory, and a bottom separator. SwitchView is a
 * painted on/off switch that emits toggled only when its state changes.
 */
#include "account/AccountForms.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/TextField.h"
#include "shell/PaintedView.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace account {

using platform::style::font;

QLineEdit* formField(const QString& placeholder, QWidget* parent) {
  return platform::makeTextField(platform::TextFieldLook()
                                     .placeholder(placeholder)
                                     .font(font(16))
                                     .placeholderColour(platform::style::placeholderGrey()),
                                 parent);
}

// The unselected image is shown while the password is hidden and the selected one while it is
// shown; the caller's action normally calls togglePasswordShown.
platform::Button* passwordToggle(QWidget* parent, std::function<void()> action) {
  auto* toggle = new platform::Button(parent);
  toggle->setImage(QStringLiteral("icon_dl_ycmm"));
  toggle->setImage(QStringLiteral("icon_dl_xsmm"), platform::Button::State::Selected);
  toggle->addTarget(std::move(action));
  return toggle;
}

// After the call, the toggle is selected exactly when the text is readable.
void togglePasswordShown(QLineEdit* field, platform::Button* toggle) {
  const bool hidden = field->echoMode() == QLineEdit::Password;
  field->setEchoMode(hidden ? QLineEdit::Normal : QLineEdit::Password);
  toggle->setSelected(hidden);
}

// Each UTF-16 unit in 0x4E01..0x9FFE weighs 2 and every other unit weighs 1. For example, "王a"
// weighs 3, and a character outside the BMP counts as two units of weight 1.
int nameWeight(const QString& text) {
  int weight = 0;
  for (const QChar c : text) weight += (c.unicode() >= 0x4E01 && c.unicode() <= 0x9FFE) ? 2 : 1;
  return weight;
}

// Counts UTF-16 units, so a character outside the BMP counts 2.
int unitCount(const QString& text) { return static_cast<int>(text.size()); }

TypingLimit::TypingLimit(QLineEdit* field, std::function<int(const QString&)> weight, int limit,
                         std::function<void(const QString&)> seen)
    : QValidator(field),
      field_(field),
      weight_(std::move(weight)),
      limit_(limit),
      seen_(std::move(seen)),
      accepted_(field->text()) {
  // The range starts from the field's state at construction, so the first edit is measured against
  // it.
  rememberRange();
  // QLineEdit tells of its new text, selection and cursor after validating a
  // change, so during the validation these still hold the state before it.
  connect(field, &QLineEdit::textChanged, this, [this](const QString& text) {
    accepted_ = text;
    rememberRange();
  });
  connect(field, &QLineEdit::selectionChanged, this, [this] { rememberRange(); });
  connect(field, &QLineEdit::cursorPositionChanged, this, [this] { rememberRange(); });
}

// Stores the selection when there is one; otherwise stores an empty range at the cursor, where
// typed text goes.
void TypingLimit::rememberRange() {
  if (field_->hasSelectedText()) {
    start_ = field_->selectionStart();
    end_ = field_->selectionEnd();
  } else {
    start_ = end_ = field_->cursorPosition();
  }
}

// Returns only the text that an edit put in. The fast path trusts the remembered range: with
// before "abcd", range 1..3 and after "aXd", kept = 1 + 1 = 2, "a" and "d" both match, and the
// result is "X". If the range does not fit the new text, the fallback strips the longest common
// head and then a common tail that does not overlap it: "ab" to "aXb" gives head 1, tail 1, result
// "X".
QString TypingLimit::inserted(const QString& before, const QString& after, qsizetype start, qsizetype end) {
  start = std::clamp<qsizetype>(start, 0, before.size());
  end = std::clamp<qsizetype>(end, start, before.size());
  const qsizetype kept = start + (before.size() - end);
  if (after.size() >= kept && after.startsWith(QStringView(before).left(start)) &&
      after.endsWith(QStringView(before).mid(end)))
    return after.mid(start, after.size() - kept);
  qsizetype head = 0;
  while (head < before.size() && head < after.size() && before[head] == after[head]) ++head;
  qsizetype tail = 0;
  while (tail < before.size() - head && tail < after.size() - head &&
         before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
    ++tail;
  return after.mid(head, after.size() - head - tail);
}

// Deletions and unchanged text give an empty addition and always pass. Otherwise the combined text
// is reported to seen_ before the verdict. Invalid makes QLineEdit refuse the edit: with
// nameWeight and a limit of 4, before "王五" (4) plus "a" gives 5, so the edit is rejected.
QValidator::State TypingLimit::validate(QString& input, int&) const {
  const QString& before = accepted_;
  const QString added = inserted(before, input, start_, end_);
  if (added.isEmpty()) return Acceptable;
  // The field's whole text counts, also what the new text replaces.
  const QString combined = before + added;
  if (seen_) seen_(combined);
  return weight_(combined) <= limit_ ? Acceptable : Invalid;
}

// The value label is created even when empty, so setValue always has a label to fill; the arrow
// exists only when asked for.
RowButton::RowButton(const QString& caption, QWidget* parent, bool arrow) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setCursor(Qt::PointingHandCursor);
  caption_ = styledLabel(caption, platform::style::font(16), platform::style::textPrimary(), this);
  value_ = styledLabel(QString(), platform::style::font(15), platform::style::textSecondary(), this, Qt::AlignRight | Qt::AlignVCenter);
  if (arrow) arrow_ = new platform::ImageView(QStringLiteral("icon_sy_arrow"), this);
}

// The layout is redone because a value that becomes empty or non-empty changes the caption's
// width.
void RowButton::setValue(const QString& value) {
  value_->setText(value);
  layoutContent();
}
QString RowButton::value() const { return value_->text(); }

// The accessory is reparented into the row and drawn as a square of the given side, placed left of
// the arrow or the right margin.
void RowButton::setAccessory(QWidget* accessory, int side) {
  accessory_ = accessory;
  accessorySide_ = side;
  accessory_->setParent(this);
  layoutContent();
}

void RowButton::click() { emit clicked(); }

void RowButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  p.setPen(QPen(platform::style::separator(), 0.5));
  p.drawLine(QPointF(16, height() - 0.5), QPointF(width(), height() - 0.5));
}

void RowButton::resizeEvent(QResizeEvent*) { layoutContent(); }

// A press that is dragged out of the row and released outside it does not count as a tap.
void RowButton::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

// With width 375 and an arrow, right = 341 and the arrow sits at x 347. The value spans 136..337.
// The caption is 120 wide, or 321 when there is no value and no accessory.
void RowButton::layoutContent() {
  const int w = width();
  const int h = height();
  const int right = arrow_ ? w - 34 : w - 16;
  if (arrow_) arrow_->setGeometry(w - 28, (h - 14) / 2, 14, 14);
  // A row that shows nothing on its right gives its caption the whole row.
  const bool captionOnly = value_->text().isEmpty() && !accessory_;
  caption_->setGeometry(16, 0, captionOnly ? right - 16 - 4 : 120, h);
  value_->setGeometry(136, 0, right - 136 - 4, h);
  if (accessory_) accessory_->setGeometry(right - accessorySide_ - 4, (h - accessorySide_) / 2, accessorySide_, accessorySide_);
}

SwitchView::SwitchView(QWidget* parent) : QWidget(parent) { setCursor(Qt::PointingHandCursor); }

// Setting the same state returns early, so toggled fires only on a real change, whether from code
// or from a tap.
void SwitchView::setOn(bool on) {
  if (on_ == on) return;
  on_ = on;
  update();
  emit toggled(on_);
}

void SwitchView::setScale(double scale) {
  scale_ = scale;
  resize(sizeHint());
  update();
}

// The base 51×31 size is scaled and rounded; at a scale of 0.8 it is 41×25.
QSize SwitchView::sizeHint() const { return QSize(qRound(51 * scale_), qRound(31 * scale_)); }

// Everything is drawn in base units after scaling. The 28-wide knob moves from x 1.5 to 21.5,
// which leaves 0.5 of the 50-wide track on the right.
void SwitchView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(scale_, scale_);
  const QRectF track(0.5, 0.5, 50, 30);
  p.setPen(on_ ? Qt::NoPen : QPen(QColor(229, 229, 234), 1));
  p.setBrush(on_ ? QColor(76, 217, 100) : QColor(Qt::white));
  p.drawRoundedRect(track, 15, 15);
  p.setPen(QPen(QColor(0, 0, 0, 40), 0.5));
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(on_ ? 21.5 : 1.5, 1.5, 28, 28));
}

void SwitchView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) setOn(!on_);
}

}  // namespace account
