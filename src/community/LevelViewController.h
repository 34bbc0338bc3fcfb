#pragma once
// A partner's referral chain, presented over the whole application: up to
// four levels, A to D, each with the registration date, avatar, name and a
// member or non-member icon of the person on it. Levels A and B always show
// (empty without a person); C and D only with one. Filled once from the
// array handed over; the screen asks the service nothing and only closes.
#include "platform/Json.h"
#include "shell/BaseViewController.h"

#include <array>

class QLabel;

namespace platform {
class Button;
class ImageView;
class StatusStrip;
}  // namespace platform

class LevelViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr int kLevels = 4;
  static constexpr const char* kPlaceholder = "icon_sy_grzx_mrtx";
  static constexpr const char* kMemberIcon = "yesvipicon.png";
  static constexpr const char* kNotMemberIcon = "novipicon.png";
  static constexpr const char* kThirdMark = "icon_grzx_wdqb_cj_three_wx";
  static constexpr const char* kFourthMark = "icon_grzx_wdqb_cj_four_wx";

  LevelViewController();
  ~LevelViewController() override;

  // The level records (1043's reply); set before the screen loads.
  const Json& dataArray() const { return dataArray_; }
  void setDataArray(const Json& records) { dataArray_ = records; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void closeBtnClick();

  // Level 0 (A) to 3 (D).
  QLabel* timeLabel(int level) const { return timeLabels_.at(level); }
  platform::ImageView* faceView(int level) const { return faceViews_.at(level); }
  QLabel* nickName(int level) const { return nickNames_.at(level); }
  platform::ImageView* vipIV(int level) const { return vipIVs_.at(level); }
  platform::ImageView* ccIV() const { return levelMarks_[2]; }
  platform::ImageView* ddIV() const { return levelMarks_[3]; }
  platform::Button* closeButton() const { return closeButton_; }
  platform::StatusStrip* statusStrip() const { return statusStrip_; }
  // The picture name each icon of the screen last got (for its tests).
  QString vipIconName(int level) const { return vipIconNames_.at(level); }
  QString markName(int level) const { return markNames_.at(level); }

 private:
  void buildViews();
  void layoutViews();
  void fill(int level, const Json* record);
  void setVipIcon(int level, bool member);

  Json dataArray_ = Json::array();
  QWidget* header_ = nullptr;
  platform::StatusStrip* statusStrip_ = nullptr;
  QWidget* card_ = nullptr;
  platform::Button* closeButton_ = nullptr;
  std::array<platform::ImageView*, kLevels> levelMarks_{};
  std::array<QLabel*, kLevels> timeLabels_{};
  std::array<platform::ImageView*, kLevels> faceViews_{};
  std::array<QLabel*, kLevels> nickNames_{};
  std::array<platform::ImageView*, kLevels> vipIVs_{};
  std::array<QString, kLevels> vipIconNames_;
  std::array<QString, kLevels> markNames_;
};
