#pragma once
// What the payment tests share: the shipping screens' test set-up (a signed-in
// member, the service answered in-process, alerts recorded, a manual clock,
// instant animations), scriptable WeChat and Alipay clients, and the TEST
// order-signing keys of tests/support/fixtures/alipay-test-vectors.json.
#include "money/PendingPayment.h"
#include "money/WalletCenter.h"
#include "outside/FakeClients.h"
#include "shell/PullToRefreshTableView.h"
#include "shipping/ListScreenTest.h"
#include "support/ScreenPictures.h"
#include "support/TestHome.h"

#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>

namespace moneytest {

using liststest::Heard;
using devservice::Reply;

// The fixture of known answers, made by scripts/make-alipay-test-vectors.
inline const Json& alipayVectors() {
  static const Json vectors = [] {
    QFile file(testsupport::fixturePath(QStringLiteral("alipay-test-vectors.json")));
    if (!file.open(QIODevice::ReadOnly)) return Json();
    return json::parse(file.readAll().toStdString()).value_or(Json());
  }();
  return vectors;
}

// The fixture's key of that size: {"bits", "privateKey", "publicKey"}.
inline Json testKey(int bits) {
  for (const Json& key : alipayVectors().value("keys", Json::array()))
    if (key.value("bits", 0) == bits) return key;
  return Json::object();
}

// Each character as a key press sent to the field, as typed keys reach it.
inline void keysInto(QLineEdit* field, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(field, &press);
  }
}
inline void backspaceIn(QLineEdit* field) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QCoreApplication::sendEvent(field, &press);
}

// Scrolls a paged list past its end, as a finger does to load the next page.
inline void pullUp(PullToRefreshTableView* table) {
  table->setContentOffset(QPointF(0, 0));
  table->setContentOffset(QPointF(0, table->maximumContentOffset().y() + PullToRefreshTableView::kPullUpThreshold + 1));
}

// The wallet as the bills and withdrawal screens find it below them.
class StandInWallet : public BaseViewController, public WalletCenter {
 public:
  void startRequest() override { ++reloads; }
  int reloads = 0;
};

class MoneyScreenTest : public liststest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    NetWork::getNetWork().setUserInfoDic(
        Json{{"memberId", "10086"}, {"memberName", "张小明"}, {"mobileNo", "13800138000"}});
    platform::Config config = devservice::developmentConfig();
    config.set("alipay.privateKey", testKey(1024).value("privateKey", ""));
    platform::Config::setCurrent(config);
    money::PendingPayment::shared().clear();
  }
  void TearDown() override {
    money::PendingPayment::shared().clear();
    ListScreenTest::TearDown();
  }

  outside::ScopedFakeClients clients;
};

// Draws money screens for people to look at into the screens folder (the
// drawing programs' fixtures).
class MoneyPicturesTest : public MoneyScreenTest {
 protected:
  void SetUp() override {
    dir = testsupport::screensDir();
    MoneyScreenTest::SetUp();
  }
  void save(const QString& name) {
    runPendingEvents();
    ASSERT_TRUE(testsupport::savePicture(window, dir, name)) << name.toStdString();
  }
  QString dir;
};

}  // namespace moneytest
