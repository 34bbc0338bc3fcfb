#include "shipping/OverlayPlaceholderViewController.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "shell/ScreenLook.h"
#include "shell/PaintedView.h"

#include <QLabel>
#include <QPainter>

namespace {
using platform::style::font;
}

OverlayPlaceholderViewController::OverlayPlaceholderViewController(QString screenName, QString title)
    : screenName_(std::move(screenName)), title_(std::move(title)) {}

void OverlayPlaceholderViewController::setLines(const QStringList& lines) {
  lines_ = lines;
  if (linesLabel_) linesLabel_->setText(lines_.join(QLatin1Char('\n')));
}

void OverlayPlaceholderViewController::setConfirm(const QString& title, std::function<void()> onConfirm) {
  confirmTitle_ = title;
  onConfirm_ = std::move(onConfirm);
}

void OverlayPlaceholderViewController::viewDidLoad() {
  auto* cover = new PaintedView([](QPainter& p, const QRect& r) { p.fillRect(r, QColor(0, 0, 0, 153)); }, view());
  cover->setObjectName(QStringLiteral("cover"));
  card_ = cardView(view(), 14);
  titleLabel_ = styledLabel(title_, font(18, QFont::DemiBold), platform::style::textPrimary(), card_, Qt::AlignCenter);
  noticeLabel_ = styledLabel(QString::fromUtf8(kNoticeText), font(13), platform::style::textSecondary(), card_,
                             Qt::AlignCenter);
  linesLabel_ = styledLabel(lines_.join(QLatin1Char('\n')), font(15), QColor(68, 68, 68), card_, Qt::AlignCenter);
  linesLabel_->setWordWrap(true);

  closeButton_ = new platform::Button(card_);
  closeButton_->setTitle(QStringLiteral("关闭"));
  closeButton_->setTitleColor(platform::style::textSecondary());
  closeButton_->setTitleFont(font(16));
  closeButton_->addTarget([this] { close(); });
  if (!confirmTitle_.isEmpty()) {
    confirmButton_ = new platform::Button(card_);
    confirmButton_->setTitle(confirmTitle_);
    confirmButton_->setTitleColor(Qt::white);
    confirmButton_->setTitleFont(font(16, QFont::Medium));
    confirmButton_->setBackgroundColor(platform::style::brandBlue());
    confirmButton_->setCornerRadius(20);
    confirmButton_->addTarget([this] { confirm(); });
  }
  viewDidLayoutSubviews();
}

void OverlayPlaceholderViewController::viewDidLayoutSubviews() {
  if (!card_) return;
  view()->findChild<QWidget*>(QStringLiteral("cover"))->setGeometry(view()->rect());
  const int w = view()->width(), h = view()->height();
  const int cw = std::min(300, w - 48);
  const int linesHeight = lines_.isEmpty() ? 0 : 24 * static_cast<int>(lines_.size()) + 12;
  const int ch = 150 + linesHeight;
  card_->setGeometry((w - cw) / 2, std::max(24, (h - ch) / 2 - 40), cw, ch);
  titleLabel_->setGeometry(0, 22, cw, 28);
  noticeLabel_->setGeometry(0, 52, cw, 20);
  linesLabel_->setGeometry(16, 82, cw - 32, linesHeight);
  const int by = ch - 62;
  if (confirmButton_) {
    closeButton_->setGeometry(16, by, (cw - 48) / 2, 40);
    confirmButton_->setGeometry(32 + (cw - 48) / 2, by, (cw - 48) / 2, 40);
  } else {
    closeButton_->setGeometry((cw - 120) / 2, by, 120, 40);
  }
}

void OverlayPlaceholderViewController::close() { view()->hide(); }

void OverlayPlaceholderViewController::confirm() {
  view()->hide();
  if (onConfirm_) onConfirm_();
}
