// Share-to-earn's views, on a content panel that scrolls: the banner with the
// invitation count and reward, the cash-back rule, the invitation-code card,
// the share button (outlined in green) and the link to the help page.
#include "community/CommunityArtwork.h"
#include "community/NewShareViewController.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"
#include "platform/TextField.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>

namespace {

using platform::style::font;
const QColor kShareGreen(93, 208, 125);
constexpr int kMargin = 15;
constexpr int kBannerHeight = 170;

// Fills the rect with a diagonal blue-to-green gradient and adds two translucent white circles.
// One is centred 40 px in from the right edge with radius 70, the other near the bottom left with
// radius 50; the parts outside the rect are clipped.
void paintBanner(QPainter& p, const QRect& r) {
  QLinearGradient g(r.topLeft(), r.bottomRight());
  g.setColorAt(0, QColor(48, 150, 236));
  g.setColorAt(1, QColor(80, 200, 150));
  p.fillRect(r, g);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 28));
  p.drawEllipse(QPointF(r.width() - 40, 30), 70, 70);
  p.drawEllipse(QPointF(30, r.height() - 10), 50, 50);
}

}  // namespace

// Creates the widget tree once, and layoutViews positions it. layoutViews finds ruleCard,
// ruleTitle, codeCard and codeHint by their object names, so renaming any of them breaks the
// layout.
void NewShareViewController::buildViews() {
  loadCommunityArtwork();
  fillScreenGrey(view());
  scrollView_ = new platform::ScrollView(view());
  scrollView_->setAlwaysBounceVertical(true);
  // Created without a parent; addSubview places it in the scroll view, and it holds everything
  // that scrolls.
  centerView_ = new QWidget();
  scrollView_->addSubview(centerView_);

  banner_ = new PaintedView(paintBanner, centerView_);
  topLabel_ = new platform::Label(banner_);
  // Rich text lets the sized spans from loadDataWithDic render. The "--" placeholder stays until
  // the summary arrives.
  topLabel_->setTextFormat(Qt::RichText);
  topLabel_->setAlignment(Qt::AlignCenter);
  topLabel_->setFont(font(12));
  topLabel_->setStyleSheet(QStringLiteral("color: white;"));
  topLabel_->setText(QStringLiteral("已成功邀请 -- 人加入Velko"));

  auto* ruleCard = cardView(centerView_, 10);
  ruleCard->setObjectName(QStringLiteral("ruleCard"));
  QLabel* ruleTitle = styledLabel(QStringLiteral("返现规则"), font(15, QFont::DemiBold), platform::style::textPrimary(), ruleCard);
  ruleTitle->setObjectName(QStringLiteral("ruleTitle"));
  infoLabel_ = styledLabel(QString(), font(13), platform::style::textSecondary(), ruleCard, Qt::AlignLeft | Qt::AlignTop);
  infoLabel_->setWordWrap(true);

  auto* codeCard = cardView(centerView_, 10);
  codeCard->setObjectName(QStringLiteral("codeCard"));
  shareNoLabel_ = styledLabel(QStringLiteral("我的邀请码"), font(15, QFont::DemiBold), platform::style::textPrimary(), codeCard);
  QLabel* codeHint = styledLabel(QStringLiteral("6位字母或数字，好友注册时填写"), font(12), platform::style::textSecondary(), codeCard);
  codeHint->setObjectName(QStringLiteral("codeHint"));
  shareNoTF_ = platform::makeTextField(
      platform::TextFieldLook()
          .placeholder(QStringLiteral("邀请码"))
          .font(font(20, QFont::DemiBold))
          .textColour(QColor(0x22, 0x22, 0x22))
          .box(QStringLiteral(
              "background: #F6F8FA; border: 1px solid #D9D9D9; border-radius: 6px; letter-spacing: 3px;"))
          .framed()
          .alignment(Qt::AlignCenter),
      codeCard);
  // The controller's eventFilter turns this field's focus changes into the beginning and end of
  // editing.
  shareNoTF_->installEventFilter(this);
  // Each change the member makes (the beginning and end of editing count too):
  // the code set on loading is shown as the service holds it until then.
  connect(shareNoTF_, &QLineEdit::textEdited, this, [this] { textFieldValueChange(); });

  shareBtn_ = new platform::Button(centerView_);
  shareBtn_->setTitle(QStringLiteral("立即分享"));
  shareBtn_->setTitleFont(font(17, QFont::DemiBold));
  shareBtn_->setTitleColor(kShareGreen);
  shareBtn_->setBackgroundColor(Qt::white);
  shareBtn_->setCornerRadius(4);
  shareBtn_->setBorder(1, kShareGreen);
  // A click dismisses the keyboard and opens the share panel, or asks for the summary again if it
  // is missing.
  shareBtn_->addTarget([this] { gotoShareClick(); });

  helpBtn_ = new platform::Button(centerView_);
  helpBtn_->setTitle(QStringLiteral("分享赚钱说明 ›"));
  helpBtn_->setTitleFont(font(13));
  helpBtn_->setTitleColor(platform::style::brandBlue());
  helpBtn_->addTarget([this] { gotoXiangqingClick(); });
}

// A fixed vertical layout on a 504 px content panel. The banner spans 0 to 170 and the rule card
// 150 to 246, overlapping the banner. The code card spans 260 to 372, the share button 390 to 434
// and the help link 446 to 476.
void NewShareViewController::layoutViews() {
  const int w = view()->width();
  // On a 375 px wide view, inner is 345.
  const int inner = w - 2 * kMargin;
  scrollView_->setGeometry(view()->rect());
  // The content is exactly as wide as the view, so it only scrolls vertically.
  scrollView_->setContentSize(QSizeF(w, kContentHeight));
  centerView_->setGeometry(0, 0, w, kContentHeight);
  banner_->setGeometry(0, 0, w, kBannerHeight);
  topLabel_->setGeometry(10, 20, w - 20, kBannerHeight - 40);

  auto* ruleCard = centerView_->findChild<QWidget*>(QStringLiteral("ruleCard"));
  ruleCard->setGeometry(kMargin, kBannerHeight - 20, inner, 96);
  ruleCard->findChild<QLabel*>(QStringLiteral("ruleTitle"))->setGeometry(16, 12, inner - 32, 22);
  infoLabel_->setGeometry(16, 40, inner - 32, 44);

  auto* codeCard = centerView_->findChild<QWidget*>(QStringLiteral("codeCard"));
  codeCard->setGeometry(kMargin, kBannerHeight + 90, inner, 112);
  shareNoLabel_->setGeometry(16, 12, inner - 32, 22);
  codeCard->findChild<QLabel*>(QStringLiteral("codeHint"))->setGeometry(16, 34, inner - 32, 18);
  shareNoTF_->setGeometry(16, 60, inner - 32, 40);

  // Inset 10 px more than the cards on each side: on a 375 px view it starts at x 25 and is 325
  // wide.
  shareBtn_->setGeometry(kMargin + 10, kBannerHeight + 220, inner - 20, 44);
  // Centred and 160 wide: at 375 px it starts at x 107.
  helpBtn_->setGeometry((w - 160) / 2, kBannerHeight + 276, 160, 30);
}
