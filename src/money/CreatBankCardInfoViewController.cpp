/*
 * Collects a bank card's details and binds the card. Five form rows feed textFieldValueChange,
 * which sets both buttons' colours and trims the mobile and identity numbers. The code button goes
 * through a CodeCountdown, which owns that button while a request or countdown runs. The next
 * button sends all five fields unchecked and, on success, opens the add-card page.
 */
#include "money/CreatBankCardInfoViewController.h"

#include <QLineEdit>
#include <QPointer>

#include "money/AddBankCardViewController.h"
#include "money/MoneyForms.h"
#include "platform/AlertPresenter.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenLook.h"
#include "util/GlobalMethod.h"

using moneyforms::kFormRow;

CreatBankCardInfoViewController::CreatBankCardInfoViewController() = default;
CreatBankCardInfoViewController::~CreatBankCardInfoViewController() = default;

void CreatBankCardInfoViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  fillScreenGrey(view());
  addViewClickHidKeyBorad();
  // The card is sized for the five rows built below.
  card_ = moneyforms::formCard(5, view());
  const int w = view()->width();
  const struct {
    const char* caption;
    const char* placeholder;
    int width;
  } rows[] = {
      {"卡号", "请输入银行卡号", w},           {"持卡人", "请输入持卡人姓名", w},
      {"身份证", "请输入持卡人身份证号", w},   {"手机号", "请输入银行预留手机号", w},
      {"验证码", "请输入短信验证码", w - 110},
  };
  // Each field sits one kFormRow below the last. The code row is 110 narrower, leaving room for
  // the 100-wide code button.
  for (int i = 0; i < 5; ++i) {
    fields_[i] = moneyforms::formRow(QString::fromUtf8(rows[i].caption), QString::fromUtf8(rows[i].placeholder), card_,
                                     i * kFormRow, rows[i].width);
    QLineEdit* field = fields_[i];
    // textEdited fires only on the member's own edits, so the setText trimming in
    // textFieldValueChange does not call it again.
    connect(field, &QLineEdit::textEdited, this, [this, field] { textFieldValueChange(field); });
  }
  textFiled1()->setInputMethodHints(Qt::ImhDigitsOnly);
  textFiled4()->setInputMethodHints(Qt::ImhDigitsOnly);
  textFiled5()->setInputMethodHints(Qt::ImhDigitsOnly);
  codeBtn_ = moneyforms::colourButton(QStringLiteral("获取验证码"), card_, [this] { sendCodeBtnClick(); });
  codeBtn_->setTitleFont(platform::style::font(13));
  codeBtn_->setBackgroundColor(moneyforms::notReadyColor());
  countdown_ = std::make_unique<CodeCountdown>(codeBtn_, this, QStringLiteral("点击获取"));
  gotoNextBtn_ = moneyforms::colourButton(QStringLiteral("下一步"), view(), [this] { gotoNextBtnClick(); });
  gotoNextBtn_->setBackgroundColor(moneyforms::notReadyColor());
  // Called once by hand so the views are placed before the first layout pass.
  viewDidLayoutSubviews();
}

void CreatBankCardInfoViewController::viewDidLayoutSubviews() {
  // Before viewDidLoad the views do not exist.
  if (!card_) return;
  const int w = view()->width();
  // The card's height is one less than five rows. The next button is 32 below the card, e.g. at y
  // 16 + 5 × kFormRow + 32.
  card_->setGeometry(0, 16, w, 5 * kFormRow - 1);
  codeBtn_->setGeometry(w - 16 - 100, 4 * kFormRow + 8, 100, 32);
  gotoNextBtn_->setGeometry(24, 16 + 5 * kFormRow + 32, w - 48, 44);
}

void CreatBankCardInfoViewController::textFieldValueChange(QLineEdit* field) {
  bool allFilled = true;
  // Every edit checks all five fields, so the next button turns ready only when none is empty.
  for (QLineEdit* f : fields_) allFilled = allFilled && !f->text().isEmpty();
  gotoNextBtn_->setBackgroundColor(allFilled ? moneyforms::readyColor() : moneyforms::notReadyColor());
  // Text longer than the limit keeps its first characters: 13 digits pasted into the mobile field
  // leave the first 11.
  if (field == textFiled4() && field->text().size() > kMobileLength) field->setText(field->text().left(kMobileLength));
  if (field == textFiled3() && field->text().size() > kIdentityLength)
    field->setText(field->text().left(kIdentityLength));
  // A code request on its way and a running countdown keep their grey.
  if (countdown_->ready())
    codeBtn_->setBackgroundColor(textFiled4()->text().size() == kMobileLength ? moneyforms::readyColor()
                                                                              : moneyforms::notReadyColor());
}

void CreatBankCardInfoViewController::sendCodeBtnClick() {
  if (isMobileNumber(textFiled4()->text().toStdString())) {
    platform::showTipAlert("请输入手机号");
    return;
  }
  // A failure needs nothing more: the service client has told the member.
  countdown_->requestCode(
      Json{{"businessType", "1013"}, {"mobileNo", textFiled4()->text().toStdString()}, {"type", "4"}});
}

void CreatBankCardInfoViewController::gotoNextBtnClick() {
  // Sent as typed: the service checks the card, the name, the identity number and the code.
  Json request;
  request["businessType"] = "1044";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["blankCardNo"] = textFiled1()->text().toStdString();  // the service reads these spellings
  request["name"] = textFiled2()->text().toStdString();
  request["identityCdoe"] = textFiled3()->text().toStdString();
  request["mobileNo"] = textFiled4()->text().toStdString();
  request["checkCode"] = textFiled5()->text().toStdString();
  QPointer<CreatBankCardInfoViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self](const Json&) {
        if (!self) return;
        if (platform::NavigationController* nav = self->navigationController())
          nav->pushViewController(new AddBankCardViewController(), true);
      },
      [](const Json&) {});
}
