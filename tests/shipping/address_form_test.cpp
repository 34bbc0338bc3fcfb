// The address form and its three region pickers: checks, the requests of an
// add and an edit, back, the region chain over the real regions of China,
// the current location and a number taken from the contacts.
#include "ListScreenTest.h"
#include "platform/Locator.h"
#include "platform/PeoplePickerViewController.h"
#include "platform/SyntheticTouch.h"
#include "shipping/AddAddressViewController.h"
#include "shipping/CityListViewController.h"
#include "shipping/ProvinceListViewController.h"
#include "shipping/TownListViewController.h"
#include "support/Focus.h"
#include "support/LogCapture.h"
#include "support/devservice/SampleRegions.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>

using namespace liststest;

namespace {

// Builds the region fixture on first use and keeps it for every later test in the process. If the
// file does not parse, learn() is given a default-constructed Json instead.
const devservice::SampleRegions& realRegions() {
  static const devservice::SampleRegions regions = [] {
    devservice::SampleRegions r;
    std::ifstream in(testsupport::fixturePath("regions.json").toStdString());
    std::stringstream text;
    text << in.rdbuf();
    r.learn(json::parse(text.str()).value_or(Json()));
    return r;
  }();
  return regions;
}

// A stored record in the shape an edit receives it. It carries both spellings of the default flag,
// plus an id and a createDate; the edit test checks what happens to those on the way back.
const Json kStored{{"id", "31"},          {"name", "王芳"},      {"mobileNo", "13912345678"}, {"province", "江苏省"},
                   {"municipal", "南京市"}, {"county", "鼓楼区"}, {"detail", "中山路1号"},   {"IsDefault", "1"},
                   {"isDefault", "1"},    {"createDate", "2026-12-01 10:00:00"}};

class AddressFormTest : public ListScreenTest {
 protected:
  // The type and edit mode are set before open() pushes the form, so the form is configured before
  // it shows. The record is passed only when isEdit is true.
  AddAddressViewController* openForm(int type, bool isEdit = false, const Json& record = Json()) {
    auto* form = new AddAddressViewController();
    form->setType(type);
    form->setIsEdit(isEdit);
    if (isEdit) form->setDataDic(record);
    return open(form);
  }
  // Writes straight into the four fields without typing, so the checks in saveBtnClick see exactly
  // these strings. fromUtf8 keeps the Chinese literals intact.
  static void fill(AddAddressViewController* form, const char* name, const char* phone, const char* region,
                   const char* street) {
    form->nameTF()->setText(QString::fromUtf8(name));
    form->phoneTF()->setText(QString::fromUtf8(phone));
    form->locationTF()->setText(QString::fromUtf8(region));
    form->addressTF()->setText(QString::fromUtf8(street));
  }
  // Lets queued pushes and pops finish before reading the top screen. The cast gives nullptr when
  // another kind of screen is on top, and the tests assert against that.
  template <typename Screen>
  Screen* topAs() {
    runPendingEvents();
    return qobject_cast<Screen*>(top());
  }
  // Taps the row named name in the region picker on top.
  void pick(RegionListViewController* picker, const std::string& name) {
    // Walks every section and row in order and taps the first row whose name matches exactly. A
    // name found nowhere records a non-fatal failure and taps nothing, so the test fails later at
    // its next check.
    for (int s = 0; s < static_cast<int>(picker->dataArray().size()); ++s)
      for (int r = 0; r < static_cast<int>(picker->dataArray()[s].cityList.size()); ++r)
        if (picker->dataArray()[s].cityList[r].cityName == name) {
          picker->tableView()->tapRowAtIndexPath({s, r});
          return;
        }
    ADD_FAILURE() << name << " is not listed";
  }
  // Request handler over the fixture regions; tests that must answer region requests pass it to
  // service.answerAll.
  devservice::Handler regions = realRegions().handlerOver();
};

TEST_F(AddressFormTest, ChecksInOrderAndSendsNothingUntilTheyPass) {
  // Each case breaks exactly one rule while the others hold, following the form's order of checks:
  // name, phone pattern, phone length, region, street.
  const struct {
    const char *name, *phone, *region, *street, *alert;
  } cases[] = {
      {"", "13800138000", "广东省深圳市南山区", "科技园", "请填写姓名"},
      {"李雷", "12345", "广东省深圳市南山区", "科技园", "请正确填写手机号码"},
      {"李雷", "8613800138000", "广东省深圳市南山区", "科技园", "请输入正确的手机号"},  // the pattern passes, the length not
      {"李雷", "13800138000", "", "科技园", "请选择省市区"},
      {"李雷", "13800138000", "广东省深圳市南山区", "", "请填写详细地址"},
  };
  // One form serves every case. fill overwrites all four fields each time, so an earlier case
  // leaves nothing behind.
  auto* form = openForm(1);
  for (const auto& c : cases) {
    fill(form, c.name, c.phone, c.region, c.street);
    form->saveBtnClick();
    // Stops the loop when a save raised no alert, since back() on an empty list cannot be read.
    ASSERT_FALSE(alerts.messages().empty());
    EXPECT_EQ(alerts.messages().back(), c.alert);
    EXPECT_EQ(alerts.shown.back().title, "提示");
  }
  // One alert per case means each failing save showed exactly one alert, and the empty operations
  // list means no request left for any of them.
  EXPECT_EQ(alerts.messages().size(), std::size(cases));
  EXPECT_TRUE(service.operations().empty());
}

// The road a member takes: the region field opens the province picker, then
// the cities and the counties load from the real regions; the county hands
// the three names to the form and the whole chain closes in one step.
TEST_F(AddressFormTest, RegionPickersHandThreeNamesToTheFormAndCloseInOneStep) {
  auto* form = openForm(1);
  testsupport::activate(window);
  platform::touch::tap(form->locationTF());
  auto* provinces = topAs<ProvinceListViewController>();
  ASSERT_TRUE(provinces);
  // The picker is linked back to the form that opened it.
  EXPECT_EQ(provinces->address(), form);
  // Once the province picker is open, exactly one request is pending: the province list.
  ASSERT_EQ(service.answerAll(regions), 1);
  // Provinces are asked for with cityType 1 and parent id 0. Cities and counties follow with
  // cityType 2 and 3, each with the id of the picked parent.
  EXPECT_EQ(service.operations("1014").back(),
            (Json{{"businessType", "1014"}, {"providerType", "2"}, {"cityType", "1"}, {"pId", "0"}}));
  // At least ten index titles show that the fixture's provinces arrived grouped into lettered
  // sections.
  EXPECT_GE(provinces->sectionIndexArray().size(), 10);
  pick(provinces, "广东省");

  auto* cities = topAs<CityListViewController>();
  ASSERT_TRUE(cities);
  service.answerAll(regions);
  // The city request carries, as its parent, the id the fixture gives the picked province.
  EXPECT_EQ(service.operations("1014").back()["pId"], "440000");
  EXPECT_EQ(service.operations("1014").back()["cityType"], "2");
  pick(cities, "深圳市");

  auto* towns = topAs<TownListViewController>();
  ASSERT_TRUE(towns);
  // The county picker is handed both parent names, which the final hand-off joins with the county
  // name.
  EXPECT_EQ(towns->proNameString(), "广东省");
  EXPECT_EQ(towns->cityNameString(), "深圳市");
  service.answerAll(regions);
  EXPECT_EQ(service.operations("1014").back()["cityType"], "3");
  EXPECT_EQ(service.operations("1014").back()["pId"], "440300");

  // Back from the counties goes up one level only.
  towns->itemBackClick();
  // Back returns the very same city picker object, not a new one.
  EXPECT_EQ(topAs<CityListViewController>(), cities);
  // No answer is needed before picking again, because the city picker keeps the list it loaded;
  // only the new county picker sends a request.
  pick(cities, "深圳市");
  towns = topAs<TownListViewController>();
  service.answerAll(regions);
  pick(towns, "南山区");
  EXPECT_EQ(topAs<AddAddressViewController>(), form);
  EXPECT_EQ(nav->viewControllers().size(), 2u);  // opener and form: the three pickers gone
  // A picked region is joined with no separator, unlike an opened edit, which shows spaces.
  EXPECT_EQ(form->locationTF()->text(), "广东省深圳市南山区");

  form->nameTF()->setText(QStringLiteral("李雷"));
  form->phoneTF()->setText(QStringLiteral("13700001234"));
  form->addressTF()->setText(QStringLiteral("科技园1号"));
  form->swithch()->setChecked(true);
  form->saveBtnClick();
  // Exactly one add request goes out once every check passes.
  ASSERT_EQ(service.operations("1025").size(), 1u);
  EXPECT_EQ(service.operations("1025").back(),
            (Json{{"businessType", "1025"}, {"memberId", "10086"}, {"roleType", "1"}, {"province", "广东省"},
                  {"municipal", "深圳市"}, {"county", "南山区"}, {"name", "李雷"}, {"mobileNo", "13700001234"},
                  {"detail", "科技园1号"}, {"isDefault", "1"}}));  // names only: no region id is sent
  // A successful answer closes the form and returns to the opener.
  service.answer("1025", Reply::success());
  EXPECT_EQ(topAs<platform::ViewController>(), opener);
}

TEST_F(AddressFormTest, AnEditShowsTheStoredRegionWithSpacesAndSendsAddressIdOnly) {
  auto* form = openForm(1, true, kStored);
  // When an edit opens, the stored names are joined with single spaces.
  EXPECT_EQ(form->locationTF()->text(), "江苏省 南京市 鼓楼区");
  EXPECT_TRUE(form->swithch()->isChecked());
  // The default switch row is visible for a member form (type 1), and the stored flag has turned
  // the switch on.
  EXPECT_FALSE(form->hiddefView()->isHidden());
  form->swithch()->setChecked(false);
  form->saveBtnClick();
  // An edit sends 1027, not the add request 1025. at(0) throws if nothing was sent.
  const Json sent = service.operations("1027").at(0);
  EXPECT_EQ(sent["addressId"], "31");
  // The stored id goes out renamed as addressId, and createDate is dropped.
  EXPECT_FALSE(sent.contains("id"));
  EXPECT_FALSE(sent.contains("createDate"));
  EXPECT_EQ(sent["province"], "江苏省");
  EXPECT_EQ(sent["county"], "鼓楼区");
  EXPECT_EQ(sent["IsDefault"], "1");  // the stored record goes along as it came
  // isDefault follows the switch, turned off above, while the stored IsDefault spelling is passed
  // through unchanged.
  EXPECT_EQ(sent["isDefault"], "0");
  // After a network failure the form stays open with its fields as they were.
  service.failNetwork("1027");
  EXPECT_EQ(topAs<AddAddressViewController>(), form);  // kept for another try
  EXPECT_EQ(form->nameTF()->text(), "王芳");
}

TEST_F(AddressFormTest, AnEditOpensEachFieldAtTheStartOfItsText) {
  Json stored = kStored;
  // These values are long enough to overflow their fields, so a cursor left at the end would
  // scroll the start of the text out of view.
  stored["name"] = "欧阳娜娜娜娜娜娜娜娜娜娜娜娜娜娜娜娜";
  stored["province"] = "新疆维吾尔自治区";
  stored["municipal"] = "克孜勒苏柯尔克孜自治州";
  stored["county"] = "阿合奇县";
  stored["detail"] = "科技园南区高新南七道数字技术园B3栋7楼701室前台转交";
  auto* form = openForm(1, true, stored);
  struct Case {
    const char* what;
    QLineEdit* field;
  };
  const Case cases[] = {{"name", form->nameTF()},
                        {"phone", form->phoneTF()},
                        {"region", form->locationTF()},
                        {"street", form->addressTF()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Asserted first, so that an empty field cannot pass the cursor check trivially.
    ASSERT_FALSE(c.field->text().isEmpty());
    EXPECT_EQ(c.field->cursorPosition(), 0);
  }
  // Proves the street really overflows, which makes its cursor check meaningful.
  EXPECT_GT(form->addressTF()->fontMetrics().horizontalAdvance(form->addressTF()->text()), form->addressTF()->width())
      << "the street is longer than its field";
  // A region given through loadProID, with only the three names set and the other arguments empty,
  // must also leave the cursor at the start.
  form->loadProID(
      QString(), QStringLiteral("新疆维吾尔自治区"), QString(), QStringLiteral("克孜勒苏柯尔克孜自治州"), QString(),
      QStringLiteral("阿图什市"));
  EXPECT_EQ(form->locationTF()->cursorPosition(), 0) << "a picked region too";
}

TEST_F(AddressFormTest, ARecipientHasNoDefaultSwitchAndIsNeverTheDefault) {
  auto* form = openForm(2);
  // The default switch row is hidden for a recipient form (type 2).
  EXPECT_TRUE(form->hiddefView()->isHidden());
  fill(form, "韩梅梅", "13600001111", "北京市北京市朝阳区", "建国路");
  // Even with the hidden switch set on, a recipient goes out with isDefault 0 and roleType 2.
  form->swithch()->setChecked(true);
  form->saveBtnClick();
  const Json sent = service.operations("1025").at(0);
  EXPECT_EQ(sent["isDefault"], "0");
  EXPECT_EQ(sent["roleType"], "2");
  // An add never carries addressId.
  EXPECT_FALSE(sent.contains("addressId"));
}

TEST_F(AddressFormTest, BackAlwaysAsksAndOnlyLeavingLeaves) {
  auto* form = openForm(1);
  form->itemBackClick();
  // Back raises the confirmation even when nothing on the form was touched.
  ASSERT_EQ(alerts.messages().back(), "确认放弃此次编辑吗？");
  EXPECT_EQ(alerts.shown.back().buttons, (std::vector<std::string>{"离开此页面", "留下继续编辑"}));
  // Button 1 (stay and keep editing) keeps the form on top; only button 0 (leave) pops it.
  alerts.tap(1);
  EXPECT_EQ(topAs<AddAddressViewController>(), form);
  form->itemBackClick();
  alerts.tap(0);
  EXPECT_EQ(topAs<platform::ViewController>(), opener);
}

TEST_F(AddressFormTest, TheStreetFieldStaysInViewWhileItIsTyped) {
  // Runs for both types; type 2 hides the default switch row.
  for (int type : {1, 2}) {
    SCOPED_TRACE(type);
    auto* form = openForm(type);
    ASSERT_TRUE(testsupport::activate(window));
    runPendingEvents();
    // The part of the form's view that lies inside the window, in window coordinates. The street
    // field must stay within it while text is typed.
    const QRect visible = QRect(form->view()->mapTo(&window, QPoint(0, 0)), form->view()->size()) & window.rect();
    testsupport::tapField(form->addressTF());
    testsupport::typeText(QStringLiteral("中山路1号"));
    runPendingEvents();
    EXPECT_EQ(form->addressTF()->text(), QStringLiteral("中山路1号"));
    const QRect field(form->addressTF()->mapTo(&window, QPoint(0, 0)), form->addressTF()->size());
    EXPECT_TRUE(visible.contains(field)) << "field at y " << field.y() << ", the form shows from y " << visible.y();
    // Hiding the keyboard must put the top layout back to its resting value.
    form->baseKeyBoradAllHidClick();
    EXPECT_EQ(form->topLayout(), AddAddressViewController::kTopLayoutResting);
    // Pops to the root without animation, so the next type starts from the same stack.
    nav->popToRootViewController(false);
    runPendingEvents();
  }
}

TEST_F(AddressFormTest, CurrentLocationFillsTheRegionAndOnlyLocationTurnedOffIsTold) {
  platform::FakeLocator locator;
  // The fake is installed through a scoped object that lives until the test ends.
  platform::ScopedLocator scoped{locator};
  auto* form = openForm(1);

  form->logcationBtnClick();
  // answer() returns true when a request was pending. The located names fill the field with no
  // separator and are also kept in dataDic.
  ASSERT_TRUE(locator.answer({platform::LocateResult::Outcome::Located, {"浙江省", "杭州市", "西湖区"}, {}}));
  EXPECT_EQ(form->locationTF()->text(), "浙江省杭州市西湖区");
  EXPECT_EQ(form->dataDic()["municipal"], "杭州市");

  // A location failure alerts only when location is turned off. Because enabled comes first, the
  // count is 0 after the first pass and 1 after the second.
  for (bool enabled : {true, false}) {
    locator.enabled = enabled;
    form->logcationBtnClick();
    locator.answer({platform::LocateResult::Outcome::LocationFailed, {}, QStringLiteral("denied")});
    EXPECT_EQ(alerts.messages().size(), enabled ? 0u : 1u);
  }
  EXPECT_EQ(alerts.messages().back(), "请在设置-隐私-定位服务中允许Velko访问您的位置");
  form->logcationBtnClick();
  // A failed geocode shows no alert and leaves the earlier region in the field.
  locator.answer({platform::LocateResult::Outcome::GeocodeFailed, {}, {}});
  EXPECT_EQ(alerts.messages().size(), 1u);
  EXPECT_EQ(form->locationTF()->text(), "浙江省杭州市西湖区");  // unchanged

  // An answer after the form is gone touches nothing.
  form->logcationBtnClick();
  // The form is popped while its locate request is pending. The later answer is still taken (true)
  // but reaches no form.
  nav->popViewController(false);
  runPendingEvents();
  EXPECT_TRUE(locator.answer({platform::LocateResult::Outcome::Located, {"a", "b", "c"}, {}}));
}

TEST_F(AddressFormTest, APhoneFromTheContactsLosesItsDashesAndOtherPropertiesChangeNothing) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("people.vcf"));
  {
    // Written in its own block, so the stream is closed and flushed before the picker reads the
    // file.
    std::ofstream out(path.toStdString());
    out << "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:张三\r\nTEL;TYPE=CELL:138-0013-8000\r\nEMAIL:zs@example.com\r\nEND:VCARD\r\n";
  }
  platform::Config config = devservice::developmentConfig();
  config.set("contacts.vcard", path.toStdString());
  // Points the contacts source at the temporary card. The development config is set back at the
  // end.
  platform::Config::setCurrent(config);

