// The registration form's controls and their arrangement.
#include "account/AccountForms.h"
#include "account/RegisterViewController.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace {

using account::formField;
using platform::style::font;

// Margin on each side of the form card, the submit button and the agreement row.
constexpr int kFormMargin = 16;
constexpr int kFormRowHeight = 52;

// A card of three rows with hairlines between them.
void paintRegisterForm(QPainter& p, const QRect& r) {
  paintCard(p, r, 12);
  p.setPen(QPen(platform::style::separator(), 0.5));
  // Two hairlines, at 52 and 104, separate the three rows. They start at x 48, past the icon
  // column, so each icon sits on unbroken card.
  for (int row = 1; row < 3; ++row)
    p.drawLine(QPointF(48, row * kFormRowHeight + 0.5), QPointF(r.width() - 2, row * kFormRowHeight + 0.5));
}

// The agreement tick box: a rounded square, ticked while agreed (not selected).
void paintTick(platform::Button* box) {
  // Both pixmaps start as the same transparent 36-square image; each is then painted on its own.
  QPixmap ticked(36, 36);
  ticked.fill(Qt::transparent);
  QPixmap empty = ticked;
  for (QPixmap* pm : {&ticked, &empty}) {
    QPainter p(pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(platform::style::brandBlue(), 2));
    p.setBrush(pm == &ticked ? platform::style::brandBlue() : QColor(Qt::white));
    p.drawRoundedRect(QRectF(4, 4, 28, 28), 5, 5);
    if (pm == &ticked) {
      p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      p.drawPolyline(QPolygonF({QPointF(10, 18), QPointF(16, 24), QPointF(26, 12)}));
    }
  }
  // The filled, ticked image is the normal state and the empty one the selected state. This
  // matches the rule that an unselected box counts as agreed.
  box->setImage(ticked);
  box->setImage(empty, platform::Button::State::Selected);
}

}  // namespace

void RegisterViewController::buildControls() {
  fillScreenGrey(view());
  form_ = new PaintedView(paintRegisterForm, view());
  const char* const icons[] = {"icon_dl_zh", "icon_dl_mm", "icon_dl_mm"};
  // Each 20-square icon is centred in its row; row 1, for example, gets y = 52 + 16 = 68.
  for (int row = 0; row < 3; ++row)
    (new platform::ImageView(QString::fromLatin1(icons[row]), form_))
        ->setGeometry(18, row * kFormRowHeight + (kFormRowHeight - 20) / 2, 20, 20);
  userNameTF_ = formField(QStringLiteral("请输入手机号"), form_);
  userNameTF_->setInputMethodHints(Qt::ImhDigitsOnly);
  yzmTF_ = formField(QStringLiteral("请输入验证码"), form_);
  yzmTF_->setInputMethodHints(Qt::ImhDigitsOnly);
  // The placeholder depends on regtype_, so buildControls must run after the mode is set, as
  // viewDidLoad does.
  passWordTF_ = formField(regtype_ == 3 ? QStringLiteral("请设置新密码(6-18位)") : QStringLiteral("请设置密码(6-18位)"),
                          form_);
  passWordTF_->setEchoMode(QLineEdit::Password);
  yzmBtn_ = new platform::Button(form_);
  yzmBtn_->setTitleFont(font(13));
  yzmBtn_->setTitleColor(Qt::white);
  yzmBtn_->setCornerRadius(15);
  yzmBtn_->addTarget([this] { yzmClick(); });
  showPasswordButton_ = account::passwordToggle(form_, [this] { showPassWordClick(); });

  // The button is titled for registration here; viewDidLoad retitles it for binding and recovery.
  nextBtn_ = filledButton(QStringLiteral("注册"), view(), 17, 23);
  nextBtn_->addTarget([this] { regClick(); });

  downView_ = new QWidget(view());
  agreeBtn_ = new platform::Button(downView_);
  paintTick(agreeBtn_);
  agreeBtn_->addTarget([this] { agreeBtnCLick(); });
  agreelabel1_ = styledLabel(QStringLiteral("我已阅读并同意"), font(13), platform::style::textSecondary(), downView_);
  xieyiBtn_ = new platform::Button(downView_);
  xieyiBtn_->setTitle(QStringLiteral("《Velko用户协议》"));
  xieyiBtn_->setTitleFont(font(13));
  xieyiBtn_->setTitleColor(platform::style::brandBlue());
  xieyiBtn_->setContentAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  xieyiBtn_->addTarget([this] { xieyiBtnClick(); });
  // The controls are placed once now, because viewDidLayoutSubviews does nothing until form_
  // exists.
  layoutControls();
}

void RegisterViewController::viewDidLayoutSubviews() {
  if (form_) layoutControls();
}

void RegisterViewController::layoutControls() {
  const int w = view()->width();
  const int inner = w - 2 * kFormMargin;
  form_->setGeometry(kFormMargin, 24, inner, 3 * kFormRowHeight + 4);
  // With a 375-wide view, inner is 343 and the phone field runs from 50 to 327, 16 short of the
  // card edge.
  userNameTF_->setGeometry(50, 0, inner - 50 - 16, kFormRowHeight);
  // The code field stops at 50 + 169 = 219. That leaves room for the 106-wide code button at 225
  // to 331, set 11 below the row top to centre its height of 30.
  yzmTF_->setGeometry(50, kFormRowHeight, inner - 50 - 124, kFormRowHeight);
  yzmBtn_->setGeometry(inner - 118, kFormRowHeight + 11, 106, 30);
  // The password field leaves 52 at the right for the reveal button, which sits at 295 to 331.
  passWordTF_->setGeometry(50, 2 * kFormRowHeight, inner - 50 - 52, kFormRowHeight);
  showPasswordButton_->setGeometry(inner - 48, 2 * kFormRowHeight + 8, 36, 36);
  nextBtn_->setGeometry(kFormMargin, 24 + 3 * kFormRowHeight + 28, inner, 46);
  // The agreement row sits 86 below the card, at 24 + 156 + 86 = 266. That is 12 below the bottom
  // of the submit button, at 254.
  downView_->setGeometry(kFormMargin, 24 + 3 * kFormRowHeight + 86, inner, 30);
  agreeBtn_->setGeometry(0, 3, 24, 24);
  // The label is measured so the agreement link starts right after its text; the link then takes
  // the rest of the row.
  const int labelWidth = agreelabel1_->fontMetrics().horizontalAdvance(agreelabel1_->text()) + 4;
  agreelabel1_->setGeometry(28, 0, labelWidth, 30);
  xieyiBtn_->setGeometry(28 + labelWidth, 0, inner - 28 - labelWidth, 30);
}
