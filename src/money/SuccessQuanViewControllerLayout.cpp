// The coupon card: its background picture, the amount on the coloured upper
// part, the check code and the code number on the white lower part, and the
// done button.
#include "money/MoneyArtwork.h"
#include "money/SuccessQuanViewController.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>

namespace {
using platform::style::font;
}

void SuccessQuanViewController::buildCard() {
  loadMoneyArtwork();
  card_ = new QWidget(view());
  imageBackground_ = new platform::ImageView(card_);
  setBackgroundNamed(QString::fromUtf8(kDefaultBackground));

  const QColor onBand(255, 255, 255);
  const QColor caption(150, 156, 165);
  auto place = [this](QWidget* w, QRect r) { contents_.emplace_back(w, r); };
  place(styledLabel(QStringLiteral("运费金额（元）"), font(13), onBand, card_, Qt::AlignCenter), {0, 24, kCardWidth, 20});
  labMoney_ = styledLabel(QString(), font(36, QFont::Bold), onBand, card_, Qt::AlignCenter);
  place(labMoney_, {0, 46, kCardWidth, 48});
  place(styledLabel(QStringLiteral("Velko 快递支付券"), font(12), QColor(255, 255, 255, 200), card_, Qt::AlignCenter),
        {0, 94, kCardWidth, 18});

  place(styledLabel(QStringLiteral("支付码"), font(13), caption, card_), {24, 146, 120, 20});
  labZhifuma_ = styledLabel(QString(), font(24, QFont::Bold), platform::style::textPrimary(), card_);
  labZhifuma_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  place(labZhifuma_, {24, 166, 170, 34});
  place(styledLabel(QStringLiteral("券号"), font(13), caption, card_), {24, 206, 36, 20});
  labQuanhao_ = styledLabel(QString(), font(13), QColor(102, 102, 102), card_);
  place(labQuanhao_, {62, 206, 150, 20});

  doneButton_ = filledButton(QStringLiteral("我知道了"), card_, 15, 17);
  doneButton_->addTarget([this] { clickDone(); });
  place(doneButton_, {70, 244, 140, 34});
}
