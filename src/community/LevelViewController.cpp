/*
 * Fills the referral-chain screen once, at load, from the array given to setDataArray.
 * community::referralLevels picks at most one record per level and gives null where there is none.
 * Levels A and B are always filled, blank when their record is missing. Levels C and D are hidden
 * without a record; with one, their resting mark is replaced by kThirdMark or kFourthMark. Closing
 * dismisses the screen, animated.
 */
#include "community/LevelViewController.h"

#include "community/PartnerRecords.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"

#include <QLabel>

LevelViewController::LevelViewController() = default;
LevelViewController::~LevelViewController() = default;

void LevelViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  buildViews();
  // The array must already be set, since this runs only once.
  const std::array<const Json*, kLevels> people = community::referralLevels(dataArray_);
  for (int level = 0; level < kLevels; ++level) {
    const Json* record = people[level];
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
  // A missing record is read from an empty object, so A or B shows empty texts and the placeholder
  // avatar.
  const community::PartnerRow person = community::PartnerRow::fromJson(record ? *record : Json::object());
  timeLabels_[level]->setText(person.date);
  platform::setImageWithURL(faceViews_[level], person.faceUrl, QString::fromLatin1(kPlaceholder));
  nickNames_[level]->setText(person.name);
  setVipIcon(level, person.levelMember);
}

void LevelViewController::setVipIcon(int level, bool member) {
  // The name is kept alongside the picture so it can be read back through vipIconName.
  vipIconNames_[level] = QString::fromLatin1(member ? kMemberIcon : kNotMemberIcon);
  vipIVs_[level]->setImageNamed(vipIconNames_[level]);
}

void LevelViewController::viewDidLayoutSubviews() {
  if (card_) layoutViews();
}

void LevelViewController::closeBtnClick() { dismissViewController(true); }
