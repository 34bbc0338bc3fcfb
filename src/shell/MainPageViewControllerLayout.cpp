// The home screen's controls and their arrangement.
#include "platform/AppStyle.h"
#include "platform/BannerView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/PageControl.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/ScreenLook.h"
#include "shell/HomeEntryButton.h"
#include "shell/MainPageViewController.h"
#include "shell/PaintedView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

using platform::style::font;

constexpr int kMargin = 12;
constexpr int kBannerHeight = 150;
constexpr int kSearchHeight = 44;
constexpr int kCardHeight = 88;
constexpr int kPanelHeight = 128;
constexpr int kServiceHeight = 76;
constexpr int kSmallScreenHeight = 480;
constexpr int kBarsHeight = 64;

// The search box: white, with the thin grey border of the home screen.
void paintSearchBox(QPainter& p, const QRect& r) {
  const QRectF box = QRectF(r).adjusted(0.25, 0.25, -0.25, -0.25);
  p.setPen(QPen(QColor(200, 200, 200), 0.5));
  p.setBrush(Qt::white);
  p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
}

}  // namespace

void MainPageViewController::buildControls() {
  fillScreenGrey(view());
  if (platform::mainScreenBounds().height() == kSmallScreenHeight) layout1_ = layout2_ = layout3_ = 10;

  scrollview_ = new platform::ScrollView(view());
  scrollview_->setBounces(true);
  backView_ = new QWidget();
  scrollview_->addSubview(backView_);

  cycScrollView_ = new platform::BannerView(backView_);
  cycScrollView_->setPlaceholderImage(QStringLiteral("banner_placeholder"));
  cycScrollView_->setCurrentPageDotColor(Qt::white);

  serarchBackView_ = new PaintedView(paintSearchBox, backView_);
  auto* searchIcon = new platform::ImageView(QStringLiteral("icon_sy_search"), serarchBackView_);
  searchIcon->setGeometry(16, (kSearchHeight - 18) / 2, 18, 18);
  // Waybill numbers are letters and digits: like the fixed texts they need no
  // shaper, and the first frame then sets none up for the regular face either.
  orderNumberTF_ = platform::makeTextField(platform::TextFieldLook()
                                               .placeholder(QStringLiteral("输入运单号，查快递"))
                                               .font(platform::style::fixedTextFont(15))
                                               .placeholderColour(platform::style::placeholderGrey()),
                                           serarchBackView_);
  searchButton_ = filledButton(QStringLiteral("查询"), serarchBackView_, 14, 16);
  searchButton_->addTarget([this] { clickSearch(); });

  orderButton_ = new HomeEntryButton(HomeEntryButton::Form::Card, QStringLiteral("icon_sy_jkd"), QStringLiteral("寄快递"),
                                     QStringLiteral("快递员上门取件"), backView_);
  orderButton_->addTarget([this] { clickOrder(); });
  searchOrderButton_ = new HomeEntryButton(HomeEntryButton::Form::Card, QStringLiteral("icon_sy_ckd"),
                                           QStringLiteral("查快递"), QStringLiteral("扫码或输入单号"), backView_);
  searchOrderButton_->addTarget([this] { clickSearchOrder(); });

  parcelsPanel_ = cardView(backView_, 12);
  parcelsTitle_ = styledLabel(QStringLiteral("我的快递"), platform::style::fixedTextFont(16, QFont::Bold), platform::style::textPrimary(), parcelsPanel_);
  greetingLabel_ = styledLabel(QString(), font(13), platform::style::textSecondary(), parcelsPanel_,
                               Qt::AlignRight | Qt::AlignVCenter);
  loginButton_ = new platform::Button(parcelsPanel_);
  loginButton_->setTitle(QStringLiteral("登录 / 注册"));
  loginButton_->setTitleColor(platform::style::brandBlue());
  loginButton_->setTitleFont(platform::style::fixedTextFont(13, QFont::Medium));
  loginButton_->setBorder(1, platform::style::brandBlue());
  loginButton_->setCornerRadius(13);
  loginButton_->addTarget([this] { loginClick(); });
  unreceiveButton_ =
      new HomeEntryButton(HomeEntryButton::Form::Tile, QStringLiteral("icon_sy_dqj"), QStringLiteral("待取件"), {}, parcelsPanel_);
  unreceiveButton_->addTarget([this] { clickUnreceive(); });
  sendingButton_ =
      new HomeEntryButton(HomeEntryButton::Form::Tile, QStringLiteral("icon_sy_ysz"), QStringLiteral("运送中"), {}, parcelsPanel_);
  sendingButton_->addTarget([this] { clickSending(); });
  sighButton_ =
      new HomeEntryButton(HomeEntryButton::Form::Tile, QStringLiteral("icon_sy_yqs"), QStringLiteral("已签收"), {}, parcelsPanel_);
  sighButton_->addTarget([this] { clickSigh(); });

  kefuButton_ = new HomeEntryButton(HomeEntryButton::Form::Card, QStringLiteral("icon_sy_kf"), QStringLiteral("联系客服"),
                                    QStringLiteral("专属客服在线解答"), backView_);
  kefuButton_->addTarget([this] { clickKefu(); });
  inviteButton_ = new HomeEntryButton(HomeEntryButton::Form::Card, QStringLiteral("icon_sy_yq"), QStringLiteral("邀请有礼"),
                                      QStringLiteral("邀好友，赚返现"), backView_);
  inviteButton_->addTarget([this] { clickInvite(); });

  footer_ = styledLabel(QStringLiteral("Velko · 寄快递，查快递，就这么简单"), platform::style::fixedTextFont(12), QColor(180, 184, 190), backView_,
                        Qt::AlignCenter);
  showMemberGreeting();
  viewDidLayoutSubviews();
}

