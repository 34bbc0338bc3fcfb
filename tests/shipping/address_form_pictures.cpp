// Pictures of the address form, the three region pickers and the person
// picker, for people to look at.
#include "ListScreenTest.h"
#include "platform/PeoplePickerViewController.h"
#include "shipping/AddAddressViewController.h"
#include "shipping/CityListViewController.h"
#include "shipping/ProvinceListViewController.h"
#include "shipping/TownListViewController.h"
#include "support/devservice/SampleRegions.h"

#include <QFile>
#include <QLineEdit>

using namespace liststest;

namespace {

// regions() loads regions.json into the sample regions and returns a handler that answers from
// them; if the file does not parse, the sample learns from a null Json instead.
class AddressFormPictures : public ListPicturesTest {
 protected:
  devservice::Handler regions() {
    QFile file(testsupport::fixturePath(QStringLiteral("regions.json")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    sample.learn(json::parse(file.readAll().toStdString()).value_or(Json()));
    return sample.handlerOver();
  }
  devservice::SampleRegions sample;
};

// Pushes each screen over the last one and saves a picture of the window after each push. Each
// region picker is answered before it is saved, so its list is drawn.
TEST_F(AddressFormPictures, FormPickersAndContacts) {
  const devservice::Handler answer = regions();
  auto* form = new AddAddressViewController();
  form->setType(1);
  form->setIsEdit(true);
  form->setDataDic(Json{{"id", "7"}, {"name", "张小明"}, {"mobileNo", "13800138000"}, {"province", "广东省"},
                        {"municipal", "深圳市"}, {"county", "南山区"}, {"detail", "科技园科苑路15号"}, {"isDefault", "1"}});
  open(form);
  save(QStringLiteral("address-form-edit.png"));

  // A recipient form in edit mode with a long name and long region values, for the long-text
  // picture.
  auto* longer = new AddAddressViewController();
  longer->setType(2);
  longer->setIsEdit(true);
  longer->setDataDic(Json{{"id", "8"}, {"name", "欧阳娜娜"}, {"mobileNo", "13912345678"}, {"province", "新疆维吾尔自治区"},
                          {"municipal", "克孜勒苏柯尔克孜自治州"}, {"county", "阿合奇县"},
                          {"detail", "科技园南区高新南七道数字技术园B3栋7楼701室前台转交"}});
  open(longer);
  save(QStringLiteral("address-form-edit-long.png"));

  auto* recipient = new AddAddressViewController();
  recipient->setType(2);
  open(recipient);
  save(QStringLiteral("address-form-new-recipient.png"));

  // The province list is given the recipient form it picks a region for.
  auto* provinces = new ProvinceListViewController();
  provinces->setAddress(recipient);
  open(provinces);
  service.answerAll(answer);
  save(QStringLiteral("region-provinces.png"));

  auto* cities = new CityListViewController();
  // The city and county lists are given the parent ids they load from.
  cities->setProIDString(QStringLiteral("440000"));
  open(cities);
  service.answerAll(answer);
  save(QStringLiteral("region-cities.png"));

  auto* towns = new TownListViewController();
  towns->setCityIDString(QStringLiteral("440300"));
  open(towns);
  service.answerAll(answer);
  save(QStringLiteral("region-counties.png"));

  // Two contacts; the first has a phone number and an email address, the second only a phone
  // number. The picker is presented over the county list.
  platform::ContactBook book;
  book.contacts = {{QStringLiteral("李雷"), {{platform::ContactProperty::Kind::Phone, "CELL", "138-0013-8000"},
                                            {platform::ContactProperty::Kind::Email, "", "lilei@example.com"}}},
                   {QStringLiteral("韩梅梅"), {{platform::ContactProperty::Kind::Phone, "CELL", "139 0000 1111"}}}};
  towns->presentViewController(new platform::PeoplePickerViewController(book), false);
  save(QStringLiteral("contacts-picker.png"));
}

}  // namespace
