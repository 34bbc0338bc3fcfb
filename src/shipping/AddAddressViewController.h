#pragma once
// The address form: adds an address to the member's book (1025) or edits a
// stored one (1027): name, mobile number (typed or taken from the contacts),
// region (from the region pickers or the current location), street address
// and, for the member's own addresses, the default flag. Back always asks
// before leaving; the root container keeps the swipe-back off here.
#include "platform/Json.h"
#include "platform/PeoplePickerViewController.h"
#include "shell/BaseViewController.h"

#include <QPointer>

class QAbstractButton;
class QLabel;
class QLineEdit;

namespace platform {
class Button;
}

class AddAddressViewController : public BaseViewController, public platform::PeoplePickerDelegate {
  Q_OBJECT
 public:
  static constexpr int kTopLayoutResting = 15;

  AddAddressViewController();

  // Set by the opener before the view loads.
  void setType(int type) { type_ = type; }  // 1 own (sender), 2 recipient; sent as roleType
  int type() const { return type_; }
  void setIsEdit(bool isEdit) { isEdit_ = isEdit; }
  bool isEdit() const { return isEdit_; }
  // The record being edited (as the address book received it).
  void setDataDic(const Json& record) { dataDic_ = record; }
  const Json& dataDic() const { return dataDic_; }

  QLineEdit* nameTF() const { return nameTF_; }
  QLineEdit* phoneTF() const { return phoneTF_; }
  QLineEdit* locationTF() const { return locationTF_; }
  QLineEdit* addressTF() const { return addressTF_; }
  QAbstractButton* swithch() const { return swithch_; }
  QWidget* hiddefView() const { return hiddefView_; }
  platform::Button* contactsBtn() const { return contactsBtn_; }
  platform::Button* locationBtn() const { return locationBtn_; }
  platform::Button* saveBtn() const { return saveBtn_; }
  int topLayout() const { return topLayout_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void itemBackClick() override;

  void saveBtnClick();
  void tongxunluClick();
  void logcationBtnClick();
  // The region result: the ids are not used; the names fill the region field
  // (run together) and the record (an absent name removes its key).
  void loadProID(const QString& proId, const QString& proName, const QString& cityId, const QString& cityName,
                 const QString& townId, const QString& townName);

  // Person picker.
  void peoplePickerDidCancel(platform::PeoplePickerViewController& picker) override;
  void peoplePickerDidSelect(platform::PeoplePickerViewController& picker, const platform::Contact& person,
                             const platform::ContactProperty& property) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildViews();  // AddAddressViewControllerLayout.cpp
  void layoutViews();
  void setTopLayout(int top);
  // Where the form's top goes while the street field is edited: up just
  // enough to keep the field above an on-screen keyboard (the resting place
  // where there is none, as on the desktop).
  int streetEditingTopLayout();
  // The first failing check's alert text; empty when the form may be saved.
  QString validationFailure() const;
  Json saveRequest() const;
  void openRegionPickers();

  int type_ = 1;
  bool isEdit_ = false;
  Json dataDic_ = Json::object();
  int topLayout_ = kTopLayoutResting;

  QWidget* form_ = nullptr;
  QLineEdit* nameTF_ = nullptr;
  QLineEdit* phoneTF_ = nullptr;
  QLineEdit* locationTF_ = nullptr;
  QLineEdit* addressTF_ = nullptr;
  QAbstractButton* swithch_ = nullptr;
  QWidget* hiddefView_ = nullptr;
  QLabel* hiddefLabel_ = nullptr;
  platform::Button* contactsBtn_ = nullptr;
  platform::Button* locationBtn_ = nullptr;
  platform::Button* saveBtn_ = nullptr;
};
