/*
 * Shows one bill: a white top card with an amount caption and the amount, and under it
 * caption/value rows. viewDidLoad fills the card and title from the record given to setBaseDic,
 * choosing captions and reply keys with layoutFor. It then asks the service for the detail (1042),
 * and buildRows makes one row per caption from the reply. The reply is kept in leveDic_, so an
 * avatar tap can send its partnerId in the 1043 request.
 */
#include "money/BillDetailViewController.h"

#include <QLabel>
#include <QPointer>

#include "money/BillCellView.h"
#include "money/BillRecords.h"
#include "community/CommunityLinks.h"
#include "money/MoneyLinks.h"
#include "money/MoneyLook.h"
#include "platform/AppStyle.h"
#include "platform/Log.h"
#include "platform/NavigationItem.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

namespace {

QString caption(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// Types 1 and 2 share a layout, and so do 6 and 7; only type 3 changes the title. Type 4, for
// example, yields five rows, from the courier name to the order number.
std::optional<BillDetailViewController::Layout> BillDetailViewController::layoutFor(long long tradeType) {
  const QString detailTitle = caption("账单详情");
  switch (tradeType) {
    case 1:
    case 2:
      return Layout{caption("订单总金额"),
                    detailTitle,
                    {caption("订单信息"), caption("支付类型"), caption("交易时间"), caption("订单号")},
                    {"expensesName", "paymentType", "tradeDate", "orderId"}};
    case 3:
      return Layout{caption("提现金额"),
                    caption("提现记录"),
                    {caption("微信账户"), caption("交易时间"), caption("订单号"), caption("状态")},
                    {"blankCard", "tradeDate", "orderId", "state"}};
    case 4:
      return Layout{
          caption("订单返现金额"),
          detailTitle,
          {caption("快递公司"), caption("交易时间"), caption("到账时间"), caption("运单号"), caption("订单号")},
          {"providerName", "tradeDate", "arrivalDate", "expressNum", "orderId"}};
    case 5:
      return Layout{caption("分享返现"),
                    detailTitle,
                    {caption("注册用户"), caption("交易时间"), caption("到账时间"), caption("订单号")},
                    {"partnerName", "tradeDate", "arrivalDate", "orderId"}};
    case 6:
    case 7:
      return Layout{caption("退款"),
                    detailTitle,
                    {caption("订单信息"), caption("支付类型"), caption("到账时间"), caption("订单号")},
                    {"expensesName", "paymentType", "arrivalDate", "orderId"}};
    default:
      return std::nullopt;
  }
}

BillDetailViewController::BillDetailViewController() = default;

void BillDetailViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  fillScreenGrey(view());
  topCard_ = new QWidget(view());
  topCard_->setAutoFillBackground(true);
  QPalette pal = topCard_->palette();
  pal.setColor(QPalette::Window, Qt::white);
  topCard_->setPalette(pal);
  topleftLabel_ = styledLabel(QString(), platform::style::font(15), QColor(102, 102, 102), topCard_);
  toprightLabel_ = styledLabel(QString(), platform::style::font(24, QFont::DemiBold), moneylook::moneyOrange(),
                               topCard_, Qt::AlignRight | Qt::AlignVCenter);

  // The amount handed in shows until the reply's amount replaces it in buildRows.
  toprightLabel_->setText(QString::fromStdString(json::stringValue(baseDic_, "amount")));
  topTitleString_ = caption("账单详情");
  // A missing tradeType reads as -1 and gets no layout. The title then stays "账单详情", the amount
  // caption stays empty and no caption lists are set, so the reply builds no rows.
  if (const std::optional<Layout> layout = layoutFor(json::intValue(baseDic_, "tradeType", -1))) {
    leftArray_ = layout->captions;
    rightArray_ = layout->keys;
    topleftLabel_->setText(layout->amountCaption);
    topTitleString_ = layout->title;
  }
  navigationItem().setTitleView(new NavHeadView(topTitleString_));
  // Called directly so the top card gets its frame now; rows_ is still empty, so only the card is
  // placed.
  viewDidLayoutSubviews();

  Json request;
  request["businessType"] = "1042";
  request["memberId"] = NetWork::getNetWork().memberId();
  // The record may hold them as numbers; every request value is text.
  if (auto orderId = json::readString(baseDic_, "orderId")) request["orderId"] = *orderId;
  if (auto tradeType = json::readString(baseDic_, "tradeType")) request["tradeType"] = *tradeType;
  // Only a redacted copy of the request is logged.
  qCInfo(lcApp).noquote() << QString::fromStdString(json::dump(platform::redacted(request)));
  showHudInView(view(), QString());
  // Both callbacks check this guarded pointer, so a reply that arrives after the screen is
  // destroyed is dropped.
  QPointer<BillDetailViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self](const Json& payload) {
        if (!self) return;
        self->hideHud();
        // A reply that is not a dictionary only hides the progress display.
        if (payload.is_object()) self->buildRows(payload);
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

void BillDetailViewController::viewDidLayoutSubviews() {
  if (!topCard_) return;
  const int w = view()->width();
  topCard_->setGeometry(0, 0, w, 64);
  topleftLabel_->setGeometry(16, 0, 140, 64);
  toprightLabel_->setGeometry(150, 0, w - 166, 64);
  // Rows stack from y 73 in steps of 42, so the third row (i 2) sits at 157.
  for (std::size_t i = 0; i < rows_.size(); ++i)
    rows_[i]->setGeometry(0, kFirstRowY + kRowHeight * static_cast<int>(i), w, kRowHeight);
}

void BillDetailViewController::buildRows(const Json& payload) {
  toprightLabel_->setText(QString::fromStdString(json::stringValue(payload, "amount")));
  // Kept for faceCallBack. Avatars exist only on rows built from this reply, so the partnerId is
  // there by the time one can be tapped.
  leveDic_ = payload;
  int i = 0;
  // Captions and keys pair by position. Only the partnerName row (trade type 5) carries an avatar.
  for (const BillDetailRow& line : billDetailRows(leftArray_, rightArray_, payload)) {
    auto* row = new BillCellView(view());
    // Gives the row a way back to this screen for its avatar tap.
    row->setBill(this);
    row->setGeometry(0, kFirstRowY + kRowHeight * i++, view()->width(), kRowHeight);
    if (line.hasFace)
      row->loadDataWithStr(line.caption, line.value, line.faceUrl);
    else
      row->loadDataWithStr(line.caption, line.value);
    row->show();
    rows_.push_back(row);
  }
}

void BillDetailViewController::faceCallBack() {
  Json request;
  request["businessType"] = "1043";
  request["memberId"] = NetWork::getNetWork().memberId();
  // partnerId comes from the stored detail reply, not from the record handed in.
  request["partnerId"] = json::stringValue(leveDic_, "partnerId");
  NetWork::getNetWork().startRequestWithParam(
      request,
      [](const Json& payload) { links::presentReferralLevels(payload); },
      [](const Json&) {});  // the service client has told the member
}
