/*
 * Draws plain label text that does not fit by itself. shownText() works out what fits in
 * textRect(), breaking inside over-wide words or ending with "…", and paintEvent draws that,
 * leaving every other case to QLabel. heightForWidth() and wrappedSize() measure with the same
 * wrapping, so a layout reserves the height the label then draws.
 */
#include "platform/Label.h"

#include <QPainter>
#include <QStyle>
#include <QTextLayout>

namespace platform {

namespace {

// A height no text reaches, so boundingRect measures a wrap's full height without cutting it.
constexpr int kUnbounded = 1 << 20;

// Whether wrapping between words leaves a word wider than width.
bool wordTooWide(const QFontMetrics& fm, const QString& text, int width) {
  return fm.boundingRect(QRect(0, 0, width, kUnbounded), Qt::TextWordWrap, text).width() > width;
}

// The lines of text wrapped at width, as many as height holds, the last one
// ending in "…" when text goes on past it.
QString wrappedToFit(const QString& text, const QFont& font, int width, int height) {
  const QFontMetrics fm(font);
  // At least one line, also when height is under one line's spacing; 40 high at 18 spacing holds
  // 2.
  const int lines = std::max(1, height / fm.lineSpacing());
  QStringList kept;
  const QStringList paragraphs = text.split(u'\n');
  for (qsizetype par = 0; par < paragraphs.size(); ++par) {
    const QString& paragraph = paragraphs[par];
    QTextLayout layout(paragraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qsizetype start = 0;
    do {
      QTextLine line = layout.createLine();
      qsizetype length = paragraph.size() - start;
      if (line.isValid()) {
        line.setLineWidth(width);
        start = line.textStart();
        length = line.textLength();
      }
      // A line that took nothing would leave start unmoved and loop for ever, so one character is
      // taken; an empty paragraph still keeps one empty line.
      if (length == 0 && start < paragraph.size()) length = 1;  // always onwards
      const bool more = start + length < paragraph.size() || par + 1 < paragraphs.size();
      // The line about to be kept is the last that fits and text follows, so the rest of the
      // paragraph with "…" is cut at the width; the mark shows even when the rest alone would fit.
      if (kept.size() == lines - 1 && more) {
        kept << fm.elidedText(paragraph.mid(start) + QStringLiteral("…"), Qt::ElideRight, width);
        layout.endLayout();
        return kept.join(u'\n');
      }
      kept << paragraph.mid(start, length).trimmed();
      start += length;
    } while (start < paragraph.size());
    layout.endLayout();
  }
  return kept.join(u'\n');
}

}  // namespace

Label::Label(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

Label::Label(const QString& text, QWidget* parent) : QLabel(parent) {
  setTextFormat(Qt::PlainText);
  setText(text);
}

QRect Label::textRect() const { return contentsRect().adjusted(margin(), margin(), -margin(), -margin()); }

bool Label::drawsPlainText() const {
  // Markup, pictures, empty labels and texts to select (a number to copy,
  // drawn and selected by QLabel itself) are QLabel's own.
  const bool selectable = textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  return !text().isEmpty() && textFormat() == Qt::PlainText && pixmap().isNull() && !selectable;
}

QSize Label::wrappedSize(const QString& text, const QFont& font, int width) {
  const QFontMetrics fm(font);
  // Every word fits, so Qt's own word wrap gives the size, as QLabel draws it.
  if (!wordTooWide(fm, text, width))
    return fm.boundingRect(QRect(0, 0, width, kUnbounded), Qt::TextWordWrap, text).size();
  const QStringList lines = wrappedToFit(text, font, width, kUnbounded).split(u'\n');
  int widest = 0;
  for (const QString& line : lines) widest = std::max(widest, fm.horizontalAdvance(line));
  return QSize(std::min(widest, width), static_cast<int>(lines.size()) * fm.lineSpacing());
}

int Label::heightForWidth(int width) const {
  // QLabel measures a word wider than the label on one line, running past its edge.
  const int horizontal = this->width() - contentsRect().width() + 2 * margin();
  const int vertical = height() - contentsRect().height() + 2 * margin();
  const int room = width - horizontal;
  if (!wordWrap() || !drawsPlainText() || room <= 0 || !wordTooWide(QFontMetrics(font()), text(), room))
    return QLabel::heightForWidth(width);
  return wrappedSize(text(), font(), room).height() + vertical;
}

QString Label::shownText() const {
  const QString full = text();
  if (!drawsPlainText()) return full;
  const QRect room = textRect();
  if (room.width() <= 0) return full;
  const QFontMetrics fm(font());
  if (wordWrap()) {
    const QRect needed = fm.boundingRect(QRect(0, 0, room.width(), kUnbounded), Qt::TextWordWrap, full);
    // The text fits whole and is returned unchanged, so paintEvent leaves it to QLabel.
    if (needed.height() <= room.height() && needed.width() <= room.width()) return full;
    return wrappedToFit(full, font(), room.width(), room.height());
  }
  QStringList lines = full.split(u'\n');
  // Unwrapped lines are cut one by one; returning full when nothing was cut lets paintEvent's
  // comparison see an unchanged text.
  bool cut = false;
  for (QString& line : lines) {
    if (fm.horizontalAdvance(line) <= room.width()) continue;
    line = fm.elidedText(line, Qt::ElideRight, room.width());
    cut = true;
  }
  return cut ? lines.join(u'\n') : full;
}

void Label::paintEvent(QPaintEvent* event) {
  const QString shown = shownText();
  if (shown == text()) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter p(this);
  drawFrame(&p);
  // The alignment is mirrored for right-to-left layouts, as QLabel aligns its own text.
  const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
  style()->drawItemText(&p, textRect(), static_cast<int>(align), palette(), isEnabled(), shown, foregroundRole());
}

}  // namespace platform
