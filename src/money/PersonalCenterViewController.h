#pragma once
// The signed-in member's wallet, "我的钱包": the balance with the income and
// expense totals the service computes (1039), a toggle that masks the
// balance, and the entries to the bills, the bank cards (1045: a member
// without one goes to the binding form), the withdrawal to WeChat (1057
// decides: bind WeChat first, too small a balance, no withdrawals left, or
// the withdrawal screen), the two binding forms and the payment codes.
//
// A masked balance stays masked until the member unmasks it or the summary
// reloads, which shows it again; the balance handed on is always the real one.
#include "money/WalletCenter.h"
#include "platform/Json.h"
#include "shell/BaseViewController.h"

#include <QString>

class QLabel;

namespace platform {
class Button;
}

class PersonalCenterViewController : public BaseViewController, public WalletCenter {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "我的钱包";

  PersonalCenterViewController();

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Reloads the summary (1039); also sent by the withdrawal screen after a withdrawal.
  void startRequest() override;

  // Actions.
  void hidMoneyClick();
  void shourumingxi();       // bills
  void tixainjilu();         // bank cards
  void tixianclick();        // withdrawal
  void bangdingyinhangka();  // bind a bank card
  void bangdingzhifubao();   // bind Alipay
  void myPayCode();          // payment codes, view only

  // The balance the withdrawal reads and hands on: never "*" characters.
  QString balanceText() const;
  bool masked() const { return masked_; }
  // The wallet summary (element 0 of the last 1039 reply that had one); null until then.
  const Json& dataDic() const { return dataDic_; }

  QLabel* label1() const { return label1_; }
  QLabel* label2() const { return label2_; }
  QLabel* label3() const { return label3_; }
  platform::Button* maskButton() const { return maskButton_; }
  // The entry buttons, in the order of the actions above (bills first).
  const std::vector<platform::Button*>& entries() const { return entries_; }

 private:
  void buildViews();
  void layoutViews();
  void showBalance();
  void decideWithdrawal(const Json& reply);

  Json dataDic_;
  bool masked_ = false;

  QWidget* summaryCard_ = nullptr;
  QLabel* caption_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  platform::Button* maskButton_ = nullptr;
  QWidget* entryCard_ = nullptr;
  std::vector<platform::Button*> entries_;
};