// Signed out, the panel offers sign-in; signed in, it greets the member.
void MainPageViewController::showMemberGreeting() {
  if (!greetingLabel_) return;
  const Json* record = NetWork::getNetWork().userInfoDic();
  loginButton_->setVisible(record == nullptr);
  greetingLabel_->setVisible(record != nullptr);
  if (record) {
    const std::string name = json::stringValue(*record, "memberName");
    greetingLabel_->setText(name.empty() ? QStringLiteral("欢迎回来") : QStringLiteral("你好，%1").arg(QString::fromStdString(name)));
  }
}

void MainPageViewController::viewDidLayoutSubviews() {
  if (!backView_) return;
  const QRect screen = platform::mainScreenBounds();
  const int w = screen.width();
  backView_->setGeometry(0, 0, w, screen.height() == kSmallScreenHeight ? 504 : screen.height() - kBarsHeight);
  scrollview_->setGeometry(view()->rect());
  scrollview_->setContentSize(backView_->size());
  layoutControls();
}

void MainPageViewController::layoutControls() {
  const int w = backView_->width();
  const int inner = w - 2 * kMargin;
  int y = 0;
  cycScrollView_->setGeometry(0, y, w, kBannerHeight);
  y += kBannerHeight + layout1_;

  serarchBackView_->setGeometry(kMargin, y, inner, kSearchHeight);
  searchButton_->setGeometry(inner - 6 - 64, 6, 64, kSearchHeight - 12);
  orderNumberTF_->setGeometry(42, 0, inner - 42 - 64 - 12, kSearchHeight);
  y += kSearchHeight + layout2_;

  const int half = (inner - 10) / 2;
  orderButton_->setGeometry(kMargin, y, half, kCardHeight);
  searchOrderButton_->setGeometry(w - kMargin - half, y, half, kCardHeight);
  y += kCardHeight + layout3_;

  parcelsPanel_->setGeometry(kMargin, y, inner, kPanelHeight);
  parcelsTitle_->setGeometry(16, 10, 120, 28);
  greetingLabel_->setGeometry(inner - 16 - 200, 10, 200, 28);
  loginButton_->setGeometry(inner - 16 - 92, 11, 92, 26);
  const int tileWidth = inner / 3;
  unreceiveButton_->setGeometry(0, 46, tileWidth, 76);
  sendingButton_->setGeometry(tileWidth, 46, tileWidth, 76);
  sighButton_->setGeometry(2 * tileWidth, 46, inner - 2 * tileWidth, 76);
  y += kPanelHeight + kMargin;

  kefuButton_->setGeometry(kMargin, y, half, kServiceHeight);
  inviteButton_->setGeometry(w - kMargin - half, y, half, kServiceHeight);
  y += kServiceHeight + 16;

  footer_->setGeometry(0, y, w, 20);
}
