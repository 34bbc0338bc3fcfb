/*
 * Runs the address form for adding or editing one address. viewDidLoad builds the views, hides the
 * default row for recipients and either fills the fields from the stored record or resets the
 * record to an empty object. The event filter sends touches on the region field to the province
 * picker chain and raises the form while the street field is edited. The pickers and the locator
 * both hand region names to loadProID, which writes them into the field and the record. Save
 * checks the fields, merges the record with the typed values into one request and pops back when
 * the service accepts it.
 */
#include "shipping/AddAddressViewController.h"

#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/Keyboard.h"
#include "platform/Locator.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shipping/ProvinceListViewController.h"
#include "util/GlobalMethod.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLineEdit>

namespace {

QString text(const Json& record, const char* key) { return QString::fromStdString(json::stringValue(record, key)); }

// A null QString erases the key, so the request never carries an old region name. An empty string
// that is not null is still stored.
void setOrRemove(Json& record, const char* key, const QString& value) {
  if (value.isNull())
    record.erase(key);
  else
    record[key] = value.toStdString();
}

}  // namespace

AddAddressViewController::AddAddressViewController() = default;

void AddAddressViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  buildViews();
  // Recipients (type 2) have no default flag. The row is hidden before the layoutViews call below,
  // so the save button moves up into its place.
  if (type_ == 2) hiddefView_->hide();
  navigationItem().setTitleView(new NavHeadView(isEdit_ ? QStringLiteral("修改地址") : QStringLiteral("新增地址")));
  if (type_ == 1) swithch_->setChecked(json::intValue(dataDic_, "isDefault") == 1);
  // The region shows the three stored names joined by spaces. loadProID instead runs them together
  // with no separator.
  if (isEdit_ && dataDic_.is_object()) {
    nameTF_->setText(text(dataDic_, "name"));
    phoneTF_->setText(text(dataDic_, "mobileNo"));
    locationTF_->setText(QStringLiteral("%1 %2 %3").arg(text(dataDic_, "province"), text(dataDic_, "municipal"),
                                                      text(dataDic_, "county")));
    addressTF_->setText(text(dataDic_, "detail"));
  } else {
    // Adding, or editing a record that is not an object, starts from an empty object. The request
    // then carries no id and no leftover keys, and loadProID has an object to write into.
    dataDic_ = Json::object();
  }
  // The region field never takes typing: touching it opens the pickers; the
  // street field raises the form over an on-screen keyboard while it is edited.
  locationTF_->installEventFilter(this);
  addressTF_->installEventFilter(this);
  addViewClickHidKeyBorad();
  // Runs after the default row has been hidden or shown, because layoutViews reads that
  // visibility.
  layoutViews();
}

void AddAddressViewController::viewDidLayoutSubviews() {
  // form_ is null until buildViews runs, so a layout pass that comes earlier is skipped.
  if (form_) layoutViews();
}

bool AddAddressViewController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == locationTF_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn)) {
    // Focus can also arrive from the keyboard, for example by tabbing. It is cleared so the field
    // does not keep focus and fire again when the pickers close.
    if (event->type() == QEvent::FocusIn) locationTF_->clearFocus();
    openRegionPickers();
    // Swallowing the event keeps the read-only field from reacting to the press itself.
    return true;
  }
  if (watched == addressTF_) {
    if (event->type() == QEvent::FocusIn) setTopLayout(streetEditingTopLayout());
    if (event->type() == QEvent::FocusOut) setTopLayout(kTopLayoutResting);  // the keyboard hides
  }
  return BaseViewController::eventFilter(watched, event);
}

void AddAddressViewController::setTopLayout(int top) {
  topLayout_ = top;
  // layoutViews places form_ at topLayout_, so the new top takes effect at once.
  layoutViews();
}

int AddAddressViewController::streetEditingTopLayout() {
  // The field's rect in view coordinates while the form rests at the top. For example, the field
  // sits at y 156 in the card and the card at y 0 in the form, so the rect starts at 156 + 15 =
  // 171 and is the field's height of 52.
  const QRect atRest(addressTF_->mapTo(form_, QPoint(0, 0)) + QPoint(0, kTopLayoutResting), addressTF_->size());
  // The lift is subtracted from the resting top. A lift of 100 puts the form's top at -85, and a
  // lift of 0 leaves it at 15.
  return kTopLayoutResting -
         platform::keyboard::liftToClear(atRest, view()->height(), platform::keyboard::coveredHeight(view()));
}

void AddAddressViewController::openRegionPickers() {
  platform::NavigationController* nav = navigationController();
  // The check is against the top of the stack, so a second touch while a picker is already pushed
  // does nothing.
  if (!nav || nav->topViewController() != this) return;  // one chain at a time
  auto* provinces = new ProvinceListViewController();
  provinces->setAddress(this);
  nav->pushViewController(provinces, true);
}

void AddAddressViewController::loadProID(const QString&, const QString& proName, const QString&,
                                         const QString& cityName, const QString&, const QString& townName) {
  // Example: the names "A", "B" and "C" show as "ABC", while an edited record first loaded as "A B
  // C".
  locationTF_->setText(proName + cityName + townName);
  setOrRemove(dataDic_, "province", proName);
  setOrRemove(dataDic_, "municipal", cityName);
  setOrRemove(dataDic_, "county", townName);
}

