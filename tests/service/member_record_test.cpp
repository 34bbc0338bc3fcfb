// The member record: stored whole, changed one key at a time, cleared, and
// read back by the next launch.
#include "ServiceTestBase.h"

#include "platform/NotificationCenter.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"

#include <QFile>
#include <QObject>

namespace {

// Each test starts from the fresh home, development configuration and reset NetWork that
// ServiceTest sets up.
class MemberRecord : public ServiceTest {
 protected:
  // A new launch: the preferences are read from disk and NetWork is created anew.
  NetWork& relaunch() {
    // The reload comes before the reset, so the NetWork made next reads preferences as they were
    // read back from disk.
    platform::UserDefaults::standard().reload();
    NetWork::resetForTesting();
    return NetWork::getNetWork();
  }
  // The sample mixes text, the number 2 and a null, so the tests can show that each kind of value
  // comes back unchanged after storage.
  const Json sample = Json::parse(
      R"({"memberId":"1001","hx_userId":"u1001","hx_userPwd":"p","isVL":2,"memberName":"小王","extra":null})");
};

TEST_F(MemberRecord, SignInRecordSurvivesRestartAndAnnouncesItself) {
  QObject owner;
  int logins = 0;
  // The observer is tied to the local owner. The count shows that storeLoginRecord posts
  // "userloginApp" exactly once.
  platform::NotificationCenter::defaultCenter().addObserver(&owner, "userloginApp",
                                                            [&](const platform::Notification&) { ++logins; });
  NetWork::getNetWork().storeLoginRecord(sample);
  EXPECT_EQ(logins, 1);
  // The record is kept under "loginJsonStrng" as the text json::dump makes of it.
  EXPECT_EQ(platform::UserDefaults::standard().stringForKey("loginJsonStrng"), json::dump(sample));
  NetWork& next = relaunch();
  ASSERT_NE(next.userInfoDic(), nullptr);
  EXPECT_EQ(*next.userInfoDic(), sample);
  EXPECT_EQ(next.memberId(), "1001");
}

TEST_F(MemberRecord, OneKeyChangeKeepsEveryOtherKey) {
  NetWork::getNetWork().storeLoginRecord(sample);
  // isVL goes from the number 2 to the text "2", so the expected record proves the new value
  // replaces the old one with the kind it was given.
  NetWork::getNetWork().userInfoValueChange("isVL", "2");
  NetWork::getNetWork().userInfoValueChange("memberName", nullptr);  // nil value: nothing happens
  Json expected = sample;
  expected["isVL"] = "2";
  // Only isVL differs: memberName and the null extra are kept.
  EXPECT_EQ(*relaunch().userInfoDic(), expected);
}

TEST_F(MemberRecord, OneKeyChangeWithoutRecordCreatesOne) {
  NetWork::getNetWork().userInfoValueChange("shareNo", "ABC123");
  // With no record stored, one change creates a record that holds only that key.
  EXPECT_EQ(*relaunch().userInfoDic(), Json::parse(R"({"shareNo":"ABC123"})"));
}

TEST_F(MemberRecord, NilValueWritesNothing) {
  NetWork::getNetWork().userInfoValueChange("x", nullptr);
  EXPECT_EQ(NetWork::getNetWork().userInfoDic(), nullptr);
  // A nil value creates no empty record either: nothing is written under the record's key.
  EXPECT_FALSE(platform::UserDefaults::standard().contains("loginJsonStrng"));
}

TEST_F(MemberRecord, SignOutClearsOnlyTheRecord) {
  auto& defaults = platform::UserDefaults::standard();
  // The push token and device ID are set before sign-in and must outlive sign-out, so
  // loginOutCleanData removes only the member record.
  defaults.setString("PushToken", "push-1");
  defaults.setString("DeviceID", "dev-1");
  NetWork::getNetWork().storeLoginRecord(sample);
  NetWork::getNetWork().loginOutCleanData();
  EXPECT_EQ(NetWork::getNetWork().userInfoDic(), nullptr);
  relaunch();
  EXPECT_EQ(NetWork::getNetWork().userInfoDic(), nullptr);
  EXPECT_EQ(defaults.stringForKey("PushToken"), "push-1");
  EXPECT_EQ(defaults.stringForKey("DeviceID"), "dev-1");
}

TEST_F(MemberRecord, CorruptStoredRecordStartsSignedOut) {
  // The brackets nest 50,000 deep inside an otherwise valid object.
  const std::string deep = "{\"memberId\":\"1\",\"x\":" + std::string(50000, '[') + std::string(50000, ']') + "}";
  // The bad texts are a truncated object, an array, null, text that is not JSON, and nesting too
  // deep. Each must leave the next launch signed out rather than fail.
  for (const std::string& bad : {std::string("{\"memberId\":"), std::string("[1,2]"), std::string("null"),
                                 std::string("not json"), deep}) {
    SCOPED_TRACE(bad.substr(0, 40));
    platform::UserDefaults::standard().setString("loginJsonStrng", bad);
    // Writes to disk now, so the relaunch's reload reads the bad text.
    platform::UserDefaults::standard().synchronize();
    EXPECT_EQ(relaunch().userInfoDic(), nullptr);
  }
}

TEST_F(MemberRecord, UnreadablePreferenceFileIsSetAsideNotFatal) {
  // Flushes the pending preferences first, so that the bytes written next are what the relaunch
  // reads.
  platform::UserDefaults::standard().synchronize();
  {
    QFile f(platform::preferencesPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The length is given as 24 because the bytes contain NULs, which would otherwise end the
    // write early.
    f.write("\x00\x01[General\xff\xfe\n=\n\x00garbage", 24);
  }
  NetWork& n = relaunch();
  EXPECT_EQ(n.userInfoDic(), nullptr);
  n.storeLoginRecord(sample);  // the store keeps working afterwards
  // The new record reaches disk and is read back, so the unreadable file did not stay in the way.
  EXPECT_EQ(*relaunch().userInfoDic(), sample);
}

}  // namespace
