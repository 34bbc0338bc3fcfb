#pragma once
// The reward pop-up the bill messages lay over themselves for a bill message
// still unread: a card naming the reward (expensesName) and its amount, over
// a dimming of the screen. Close removes it; share hides the card and lays
// the share panel with that bill's reward link on the same dimming, and
// closing the panel removes the whole pop-up. The pop-up sends nothing.
#include "platform/Json.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

namespace platform {
class Button;
}

class RewardInfoView : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kDimmingTag = 10010;

  explicit RewardInfoView(QWidget* parent = nullptr);

  void setDicData(const Json& row) { dicData_ = row; }
  // Stores the row as dicData and fills the card.
  void loadDataWithDic(const Json& row);
  void setStrTag(const QString& tag) { strTag_ = tag; }

  void closeSelfBtnClick();
  void gotoShareViewClick();

  const Json& dicData() const { return dicData_; }
  QString strTag() const { return strTag_; }
  QWidget* bigView() const { return bigView_; }
  QWidget* dimming() const { return dimming_; }
  QLabel* label1() const { return label1_; }
  QLabel* label2() const { return label2_; }
  QLabel* label3() const { return label3_; }
  platform::Button* closeButton() const { return close_; }
  platform::Button* shareButton() const { return share_; }
  // The share panel laid in the pop-up, null before share.
  QWidget* sharePanel() const { return panel_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void build();  // RewardInfoViewLayout.cpp

  Json dicData_ = Json::object();
  QString strTag_;
  QWidget* dimming_ = nullptr;
  QWidget* bigView_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  platform::Button* close_ = nullptr;
  platform::Button* share_ = nullptr;
  QPointer<QWidget> panel_;
};