QString AddAddressViewController::validationFailure() const {
  // The checks run in order and only the first failure is reported. An empty name with a blank
  // phone shows only the name message.
  const std::string phone = phoneTF_->text().toStdString();
  if (nameTF_->text().isEmpty()) return QStringLiteral("请填写姓名");
  if (isMobileNumber(phone)) return QStringLiteral("请正确填写手机号码");  // true: not a mobile number
  // Only an exact length of 11 characters passes, so any leftover separator such as a space fails
  // here.
  if (phoneTF_->text().size() != 11) return QStringLiteral("请输入正确的手机号");
  if (locationTF_->text().isEmpty()) return QStringLiteral("请选择省市区");
  if (addressTF_->text().isEmpty()) return QStringLiteral("请填写详细地址");
  return {};
}

Json AddAddressViewController::saveRequest() const {
  // roleType is type_ as a decimal string, "1" or "2".
  Json request{{"businessType", isEdit_ ? "1027" : "1025"},
               {"memberId", NetWork::getNetWork().memberId()},
               {"roleType", std::to_string(type_)}};
  if (dataDic_.is_object())
    for (const auto& [key, value] : dataDic_.items()) request[key] = value;
  request["name"] = nameTF_->text().toStdString();
  request["mobileNo"] = phoneTF_->text().toStdString();
  request["detail"] = addressTF_->text().toStdString();
  request.erase("createDate");
  // Only a record received for editing can carry an id here. A new address starts from an empty
  // object, and loadProID adds only the region keys.
  if (request.contains("id")) {
    request["addressId"] = request["id"];
    request.erase("id");
  }
  // Always overwritten. It is "1" only for an own address with the switch on; a recipient address
  // is always sent as "0", whatever the record held.
  request["isDefault"] = type_ == 1 && swithch_->isChecked() ? "1" : "0";
  return request;
}

void AddAddressViewController::saveBtnClick() {
  if (const QString failure = validationFailure(); !failure.isEmpty()) {
    platform::showTipAlert(failure.toStdString());
    return;
  }
  showHudInView(view(), QString());
  // The reply can come after the form has closed. The QPointer turns these callbacks into no-ops
  // once the controller is gone.
  QPointer<AddAddressViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      saveRequest(),
      [self](const Json&) {
        if (!self) return;
        self->hideHud();
        // Popping returns to the opener. The address list asks for its rows again in
        // viewWillAppear, so the saved address shows up there.
        if (platform::NavigationController* nav = self->navigationController()) nav->popViewController(true);
      },
      [self](const Json&) {
        // On failure only the HUD goes away. The form stays open with everything typed.
        if (self) self->hideHud();
      });
}

void AddAddressViewController::itemBackClick() {
  platform::AlertRequest ask;
  ask.title = "提示";
  ask.message = "确认放弃此次编辑吗？";
  ask.buttons = {"离开此页面", "留下继续编辑"};
  QPointer<AddAddressViewController> self = this;
  ask.onButton = [self](int index) {
    // Only index 0 ("离开此页面") leaves. The other button, or a controller already gone, does nothing.
    if (index != 0 || !self) return;
    if (platform::NavigationController* nav = self->navigationController()) nav->popViewController(true);
  };
  platform::AlertPresenter::instance().present(std::move(ask));
}

void AddAddressViewController::logcationBtnClick() {
  QPointer<AddAddressViewController> self = this;
  platform::Locator::instance().locate(this, [self](const platform::LocateResult& result) {
    if (!self) return;
    using Outcome = platform::LocateResult::Outcome;
    if (result.outcome == Outcome::Located) {
      const platform::Placemark& place = result.place;
      qCInfo(lcApp).noquote() << place.administrativeArea;
      qCInfo(lcApp).noquote() << place.locality;
      qCInfo(lcApp).noquote() << place.subLocality;
      // The ids are passed as null strings. A placemark name that is null removes its key from the
      // record through setOrRemove.
      self->loadProID(QString(), place.administrativeArea, QString(), place.locality, QString(), place.subLocality);
    } else if (result.outcome == Outcome::LocationFailed) {
      qCInfo(lcApp).noquote() << QStringLiteral("error:%1").arg(result.error);
      // The alert appears only when location services are off. Any other failure is only logged.
      if (!platform::Locator::instance().locationServicesEnabled())
        platform::AlertPresenter::instance().present(
            {"提示", "请在设置-隐私-定位服务中允许Velko访问您的位置", {"确定"}, 0, {}});
    }
    // A failed reverse geocoding changes nothing and says nothing.
  });
}

void AddAddressViewController::tongxunluClick() {
  auto* picker = new platform::PeoplePickerViewController();
  picker->setPeoplePickerDelegate(this);
  // The choice comes back through peoplePickerDidSelect or peoplePickerDidCancel, and both dismiss
  // the picker.
  presentViewController(picker, true);
}

void AddAddressViewController::peoplePickerDidCancel(platform::PeoplePickerViewController& picker) {
  picker.dismissViewController(true);
}

void AddAddressViewController::peoplePickerDidSelect(platform::PeoplePickerViewController& picker, const platform::Contact&,
                                                     const platform::ContactProperty& property) {
  // Only a phone number fills the phone field; any other property is passed over.
  if (property.kind == platform::ContactProperty::Kind::Phone) {
    // Copied because QString::remove edits in place and the property is const.
    QString number = property.value;
    // Only hyphens are removed. For example, "131-2345-6789" becomes "13123456789", which is 11
    // characters and passes the length check.
    phoneTF_->setText(number.remove(u'-'));
  }
  // Dismissed whether or not a phone number was chosen.
  picker.dismissViewController(true);
}
