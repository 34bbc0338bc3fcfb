// The sign-in screen's controls and their arrangement.
#include "account/LoginViewController.h"
#include "account/AccountForms.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "shell/ScreenLook.h"
#include "shell/PaintedView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

using account::formField;
using platform::style::font;

// Side margin for the form card, the login button and the bottom block.
constexpr int kLoginMargin = 16;
// Height of each of the form's two rows; the card is 2 * 52 + 4 = 108 tall.
constexpr int kLoginRowHeight = 52;

// Grey 14-point title; the alignment lets the register button sit left and the forgot-password
// button sit right within equal 120-wide frames.
platform::Button* textButton(const QString& title, Qt::Alignment alignment, QWidget* parent) {
  auto* b = new platform::Button(parent);
  b->setTitle(title);
  b->setTitleColor(platform::style::textSecondary());
  b->setTitleFont(font(14));
  b->setContentAlignment(alignment);
  return b;
}

// A form card with a hairline between its two rows.
void paintLoginForm(QPainter& p, const QRect& r) {
  paintCard(p, r, 12);
  p.setPen(QPen(platform::style::separator(), 0.5));
  // The hairline starts at x 48, past the 20-wide icons at x 18, and ends 2 short of the card's
  // right edge, on the boundary between the rows.
  p.drawLine(QPointF(48, kLoginRowHeight + 0.5), QPointF(r.width() - 2, kLoginRowHeight + 0.5));
}

// "其他方式登录" between two hairlines.
void paintOtherWays(QPainter& p, const QRect& r) {
  const QString text = QStringLiteral("其他方式登录");
  p.setFont(font(12));
  // The gap is the text width plus 12 on each side. With a 300-wide view and 72-wide text, tw is
  // 96, so the lines run 0 to 102 and 198 to 300.
  const int tw = p.fontMetrics().horizontalAdvance(text) + 24;
  const double y = r.height() / 2.0;
  p.setPen(QPen(QColor(214, 217, 222), 0.5));
  p.drawLine(QPointF(0, y), QPointF((r.width() - tw) / 2.0, y));
  p.drawLine(QPointF((r.width() + tw) / 2.0, y), QPointF(r.width(), y));
  p.setPen(QColor(160, 164, 170));
  p.drawText(r, Qt::AlignCenter, text);
}

}  // namespace

void LoginViewController::buildControls() {
  fillScreenGrey(view());

  logo_ = new platform::ImageView(QStringLiteral("login_logo"), view());
  slogan_ = styledLabel(QStringLiteral("寄快递，查快递，就用 Velko"), font(14), platform::style::textSecondary(), view(),
                        Qt::AlignCenter);

  form_ = new PaintedView(paintLoginForm, view());
  (new platform::ImageView(QStringLiteral("icon_dl_zh"), form_))->setGeometry(18, (kLoginRowHeight - 20) / 2, 20, 20);
  (new platform::ImageView(QStringLiteral("icon_dl_mm"), form_))
      ->setGeometry(18, kLoginRowHeight + (kLoginRowHeight - 20) / 2, 20, 20);
  userNameTF_ = formField(QStringLiteral("请输入手机号"), form_);
  userNameTF_->setInputMethodHints(Qt::ImhDigitsOnly);
  passWordTF_ = formField(QStringLiteral("请输入密码"), form_);
  // The password starts hidden, matching the toggle's default state.
  passWordTF_->setEchoMode(QLineEdit::Password);
  showPasswordButton_ = account::passwordToggle(form_, [this] { showPassWordClick(); });

  loginButton_ = filledButton(QStringLiteral("登录"), view(), 17, 23);
  loginButton_->addTarget([this] { loginClick(); });

  registerButton_ = textButton(QStringLiteral("注册新账号"), Qt::AlignLeft | Qt::AlignVCenter, view());
  registerButton_->setTitleColor(platform::style::brandBlue());
  registerButton_->addTarget([this] { registerClick(); });
  forgetPasswordButton_ = textButton(QStringLiteral("忘记密码？"), Qt::AlignRight | Qt::AlignVCenter, view());
  forgetPasswordButton_->addTarget([this] { forgetPassWordClick(); });

  otherWays_ = new PaintedView(paintOtherWays, view());
  weixinButton_ = new platform::Button(view());
  weixinButton_->setImage(QStringLiteral("icon_dl_wx"));
  weixinButton_->addTarget([this] { weixinLoginClick(); });
  qqButton_ = new platform::Button(view());
  qqButton_->setImage(QStringLiteral("icon_dl_qq"));
  qqButton_->addTarget([this] { qqloginClick(); });
  weixinLabel_ = styledLabel(QStringLiteral("微信"), font(12), platform::style::textSecondary(), view(), Qt::AlignCenter);
  qqLabel_ = styledLabel(QStringLiteral("QQ"), font(12), platform::style::textSecondary(), view(), Qt::AlignCenter);
  // Laying out at once gives the controls geometry before the first layout pass.
  layoutControls();
}

void LoginViewController::viewDidLayoutSubviews() {
  // form_ is null until buildControls has run, and layoutControls uses every control.
  if (form_) layoutControls();
}

void LoginViewController::layoutControls() {
  const int w = view()->width();
  const int inner = w - 2 * kLoginMargin;
  logo_->setGeometry((w - 76) / 2, 36, 76, 76);
  slogan_->setGeometry(0, 122, w, 22);

  form_->setGeometry(kLoginMargin, 166, inner, 2 * kLoginRowHeight + 4);
  // Both fields start at x 50, right of the icons. The password field is 52 narrower than inner -
  // 50, which leaves room for the toggle.
  userNameTF_->setGeometry(50, 0, inner - 50 - 16, kLoginRowHeight);
  passWordTF_->setGeometry(50, kLoginRowHeight, inner - 50 - 52, kLoginRowHeight);
  // The 36-high toggle sits (52 - 36) / 2 = 8 below the top of the second row.
  showPasswordButton_->setGeometry(inner - 48, kLoginRowHeight + 8, 36, 36);

  loginButton_->setGeometry(kLoginMargin, 298, inner, 46);
  registerButton_->setGeometry(kLoginMargin + 8, 356, 120, 30);
  // Mirrors the register button: with w 375 it starts at 375 - 16 - 8 - 120 = 231.
  forgetPasswordButton_->setGeometry(w - kLoginMargin - 8 - 120, 356, 120, 30);

  const int bottom = view()->height();
  // The other-ways block is anchored to the bottom of the view, not to the form, so it tracks the
  // screen's height.
  otherWays_->setGeometry(kLoginMargin + 24, bottom - 150, inner - 48, 20);
  const int gap = 64;
  // With w 375, the 48-wide buttons start at 99 and 227, putting their centres 64 either side of
  // 187.
  weixinButton_->setGeometry(w / 2 - gap - 24, bottom - 114, 48, 48);
  qqButton_->setGeometry(w / 2 + gap - 24, bottom - 114, 48, 48);
  // The 80-wide labels start 40 left of each button's centre, so they sit centred under it.
  weixinLabel_->setGeometry(w / 2 - gap - 40, bottom - 62, 80, 18);
  qqLabel_->setGeometry(w / 2 + gap - 40, bottom - 62, 80, 18);
}
