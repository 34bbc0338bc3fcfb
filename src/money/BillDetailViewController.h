#pragma once
// One bill: its amount, a caption naming the kind of movement and a column
// of caption/value rows chosen by the bill's trade type, filled from the
// service's detail (1042). For a share cash-back the "注册用户" row carries
// the partner's avatar, whose tap asks for the partner's referral chain
// (1043) and lays the referral levels over the whole application.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/Json.h"
#include "shell/BaseViewController.h"

class BillCellView;
class QLabel;

class BillDetailViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr int kFirstRowY = 73;
  static constexpr int kRowHeight = 42;

  // The rows of a trade type: amount caption, title, row captions, reply keys.
  struct Layout {
    QString amountCaption;
    QString title;
    QStringList captions;
    QStringList keys;
  };
  // The layout of tradeType 1 to 7; nullopt for any other value.
  static std::optional<Layout> layoutFor(long long tradeType);

  BillDetailViewController();

  // Set before the push: tradeType and orderId, amount when known.
  void setBaseDic(const Json& dic) { baseDic_ = dic.is_object() ? dic : Json::object(); }
  const Json& baseDic() const { return baseDic_; }
  QString topTitleString() const { return topTitleString_; }
  const QStringList& leftArray() const { return leftArray_; }
  const QStringList& rightArray() const { return rightArray_; }
  const Json& leveDic() const { return leveDic_; }
  QLabel* topleftLabel() const { return topleftLabel_; }
  QLabel* toprightLabel() const { return toprightLabel_; }
  const std::vector<BillCellView*>& rows() const { return rows_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // A row's avatar was tapped: the partner's referral chain.
  void faceCallBack();

 private:
  void buildRows(const Json& payload);

  Json baseDic_ = Json::object();
  QString topTitleString_;
  QStringList leftArray_;
  QStringList rightArray_;
  Json leveDic_ = Json::object();
  QWidget* topCard_ = nullptr;
  QLabel* topleftLabel_ = nullptr;
  QLabel* toprightLabel_ = nullptr;
  std::vector<BillCellView*> rows_;
};