  auto* form = openForm(2);
  // A prior number, to show that picking something other than a phone leaves it alone.
  form->phoneTF()->setText(QStringLiteral("13000000000"));
  form->tongxunluClick();
  auto* picker = qobject_cast<platform::PeoplePickerViewController*>(nav->presentedViewController());
  ASSERT_TRUE(picker);
  // One person gives two rows, the phone and the e-mail. The book's problem text explains any
  // other count.
  ASSERT_EQ(picker->tableView()->numberOfRowsInSection(0), 2) << picker->book().problem.toStdString();
  picker->tableView()->tapRowAtIndexPath({0, 1});  // the e-mail address
  runPendingEvents();
  // Picking the e-mail changes nothing, yet still dismisses the picker.
  EXPECT_EQ(form->phoneTF()->text(), "13000000000");
  EXPECT_EQ(nav->presentedViewController(), nullptr);

  form->tongxunluClick();
  picker = qobject_cast<platform::PeoplePickerViewController*>(nav->presentedViewController());
  ASSERT_TRUE(picker);
  picker->tableView()->tapRowAtIndexPath({0, 0});
  runPendingEvents();
  // The card's number arrives without its dashes.
  EXPECT_EQ(form->phoneTF()->text(), "13800138000");

  form->tongxunluClick();
  picker = qobject_cast<platform::PeoplePickerViewController*>(nav->presentedViewController());
  ASSERT_TRUE(picker);
  // Cancel dismisses the picker and changes nothing.
  picker->cancel();
  runPendingEvents();
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  platform::Config::setCurrent(devservice::developmentConfig());
}

