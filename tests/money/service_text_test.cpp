// Text from the service or typed by the member is shown as the characters it
// is: markup in it ("<b>99</b>元", "<img src=…>") is never drawn as markup,
// whichever screen or pop-up shows it.
#include "MoneyTestSupport.h"
#include "community/OrderMessageListViewController.h"
#include "community/PaymentOfMessageViewController.h"
#include "community/RewardInfoView.h"
#include "community/SysMessageListViewController.h"
#include "money/BillDetailViewController.h"
#include "money/MoneyLinks.h"
#include "money/PaymentsTableViewCell.h"
#include "money/WalletPayDetail.h"
#include "outside/MessageCell.h"
#include "platform/AlertView.h"
#include "platform/Label.h"

#include <QLabel>
#include <QTextDocument>

using namespace moneytest;

namespace {

// Qt::mightBeRichText reports true for text that starts with a known tag such as <b>, so a label
// left on Qt::AutoText would draw this text styled, and drawnAsWritten then rejects it.
const QString kMarkup = QStringLiteral("<b>99</b><img src=\"x.png\">");

// True when the label draws its text as written, never as markup.
bool drawnAsWritten(const QLabel* label) {
  // PlainText passes outright, while AutoText passes only when Qt's guess finds no markup. For
  // example, "12.00元" on AutoText passes but kMarkup on AutoText fails, and RichText or Markdown
  // labels fail whatever they hold.
  return label->textFormat() == Qt::PlainText ||
         (label->textFormat() == Qt::AutoText && !Qt::mightBeRichText(label->text()));
}

// Every label under root that holds the markup draws it as written, and at
// least one holds it.
::testing::AssertionResult showsMarkupAsWritten(QWidget* root) {
  // holding counts labels whose text contains kMarkup anywhere, so kMarkup + "元" counts too. A
  // screen that drops the text entirely fails with "no label shows the text" instead of passing
  // with nothing checked.
  int holding = 0;
  // findChildren searches recursively by default, so labels nested in cells and table views under
  // root are checked as well.
  for (const QLabel* label : root->findChildren<QLabel*>()) {
    if (!label->text().contains(kMarkup)) continue;
    ++holding;
    // The first label drawn as markup ends the check, and the failure names its text and the class
    // of its parent widget.
    if (!drawnAsWritten(label))
      return ::testing::AssertionFailure() << "drawn as markup: \"" << label->text().toStdString() << "\" in "
                                           << label->parentWidget()->metaObject()->className();
  }
  if (holding == 0) return ::testing::AssertionFailure() << "no label shows the text";
  return ::testing::AssertionSuccess();
}

// Builds a one-page list reply with page index and page total both "1", the shape used to answer
// the message lists below.
Json textPage(std::vector<Json> rows) {
  return Json{{"pageIndex", "1"}, {"pageTotal", "1"}, {"list", Json(std::move(rows))}};
}

// The pop-up needs an owner, but this one drops the code it is handed because only how the amount
// is drawn matters here.
struct Owner : WalletPayOwner {
  void smsCallBack(const QString&) override {}
};

class ServiceText : public MoneyScreenTest {};

TEST_F(ServiceText, MarkupFromTheServiceOrTheMemberShowsAsWritten) {
  const std::string markup = kMarkup.toStdString();
  Owner owner;
  // Each case builds one screen or cell with markup in every text field it fills, and returns the
  // widget whose labels are searched.
  const struct {
    const char* where;
    std::function<QWidget*()> show;
  } cases[] = {
      {"the wallet pop-up's amount",
       [&]() -> QWidget* { return WalletPayDetail::showOver(opener->view(), &owner, kMarkup + QStringLiteral("元")); }},
      {"a bill row",
       [&]() -> QWidget* {
         auto* cell = new PaymentsTableViewCell();
         cell->setParent(opener->view());
         cell->loadDataWithDic(Json{{"expensesName", markup}, {"expensesType", "1"}, {"amount", markup},
                                    {"creatDate", markup}, {"state", markup}});
         return cell;
       }},
      {"the bill detail",
       [&]() -> QWidget* {
         // The bill detail is answered with operation "1042" after it opens, with markup in each
         // field it shows.
         auto* detail = open(static_cast<BillDetailViewController*>(links::billDetail(Json{{"tradeType", "5"}, {"orderId", "B1"}})));
         service.answer("1042", Reply::success(Json{{"amount", markup}, {"partnerName", markup}, {"tradeDate", markup},
                                                    {"orderId", markup}}));
         return detail->view();
       }},
      {"a system message row",
       [&]() -> QWidget* {
         // The first runPendingEvents lets the list send its "1020" request, and the second lets
         // the reply reach the rows before they are searched.
         auto* list = open(new SysMessageListViewController());
         runPendingEvents();
         service.answer("1020", Reply::success(textPage({Json{{"title", markup}, {"msgId", "1"}, {"isNew", "0"}}})));
         runPendingEvents();
         return list->view();
       }},
      {"a bill message row",
       [&]() -> QWidget* {
         // This works the same way as the system list, with "1061" and markup in both title and
         // description.
         auto* list = open(new PaymentOfMessageViewController());
         runPendingEvents();
         service.answer("1061", Reply::success(textPage({Json{{"title", markup}, {"discription", markup}, {"id", "7"}}})));
         runPendingEvents();
         return list->view();
       }},
      {"a chat message row",
       [&]() -> QWidget* {
         auto* cell = new outside::MessageCell();
         cell->setParent(opener->view());
         outside::ImMessage message;
         message.direction = outside::ImMessageDirection::Receive;
         message.text = markup;
         cell->setModel(std::make_shared<outside::MessageModel>(message));
         return cell;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    QWidget* shown = c.show();
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(showsMarkupAsWritten(shown));
    // Only widgets without a parent are deleted here. popToRootViewController then clears the
    // stack so each case starts from the root.
    if (!shown->parent()) delete shown;
    nav->popToRootViewController(false);
    runPendingEvents();
  }

  // The service's refusals reach the member in alerts.
  auto* alert = new platform::AlertView(QStringLiteral("提示"), kMarkup, nullptr, QStringLiteral("确定"));
  alert->show();
  runPendingEvents();
  EXPECT_TRUE(showsMarkupAsWritten(&window)) << "an alert's message";
  alert->dismissWithClickedButtonIndex(0, false);
}

// The pop-up's price label starts as RichText for its styled placeholder. After setPrice the same
// label must pass drawnAsWritten, and a platform::Label built from markup must default to
// PlainText.
TEST_F(ServiceText, TheApplicationsOwnMarkupStillShowsStyled) {
  auto* popup = new WalletPayDetail(opener->view());
  EXPECT_EQ(popup->priceNumberLabel()->textFormat(), Qt::RichText) << "the styled ￥0.00 before the amount is known";
  popup->setPrice(QStringLiteral("12.00元"));
  EXPECT_EQ(popup->priceNumberLabel()->text(), QStringLiteral("12.00元"));
  EXPECT_TRUE(drawnAsWritten(popup->priceNumberLabel()));
  EXPECT_EQ(platform::Label(kMarkup).textFormat(), Qt::PlainText);
}

}  // namespace
