#pragma once
// What the home and web page screen tests share: the root container in a
// window with its home screen, a scripted HTTP transport whose requests are
// read back as operation dictionaries and answered as the service would, the
// outside-service doubles, and a picture loader that never goes to the network.
#include "ShellTestSupport.h"
#include "outside/FakeClients.h"
#include "platform/AlertPresenter.h"
#include "platform/Config.h"
#include "platform/HttpTransport.h"
#include "platform/ImageLoader.h"
#include "platform/NavigationController.h"
#include "platform/UserDefaults.h"
#include "service/NetWork.h"
#include "shell/MainPageViewController.h"
#include "shell/MainViewController.h"
#include "support/TestHome.h"
#include "support/devservice/DevService.h"

#include <optional>
#include <vector>

namespace hometest {

class HomeTest : public shelltest::ShellTest {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    // The first-run introduction has its own tests; elsewhere it stays away.
    platform::UserDefaults::standard().setInteger(MainPageViewController::kGuideShowCountKey, 1);
    platform::Config::setCurrent(devservice::developmentConfig());
    NetWork::resetForTesting();
  }
  void TearDown() override { NetWork::resetForTesting(); }
  // A test that never opened the container (a skipped picture test) frees it here.
  ~HomeTest() override {
    if (!container->parent()) delete container;
  }

  // Shows the root container, and with it the home screen.
  void open() {
    delegate.root = container;
    delegate.win = &window;
    window.setRootViewController(container);
    window.show();
    shelltest::runPendingEvents();
  }
  MainPageViewController* home() const { return container->mainPageVC(); }
  platform::NavigationController* stack() const { return container->mainNav(); }
  platform::ViewController* top() const { return stack()->topViewController(); }
  // The class name of the screen on top.
  QString topName() const {
    return QString::fromLatin1(top()->metaObject()->className());
  }
  void backToHome() {
    stack()->popToRootViewController(false);
    shelltest::runPendingEvents();
  }
  static void signIn(const Json& record) { NetWork::getNetWork().setUserInfoDic(record); }

  // The operation dictionary a request carried.
  Json operation(std::size_t index) const {
    const auto& fields = transport.requests.at(index).fields;
    for (const auto& f : fields)
      if (f.name == "cipherText")
        return Json::parse(NetWork::encryptWithContents(f.value, 1, platform::Config::current().envelopeKey()));
    return Json();
  }
  std::vector<Json> operations(const std::string& businessType) const {
    std::vector<Json> out;
    for (std::size_t i = 0; i < transport.requests.size(); ++i) {
      Json op = operation(i);
      if (op.value("businessType", "") == businessType) out.push_back(op);
    }
    return out;
  }
  // Answers the latest request of a businessType as the service would.
  void answer(const std::string& businessType, const devservice::Reply& reply) {
    for (std::size_t i = transport.requests.size(); i-- > 0;) {
      if (operation(i).value("businessType", "") != businessType) continue;
      platform::HttpReply r;
      r.transportOk = true;
      r.status = 200;
      r.contentType = "application/json";
      r.body = QByteArray::fromStdString(
          json::dump(reply.toEnvelope(platform::Config::current().envelopeKey(), "http://127.0.0.1:1")));
      transport.respond(r, static_cast<int>(i));
      return;
    }
    ADD_FAILURE() << "no " << businessType << " request to answer";
  }

  platform::FakeHttpTransport transport;
  platform::ScopedHttpTransport scopedTransport{transport};
  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter scopedAlerts{alerts};
  std::vector<QUrl> pictureRequests;
  platform::ImageLoader pictures{[this](const QUrl& url, auto) { pictureRequests.push_back(url); }};
  platform::ScopedImageLoader scopedPictures{pictures};
  outside::ScopedFakeClients clients;
  shelltest::FakeApplicationDelegate delegate;
  platform::Window window;
  MainViewController* container = new MainViewController();
};

}  // namespace hometest
