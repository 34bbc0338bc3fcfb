/*
 * Makes the shared form and message pieces as plain widgets: each builder creates, styles and
 * parents its widget and returns it, and the caller frames it. messageCard and layoutMessage work
 * as a pair. layoutMessage finds the card's two labels again by their object names, so it needs a
 * card made by messageCard.
 */
#include "money/MoneyForms.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/TextField.h"
#include "shell/PaintedView.h"

namespace moneyforms {

platform::Button* smallBarButton(const QString& title, std::function<void()> action) {
  auto* b = new platform::Button();
  // Fixed size, so the bar gives it 28 by 30 however long the title is.
  b->setFixedSize(28, 30);
  b->setTitle(title);
  b->setTitleColor(Qt::white);
  b->setTitleFont(platform::style::font(14));
  b->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
  b->addTarget(std::move(action));
  return b;
}

QWidget* formCard(int rows, QWidget* parent) {
  return new PaintedView(
      [rows](QPainter& p, const QRect& r) {
        p.fillRect(r, Qt::white);
        // Hairlines lie on the last pixel of every row but the last, starting 16 in from the left
        // edge. For 3 rows of 49 they are at y 48 and 97.
        for (int i = 1; i < rows; ++i)
          p.fillRect(QRect(16, i * kFormRow - 1, r.width() - 16, 1), platform::style::separator());
      },
      parent);
}

QLineEdit* formRow(const QString& caption, const QString& placeholder, QWidget* card, int y, int width,
                   int captionWidth) {
  QLabel* label = styledLabel(caption, platform::style::font(15), QColor(51, 51, 51), card);
  label->setGeometry(16, y, captionWidth, 48);
  auto* field = platform::makeTextField(
      platform::TextFieldLook().placeholder(placeholder).textColour(QColor(0x22, 0x22, 0x22)), card);
  // The field starts right after the caption and leaves 16 at the right. On a 375 wide card with
  // the 80 caption it starts at x 96, is 375-32-80 = 263 wide, and lies 4 below the row top, 40
  // tall.
  field->setGeometry(16 + captionWidth, y + 4, width - 32 - captionWidth, 40);
  return field;
}

platform::Button* colourButton(const QString& title, QWidget* parent, std::function<void()> action) {
  auto* b = new platform::Button(parent);
  b->setTitle(title);
  b->setTitleColor(Qt::white);
  b->setTitleFont(platform::style::font(16));
  b->setBackgroundColor(readyColor());
  b->setCornerRadius(4);
  b->addTarget(std::move(action));
  return b;
}

}  // namespace moneyforms

namespace moneyforms {

QWidget* messageCard(const QString& heading, const QString& detail, QWidget* parent) {
  auto* card = new QWidget(parent);
  card->setAutoFillBackground(true);
  QPalette pal = card->palette();
  pal.setColor(QPalette::Window, Qt::white);
  card->setPalette(pal);
  QLabel* top = styledLabel(heading, platform::style::font(18, QFont::Medium), platform::style::textPrimary(), card,
                            Qt::AlignCenter);
  // layoutMessage looks this label up by this name; renaming it makes the lookup there return
  // null.
  top->setObjectName(QStringLiteral("heading"));
  QLabel* under =
      styledLabel(detail, platform::style::font(13), platform::style::textSecondary(), card, Qt::AlignCenter);
  under->setObjectName(QStringLiteral("detail"));
  under->setWordWrap(true);
  return card;
}

void layoutMessage(QWidget* card, QWidget* button, int w) {
  card->setGeometry(0, 16, w, 140);
  // Needs a card from messageCard: without a child of this name, findChild gives null.
  card->findChild<QLabel*>(QStringLiteral("heading"))->setGeometry(16, 36, w - 32, 30);
  card->findChild<QLabel*>(QStringLiteral("detail"))->setGeometry(24, 76, w - 48, 40);
  // The card ends at 16+140 = 156, so the button sits 28 below it; a null button is skipped.
  if (button) button->setGeometry(24, 184, w - 48, 44);
}

}  // namespace moneyforms
