#include "community/LevelViewController.h"

#include "community/ShareRecord.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"

#include <QLabel>

namespace {

constexpr const char* kLetters[LevelViewController::kLevels] = {"A", "B", "C", "D"};

// The last record of the array on that level, or null.
const Json* lastOnLevel(const Json& records, const char* letter) {
  const Json* found = nullptr;
  if (!records.is_array()) return found;
  for (const Json& record : records)
    if (record.is_object() && json::stringValue(record, "RelationType") == letter) found = &record;
  return found;
}

}  // namespace

LevelViewController::LevelViewController() = default;
LevelViewController::~LevelViewController() = default;

void LevelViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  buildViews();
  for (int level = 0; level < kLevels; ++level) {
    const Json* record = lastOnLevel(dataArray_, kLetters[level]);
    if (level >= 2) {
      if (!record) {
        // C and D show only with a person: the mark keeps its resting picture.
        setVipIcon(level, false);
        timeLabels_[level]->hide();
        faceViews_[level]->hide();
        nickNames_[level]->hide();
        continue;
      }
      markNames_[level] = QString::fromLatin1(level == 2 ? kThirdMark : kFourthMark);
      levelMarks_[level]->setImageNamed(markNames_[level]);
    }
    fill(level, record);
  }
  layoutViews();
}

void LevelViewController::fill(int level, const Json* record) {
  const Json none = Json::object();
  const Json& r = record ? *record : none;
  timeLabels_[level]->setText(community::text(r, "RegeditDate"));
  platform::setImageWithURL(faceViews_[level], community::text(r, "ImgUrl"), QString::fromLatin1(kPlaceholder));
  nickNames_[level]->setText(community::text(r, "MemberName"));
  setVipIcon(level, json::intValue(r, "IsVL") == 2);
}

void LevelViewController::setVipIcon(int level, bool member) {
  vipIconNames_[level] = QString::fromLatin1(member ? kMemberIcon : kNotMemberIcon);
  vipIVs_[level]->setImageNamed(vipIconNames_[level]);
}

void LevelViewController::viewDidLayoutSubviews() {
  if (card_) layoutViews();
}

void LevelViewController::closeBtnClick() { dismissViewController(true); }
