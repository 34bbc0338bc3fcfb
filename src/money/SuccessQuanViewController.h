#pragma once
// The coupon card of an order (its amount, check code and code number) on a
// dimmed backdrop over the order detail. The order detail fills the labels
// and the background and slides the card in through its four placement
// values; the card's done button slides it out to the top right and hides it.
//
// Placement: viewX is the card's horizontal offset from the middle of the
// view, viewY its top, viewWidth and viewHeigh its size. The values stay as
// they were last set; layoutCard() places the card (and its contents) by
// them, animated when called inside an animation block.
#include "shell/BaseViewController.h"

class QLabel;

namespace platform {
class Button;
class ImageView;
}  // namespace platform

class SuccessQuanViewController : public BaseViewController {
  Q_OBJECT
 public:
  // The card's size and top in place, as the order detail slides it in.
  static constexpr int kCardWidth = 280;
  static constexpr int kCardHeight = 296;
  static constexpr int kCardTop = 107;
  // The card's background when the order's isUse says nothing else.
  static constexpr const char* kDefaultBackground = "yhq_bg";

  SuccessQuanViewController();

  QLabel* labMoney() const { return labMoney_; }
  QLabel* labZhifuma() const { return labZhifuma_; }
  QLabel* labQuanhao() const { return labQuanhao_; }
  platform::ImageView* imageBackground() const { return imageBackground_; }
  // The name of the background picture last set ("" before any).
  QString backgroundName() const { return backgroundName_; }
  void setBackgroundNamed(const QString& name);

  int viewX() const { return viewX_; }
  int viewY() const { return viewY_; }
  int viewWidth() const { return viewWidth_; }
  int viewHeigh() const { return viewHeigh_; }
  void setViewX(int v) { viewX_ = v; }
  void setViewY(int v) { viewY_ = v; }
  void setViewWidth(int v) { viewWidth_ = v; }
  void setViewHeigh(int v) { viewHeigh_ = v; }
  // Places the card by the four values.
  void layoutCard();

  void loadView() override;
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // The done button: slides the card out (0.3 s) and hides the view.
  void clickDone();
  platform::Button* doneButton() const { return doneButton_; }
  QWidget* card() const { return card_; }

 private:
  void buildCard();

  int viewX_ = 0;
  int viewY_ = kCardTop;
  int viewWidth_ = kCardWidth;
  int viewHeigh_ = kCardHeight;
  QString backgroundName_;
  QWidget* card_ = nullptr;
  platform::ImageView* imageBackground_ = nullptr;
  QLabel* labMoney_ = nullptr;
  QLabel* labZhifuma_ = nullptr;
  QLabel* labQuanhao_ = nullptr;
  platform::Button* doneButton_ = nullptr;
  // The card's contents with their places on a card of full size.
  std::vector<std::pair<QWidget*, QRect>> contents_;
};