TEST_F(AddressFormTest, AnEmptyContactsPickerSaysWhyInTheMembersWordsAndTheLogKeepsTheDetail) {
  QTemporaryDir dir;
  const QString nobody = dir.filePath(QStringLiteral("nobody.vcf"));
  {
    std::ofstream out(nobody.toStdString());
    out << "BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:x\r\nEND:VCARD\r\n";
  }
  const QString missing = dir.filePath(QStringLiteral("missing.vcf"));
  struct Case {
    const char* what;
    QString path;      // the configured file; empty: none configured
    QString logNames;  // what the log says of it
  };
  // The log must name the setting key when nothing is configured, and the file path otherwise.
  const Case cases[] = {{"no contacts configured", QString(), QStringLiteral("contacts.vcard")},
                        {"a file that cannot be read", missing, missing},
                        {"a file without people", nobody, nobody}};
  // One form opens the picker in all three cases; the config is switched between them.
  auto* form = openForm(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Config config = devservice::developmentConfig();
    if (!c.path.isEmpty()) config.set("contacts.vcard", c.path.toStdString());
    platform::Config::setCurrent(config);
    // The capture is made per case, so each case's log is checked on its own.
    testsupport::LogCapture log;
    form->tongxunluClick();
    auto* picker = qobject_cast<platform::PeoplePickerViewController*>(nav->presentedViewController());
    ASSERT_TRUE(picker);
    runPendingEvents();
    const QString shown = picker->emptyLabel()->text();
    EXPECT_TRUE(picker->emptyLabel()->isVisibleTo(picker->view()));
    EXPECT_TRUE(shown.contains(QStringLiteral("通讯录"))) << shown.toStdString();
    // Nothing of a setting, a file or a path: no Latin letter at all.
    EXPECT_FALSE(shown.contains(QRegularExpression(QStringLiteral("[A-Za-z./\\\\]")))) << shown.toStdString();
    EXPECT_TRUE(log.contains(c.logNames)) << log.text().toStdString();
    // Closed so that the next case presents a fresh picker.
    picker->cancel();
    runPendingEvents();
  }
  platform::Config::setCurrent(devservice::developmentConfig());
}

