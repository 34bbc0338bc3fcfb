// The address road over real HTTP against the development service: from the
// address book, add an own address whose region is picked through the three
// pickers from the real regions of China, see it listed, then edit it.
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/SyntheticTouch.h"
#include "platform/Window.h"
#include "service/NetWork.h"
#include "shell/BaseViewController.h"
#include "shipping/AddAddressViewController.h"
#include "shipping/AddressMangerViewController.h"
#include "shipping/CityListViewController.h"
#include "shipping/ProvinceListViewController.h"
#include "shipping/TownListViewController.h"
#include "support/TestHome.h"
#include "support/WaitUntil.h"
#include "support/devservice/DevService.h"
#include "support/devservice/SampleRegions.h"
#include "support/devservice/SampleShipping.h"
#include "support/devservice/TemporaryStore.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <fstream>
#include <sstream>

namespace {

// Regions are learned from a fixture file, and their handler is composed over the address book's
// handler. Member 10086 is set directly as signed in, so no sign-in request is sent.
class AddressRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    std::ifstream in(testsupport::fixturePath("regions.json").toStdString());
    std::stringstream text;
    text << in.rdbuf();
    // If the file does not parse, value_or passes an empty Json to learn.
    regions.learn(json::parse(text.str()).value_or(Json()));
    service.setHandler(regions.handlerOver(book.handler()));
    service.start();
    platform::Config::setCurrent(service.clientConfig(devservice::developmentConfig()));
    NetWork::resetForTesting();
    NetWork::getNetWork().setUserInfoDic(Json{{"memberId", "10086"}, {"memberName", "张小明"}});
    window.setRootViewController(nav);
    window.show();
  }
  void TearDown() override {
    service.stop();
    NetWork::resetForTesting();
  }
  // Posted deferred deletes are sent on each poll, so screens popped and scheduled for deletion
  // are actually gone before done() looks at the stack.
  bool waitFor(const std::function<bool()>& done) {
    return testsupport::waitUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return done();
    });
  }
  template <typename Screen>
  Screen* topAs() const {
    return dynamic_cast<Screen*>(nav->topViewController());
  }
  // Waits for the picker on top to load, then taps the row named name.
  template <typename Picker>
  bool pick(const std::string& name) {
    Picker* picker = nullptr;
    // The assignment inside the lambda keeps the picker that satisfied the wait, for use in the
    // search below.
    if (!waitFor([&] { return (picker = topAs<Picker>()) && !picker->dataArray().empty(); })) return false;
    for (int s = 0; s < static_cast<int>(picker->dataArray().size()); ++s)
      for (int r = 0; r < static_cast<int>(picker->dataArray()[s].cityList.size()); ++r)
        if (picker->dataArray()[s].cityList[r].cityName == name) {
          picker->tableView()->tapRowAtIndexPath({s, r});
          return true;
        }
    return false;
  }

  platform::ScopedInstantAnimations instant;
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter scopedAlerts{alerts};
  platform::ImageLoader pictures{[](const QUrl&, auto) {}};
  platform::ScopedImageLoader scopedPictures{pictures};
  devservice::TemporaryStore world;
  devservice::SampleShipping book{world.store()};
  devservice::SampleRegions regions;
  devservice::DevService service{devservice::developmentConfig()};
  platform::Window window;
  BaseViewController* home = new BaseViewController();
  platform::NavigationController* nav = new platform::NavigationController(home);
};

TEST_F(AddressRoad, AddAnAddressThroughTheRegionPickersThenEditIt) {
  auto* addresses = new AddressMangerViewController();
  nav->pushViewController(addresses, false);
  // The book starts with three addresses for this member. Waiting for them shows the list has
  // loaded before the form is opened.
  ASSERT_TRUE(waitFor([&] { return addresses->data1Array().size() == 3; }));

  addresses->addAddressClick();
  auto* form = topAs<AddAddressViewController>();
  ASSERT_NE(form, nullptr);
  platform::touch::tap(form->locationTF());
  ASSERT_TRUE(pick<ProvinceListViewController>("浙江省"));
  ASSERT_TRUE(pick<CityListViewController>("杭州市"));
  ASSERT_TRUE(pick<TownListViewController>("西湖区"));
  ASSERT_TRUE(waitFor([&] { return topAs<AddAddressViewController>() == form; }));
  // After the town is picked, all three pickers must have left the stack, leaving only the screens
  // named in the trailing comment.
  EXPECT_EQ(nav->viewControllers().size(), 3u);  // home, book, form
  // The field shows the three names joined without spaces right after picking. A reopened saved
  // record shows them with spaces.
  EXPECT_EQ(form->locationTF()->text(), "浙江省杭州市西湖区");

  form->nameTF()->setText(QStringLiteral("周杰"));
  form->phoneTF()->setText(QStringLiteral("13700001234"));
  form->addressTF()->setText(QStringLiteral("文三路90号"));
  form->saveBtnClick();
  ASSERT_TRUE(waitFor([&] { return topAs<AddressMangerViewController>() == addresses; }));
  // The new address is expected at the front of the list, so it can be read back through front().
  ASSERT_TRUE(waitFor([&] { return addresses->data1Array().size() == 4; }));
  const AddressRecord added = addresses->data1Array().front();
  EXPECT_EQ(added.name(), "周杰");
  EXPECT_EQ(added.regionText(), "浙江省 杭州市 西湖区");
  EXPECT_TRUE(alerts.messages().empty());

  // Tapping the first row opens the same form in edit mode for the address just added.
  addresses->tableView()->tapRowAtIndexPath({0, 0});
  form = topAs<AddAddressViewController>();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->locationTF()->text(), "浙江省 杭州市 西湖区");
  form->addressTF()->setText(QStringLiteral("文三路100号"));
  form->saveBtnClick();
  ASSERT_TRUE(waitFor([&] { return topAs<AddressMangerViewController>() == addresses; }));
  ASSERT_TRUE(waitFor([&] {
    return !addresses->data1Array().empty() && addresses->data1Array().front().detail() == "文三路100号";
  }));
  EXPECT_EQ(book.addresses("1").size(), 4u);  // edited in place
  // The first 1027 operation that the service recorded must carry the id of the added address.
  EXPECT_EQ(service.operations("1027").front()["addressId"], added.id());
}

}  // namespace
