/*
 * Builds a grey screen with a card holding a picture, a headline, a detail line and a back button.
 * The card is laid out from the view's width on every layout pass. The layout finds the children
 * again by the object names given in viewDidLoad, so those names must stay in step.
 */
#include "shell/PlaceholderViewController.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/NavigationItem.h"
#include "shell/ScreenLook.h"
#include "shell/NavHeadView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenArtwork.h"

#include <QLabel>

namespace {
constexpr int kCardHeight = 330;
}

PlaceholderViewController::PlaceholderViewController(QString screenName, QString title, Json handoff)
    : screenName_(std::move(screenName)), title_(std::move(title)), handoff_(std::move(handoff)) {
  loadScreenArtwork();
}

void PlaceholderViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  using platform::style::font;
  navigationItem().setTitleView(new NavHeadView(title_));
  fillScreenGrey(view());

  card_ = cardView(view(), 14);
  auto* picture = new platform::ImageView(QStringLiteral("placeholder_building"), card_);
  picture->setObjectName(QStringLiteral("picture"));
  auto* headline = styledLabel(QString::fromUtf8(kNoticeText), font(20, QFont::Bold), platform::style::textPrimary(),
                               card_, Qt::AlignCenter);
  headline->setObjectName(QStringLiteral("headline"));
  auto* detail = styledLabel(QStringLiteral("「%1」还没有做好，暂时不能使用。\n做好之后会在新版本里开放。").arg(title_), font(14),
                             platform::style::textSecondary(), card_, Qt::AlignCenter);
  detail->setObjectName(QStringLiteral("detail"));
  detail->setWordWrap(true);

  backButton_ = filledButton(QStringLiteral("返回"), card_);
  backButton_->addTarget([this] { itemBackClick(); });
  // Lays out once at once, since the card now exists and no layout pass may follow.
  viewDidLayoutSubviews();
}

void PlaceholderViewController::viewDidLayoutSubviews() {
  // Before viewDidLoad there is no card and nothing to place.
  if (!card_) return;
  const int w = view()->width();
  // Inset 16 points each side, e.g. a 375-wide view gives a 343-wide card, with the picture at
  // (343 - 120) / 2 = 111.
  card_->setGeometry(16, 40, w - 32, kCardHeight);
  const int cw = card_->width();
  card_->findChild<platform::ImageView*>(QStringLiteral("picture"))->setGeometry((cw - 120) / 2, 32, 120, 120);
  card_->findChild<QLabel*>(QStringLiteral("headline"))->setGeometry(16, 170, cw - 32, 30);
  card_->findChild<QLabel*>(QStringLiteral("detail"))->setGeometry(24, 206, cw - 48, 48);
  backButton_->setGeometry((cw - 160) / 2, 268, 160, 42);
}

void PlaceholderViewController::itemBackClick() {
  // Dismisses only when not on a stack and presented; in every other case the base pops.
  if (!navigationController() && presentingViewController()) dismissViewController(true);
  else BaseViewController::itemBackClick();
}
