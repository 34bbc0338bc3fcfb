/*
 * Lays out one row of an express-company list. On the left is a rounded logo, in the middle the
 * name over the telephone, and on the right a check mark that starts hidden. The constructor makes
 * the four children and lays them out once. layoutSubviews places them again from the content
 * width each time the base class runs it.
 */
#include "shipping/KuaidiListTableViewCell.h"

#include "platform/AppStyle.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "shell/ListArtwork.h"

#include <QLabel>

namespace {
// Makes a platform::Label with the given point size and weight, and its text colour set through
// the palette.
QLabel* label(QWidget* parent, int points, const QColor& color, QFont::Weight weight = QFont::Normal) {
  auto* l = new platform::Label(parent);
  l->setFont(platform::style::font(points, weight));
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  return l;
}
}  // namespace

KuaidiListTableViewCell::KuaidiListTableViewCell(const QString& reuseIdentifier)
    : platform::TableViewCell(reuseIdentifier) {
  // Runs before the check-mark image is made by name.
  loadListArtwork();
  image_ = new platform::ImageView(contentView());
  image_->setContentMode(platform::ImageView::ContentMode::AspectFit);
  image_->setCornerRadius(8);
  image_->setBackgroundColor(QColor(246, 247, 249));
  labName_ = label(contentView(), 16, QColor(89, 89, 89), QFont::Medium);
  labTel_ = label(contentView(), 13, QColor(185, 185, 185));
  imageTag_ = new platform::ImageView(QStringLiteral("list_check"), contentView());
  imageTag_->hide();
  // Starts the cell at 320 × 80 and lays it out at once, so its children have a position before
  // the table sizes the row.
  resize(320, kHeight);
  layoutSubviews();
}

void KuaidiListTableViewCell::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  // Returns until the constructor has made the children.
  if (!image_) return;
  const int w = contentView()->width();
  // (80 − 50) / 2 = 15 centres the 50-high logo in the 80-high row.
  image_->setGeometry(15, 15, 50, 50);
  // Both text lines stop 50 short of the right edge, which keeps them clear of the check mark.
  labName_->setGeometry(80, 18, w - 80 - 50, 24);
  labTel_->setGeometry(80, 44, w - 80 - 50, 20);
  // (80 − 22) / 2 = 29 centres the 22-high check mark.
  imageTag_->setGeometry(w - 44, 29, 22, 22);
}
