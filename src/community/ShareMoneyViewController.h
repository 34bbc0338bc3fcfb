#pragma once
// The share teaser, what a member who does not pay sees in place of
// share-to-earn: three texts the service supplies (1063) and a button that
// leads to the membership status, where the membership is bought. The texts
// sit at fixed places chosen by the size of the phone's screen.
#include "shell/BaseViewController.h"

#include <QRect>
#include <QSize>

#include <array>
#include <optional>

class QLabel;

namespace platform {
class Button;
}

class ShareCodeViewController;

class ShareMoneyViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "分享赚钱";
  using Frames = std::array<QRect, 3>;

  ShareMoneyViewController();
  ~ShareMoneyViewController() override;

  // The three texts' frames for a screen whose bounds are boundsHeight points
  // high and whose current mode is modePixels; nullopt: the layout's own.
  static std::optional<Frames> framesFor(int boundsHeight, QSize modePixels);

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // The call to action.
  void makeMoneyClick();

  QLabel* label1() const { return labels_[0]; }
  QLabel* label2() const { return labels_[1]; }
  QLabel* label3() const { return labels_[2]; }
  platform::Button* makeMoneyBtn() const { return makeMoneyBtn_; }
  // Declared for the code card; nothing sets it.
  ShareCodeViewController* sharecode() const { return sharecode_; }

 private:
  void buildViews();
  void layoutViews();

  std::array<QLabel*, 3> labels_{};
  QWidget* background_ = nullptr;
  platform::Button* makeMoneyBtn_ = nullptr;
  ShareCodeViewController* sharecode_ = nullptr;
};