TEST_F(AddressFormTest, PickersShowTheFirstSectionBelowProvincesAndIndexByPosition) {
  auto* cities = open(new CityListViewController());
  // Any parent id will do, because the reply below is answered directly.
  cities->setProIDString(QStringLiteral("1"));
  const Json twoSections = Json::array({Json{{"letter", "A"}, {"cityList", Json::array({Json{{"cityId", "11"}, {"cityName", "甲"}}})}},
                                        Json{{"letter", "B"}, {"cityList", Json::array({Json{{"cityId", "12"}, {"cityName", "乙"}}})}}});
  // Two sections come back, but the city picker keeps only the first.
  service.answer("1014", Reply::success(twoSections));
  ASSERT_EQ(cities->dataArray().size(), 1u);
  EXPECT_EQ(cities->tableView()->numberOfRowsInSection(0), 1);

  auto* towns = open(new TownListViewController());
  // An empty reply leaves the county picker with no rows, and a tap on a row that does not exist
  // is ignored.
  service.answer("1014", Reply::success(Json::array()));
  EXPECT_TRUE(towns->dataArray().empty());
  towns->tableView()->tapRowAtIndexPath({0, 0});  // nothing to pick, nothing happens
  EXPECT_EQ(top(), towns);

  auto* provinces = open(new ProvinceListViewController());
  // Repeated letters stay as given, and a section without a letter is indexed as "#".
  const Json lettered = Json::array({Json{{"letter", "A"}, {"cityList", Json::array()}}, Json{{"letter", "A"}, {"cityList", Json::array()}},
                                     Json{{"cityList", Json::array()}}});
  service.answer("1014", Reply::success(lettered));
  EXPECT_EQ(provinces->sectionIndexArray(), (QStringList{"A", "A", "#"}));
  // Titles map by position, so the second "A" finds section 1 rather than the first "A".
  EXPECT_EQ(provinces->sectionForSectionIndexTitle(*provinces->tableView(), "A", 1), 1);
  EXPECT_EQ(provinces->sectionForSectionIndexTitle(*provinces->tableView(), "#", 2), 2);
}

TEST_F(AddressFormTest, ACountyPickedAfterTheFormIsGoneAnswersNobody) {
  auto* form = openForm(1);
  auto* towns = new TownListViewController();
  // Linked to the form directly, skipping the province and city pickers.
  towns->setAddress(form);
  towns->setCityIDString(QStringLiteral("440300"));
  open(towns);
  service.answerAll(regions);
  ASSERT_GT(towns->tableView()->numberOfRowsInSection(0), 0);
  nav->setViewControllers({opener, towns}, false);  // the form torn down under the picker
  runPendingEvents();
  // Once the form is removed the picker's link reads null, and a pick then leaves the picker on
  // top.
  EXPECT_EQ(towns->address(), nullptr);
  towns->tableView()->tapRowAtIndexPath({0, 0});
  EXPECT_EQ(top(), towns);
}

}  // namespace
