#pragma once
// A partner's row: the avatar (round), the name, how many partners the
// partner has brought in, and the membership label and badge, grey for a
// partner who does not pay.
#include "platform/Json.h"
#include "platform/TableViewCell.h"

class QLabel;

namespace platform {
class ImageView;
}

class FriendsTableViewCell : public platform::TableViewCell {
  Q_OBJECT
 public:
  static constexpr int kHeight = 85;
  static constexpr const char* kPlaceholder = "icon_sy_grzx_mrtx.png";
  static constexpr const char* kMemberBadge = "icon_sy_grzx_vlhy_ykt";
  static constexpr const char* kNotMemberBadge = "icon_sy_grzx_vlhy_wkt";

  explicit FriendsTableViewCell(const QString& reuseIdentifier);

  // A partner row (ImgUrl, MemberName, RuddyTotal, IsVL).
  void loadDataWithDic(const Json& row);
  // Whether the row shows the look of a partner who does not pay.
  bool showsNotMember() const { return notMember_; }

  platform::ImageView* faceImageView() const { return faceImageView_; }
  QLabel* nickNameLabel() const { return nickNameLabel_; }
  QLabel* numberLabel() const { return numberLabel_; }
  QLabel* huiyuanLabel() const { return huiyuanLabel_; }
  platform::ImageView* huiyuanIV() const { return huiyuanIV_; }

  void layoutSubviews() override;

 private:
  platform::ImageView* faceImageView_ = nullptr;
  QLabel* nickNameLabel_ = nullptr;
  QLabel* numberLabel_ = nullptr;
  QLabel* huiyuanLabel_ = nullptr;
  platform::ImageView* huiyuanIV_ = nullptr;
  bool notMember_ = false;
};
