/*
 * Paints a home-screen entry itself rather than using the button's own title. In card form it
 * draws a card with the picture on the left and the title, plus an optional elided subtitle, to
 * its right. In tile form it centres the picture above a centred title. While pressed, a faint
 * dark overlay covers the same outline.
 */
#include "shell/HomeEntryButton.h"

#include "platform/AppStyle.h"
#include "platform/Images.h"
#include "shell/ScreenLook.h"

#include <QPainter>

HomeEntryButton::HomeEntryButton(Form form, const QString& imageName, const QString& title, const QString& subtitle,
                                 QWidget* parent)
    : platform::Button(parent),
      form_(form),
      picture_(platform::images::named(imageName)),
      entryTitle_(title),
      subtitle_(subtitle) {
  // The text is painted, not set as a title, so the title is also given as the accessible name.
  setAccessibleName(title);
}

void HomeEntryButton::paintEvent(QPaintEvent*) {
  // Fixed texts: no shaper needed (see fixedTextFont).
  using platform::style::fixedTextFont;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRectF r = rect();
  const QSizeF pic = picture_.deviceIndependentSize();

  if (form_ == Form::Card) {
    paintCard(p, r, 12);
    // The bottom 4 points of the card are shadow, so the picture is centred in the height without
    // them.
    const double x = 16, y = (r.height() - 4 - pic.height()) / 2;
    p.drawPixmap(QPointF(x, y), picture_);
    const double tx = x + pic.width() + 12, tw = r.width() - tx - 8;
    const bool twoLines = !subtitle_.isEmpty();
    // Two lines take 22 + 4 + 18 = 44 points, so the block starts 21 above the centre; one line
    // starts 11 above. For a height of 80 the centre is 38, so the block starts at 17 or 27.
    const double top = (r.height() - 4) / 2 - (twoLines ? 21 : 11);
    p.setFont(fixedTextFont(17, QFont::Bold));
    p.setPen(platform::style::textPrimary());
    p.drawText(QRectF(tx, top, tw, 22), Qt::AlignLeft | Qt::AlignVCenter, entryTitle_);
    if (twoLines) {
      p.setFont(fixedTextFont(12));
      p.setPen(platform::style::textSecondary());
      // Elided at the text column's width, so a long subtitle ends in an ellipsis instead of
      // running past the card.
      p.drawText(QRectF(tx, top + 26, tw, 18), Qt::AlignLeft | Qt::AlignVCenter,
                 p.fontMetrics().elidedText(subtitle_, Qt::ElideRight, static_cast<int>(tw)));
    }
  } else {
    const double y = 10;
    p.drawPixmap(QPointF((r.width() - pic.width()) / 2, y), picture_);
    p.setFont(fixedTextFont(13));
    p.setPen(platform::style::textPrimary());
    p.drawText(QRectF(0, y + pic.height() + 6, r.width(), 20), Qt::AlignHCenter | Qt::AlignTop, entryTitle_);
  }
  if (isDown()) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 14));
    // The same inset as the face in card::drawShapes, with the card's radius of 12, so the overlay
    // covers only the white face.
    p.drawRoundedRect(form_ == Form::Card ? r.adjusted(2, 1, -2, -4) : r, 12, 12);
  }
}
