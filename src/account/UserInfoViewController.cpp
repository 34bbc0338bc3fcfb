/*
 * Shows the signed-in member's profile from the network singleton's cached member record and sends
 * each change as its own request. Both action sheets report to one delegate method, which tells
 * them apart by the avatar sheet's tag. The avatar path runs the file chooser or the camera, the
 * upload, then sendAvatar's 1004 request, while sex goes through chooseSex's 1006 request.
 * Callbacks hold a QPointer to the screen, so a reply arriving after the screen closed touches no
 * control.
 */
#include "account/UserInfoViewController.h"

#include "account/AccountForms.h"
#include "account/AvatarCameraViewController.h"
#include "account/AvatarPicture.h"
#include "account/ModifyPassWordViewController.h"
#include "account/ModifyViewController.h"
#include "account/SignOut.h"
#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenArtwork.h"

#include <QLabel>
#include <QPointer>

namespace {

// Answers the cached record, or a static empty object when none is cached, so callers can read
// fields without a null check.
const Json& memberRecord() {
  static const Json none = Json::object();
  const Json* record = NetWork::getNetWork().userInfoDic();
  return record ? *record : none;
}

// Only a sex that parses to 1 reads 男; "2", "0", an empty or a non-numeric value all read 女.
QString sexText(const std::string& sex) {
  return QString::fromUtf8(std::atoi(sex.c_str()) == 1 ? "男" : "女");
}

}  // namespace

UserInfoViewController::UserInfoViewController() { loadScreenArtwork(); }
UserInfoViewController::~UserInfoViewController() = default;

void UserInfoViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QStringLiteral("个人信息")));
  buildControls();
  fillFromRecord();
}

// These read through the rows, so they are usable only after buildControls has created them in
// viewDidLoad.
QLabel* UserInfoViewController::nickNameLabel() const { return nickNameRow_->valueLabel(); }
QLabel* UserInfoViewController::sexLabel() const { return sexRow_->valueLabel(); }
QLabel* UserInfoViewController::telLabel() const { return telRow_->valueLabel(); }

void UserInfoViewController::fillFromRecord() {
  const Json& record = memberRecord();
  platform::setImageWithURL(faceBtn_, QString::fromStdString(json::stringValue(record, "imgUrl")),
                            QStringLiteral("icon_sy_grzx_mrtx"));
  nickNameLabel()->setText(QString::fromStdString(json::stringValue(record, "memberName")));
  sexLabel()->setText(sexText(json::stringValue(record, "sex")));
  telLabel()->setText(QString::fromStdString(json::stringValue(record, "mobileNo")));
}

void UserInfoViewController::faceBtnClick() {
  auto* sheet = new platform::ActionSheet(QString(), this, QStringLiteral("取消"), QString(),
                                          {QStringLiteral("拍照"), QStringLiteral("从相册选择")});
  sheet->setTag(kAvatarSheetTag);
  sheet->showInView(view());
}

void UserInfoViewController::sexBtnClick() {
  auto* sheet = new platform::ActionSheet(QStringLiteral("选择性别"), this, QStringLiteral("取消"), QString(),
                                          {QStringLiteral("男"), QStringLiteral("女")});
  sheet->showInView(view());
}

// Index 0 and 1 are the two choices on either sheet. A sheet without the avatar tag is the sex
// sheet: 0 sends "1" (男) and 1 sends "2" (女). On the avatar sheet 1 opens the picture file chooser
// and 0 the camera, if one is present.
void UserInfoViewController::clickedButtonAtIndex(platform::ActionSheet& sheet, int buttonIndex) {
  if (buttonIndex != 0 && buttonIndex != 1) return;  // the cancel button of either sheet
  // The sheet keeps a field of that name; the popup's tag is the one set above.
  if (static_cast<platform::ModalPopup&>(sheet).tag() != kAvatarSheetTag) return chooseSex(buttonIndex == 0 ? "1" : "2");
  // The picker may outlive this screen; the guarded pointer drops a picture that arrives after the
  // screen closed.
  QPointer<UserInfoViewController> self = this;
  auto picked = [self](const QImage& image) {
    if (self) self->imagePicked(image);
  };
  if (buttonIndex == 1) return account::chooseAvatarFile(view(), picked);
  if (!AvatarCameraViewController::cameraPresent())
    return platform::showTipAlert(AvatarCameraViewController::kNoCamera);
  // Presented by the window's root screen, as the phone's picker is.
  platform::Window* window = platform::Window::current();
  platform::ViewController* root = window ? window->rootViewController() : nullptr;
  (root ? root : this)->presentViewController(new AvatarCameraViewController(picked), true);
}

void UserInfoViewController::imagePicked(const QImage& image) {
  if (image.isNull()) return;
  QPointer<UserInfoViewController> self = this;
  NetWork::getNetWork().updataImageToServer(
      image,
      [self, image](const Json& payload) {
        // The upload may answer a list of results, and the last one is taken:
        // [{…},{"img":"a","minimg":"b"}] gives a and b.
        const Json& reply = payload.is_array() && !payload.empty() ? payload.back() : payload;
        if (!reply.is_object() || !self) return;
        self->sendAvatar(json::stringValue(reply, "img"), json::stringValue(reply, "minimg"), image);
      },
      nullptr);
}

// On success the record's imgUrl takes the full-size address, the button shows the picked image
// itself rather than reloading it, and "userloginApp" is posted so other screens can refresh; the
// record update and the post happen even if this screen has gone.
void UserInfoViewController::sendAvatar(const std::string& img, const std::string& minimg, const QImage& picked) {
  Json request;
  request["businessType"] = "1004";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["imgUrl"] = img;
  request["thumbnailUrl"] = minimg;
  QPointer<UserInfoViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self, img, picked](const Json&) {
        NetWork::getNetWork().userInfoValueChange("imgUrl", img);
        platform::showTipAlert(kChanged);
        if (self) self->faceBtn_->setImage(QPixmap::fromImage(picked));
        platform::NotificationCenter::defaultCenter().post("userloginApp");
      },
      nullptr);
}

// Compared as numbers: record "1" with choice "1" sends nothing, record "2" with choice "1" sends
// 1006.
void UserInfoViewController::chooseSex(const std::string& sex) {
  // A missing sex reads as 0, so either choice is then a change.
  if (std::atoi(json::stringValue(memberRecord(), "sex").c_str()) == std::atoi(sex.c_str())) return;
  Json request;
  request["businessType"] = "1006";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["sex"] = sex;
  QPointer<UserInfoViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self, sex](const Json&) {
        NetWork::getNetWork().userInfoValueChange("sex", sex);
        platform::showTipAlert(kChanged);
        if (self) self->sexLabel()->setText(sexText(sex));
      },
      nullptr);
}

void UserInfoViewController::nickNameClick() {
  auto* modify = new ModifyViewController();
  // The nickname screen reports the new name back through nickNameChange, which only relabels the
  // row.
  modify->setInfo(this);
  push(modify);
}

void UserInfoViewController::changePassWordClick() { push(new ModifyPassWordViewController()); }

void UserInfoViewController::loginOutBtnClick() { account::signOut(this); }

void UserInfoViewController::nickNameChange(const QString& name) { nickNameLabel()->setText(name); }

