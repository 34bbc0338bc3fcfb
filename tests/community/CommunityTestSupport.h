#pragma once
// What the community screen tests share: the list screens' set-up (a window
// with a navigation stack whose root stands for the home screen, a signed-in
// paying member, the service answered in-process, alerts recorded, a manual
// clock, instant animations), a scriptable sharing client, and the share
// summary the development service gives the sample member.
#include "outside/FakeClients.h"
#include "shipping/ListScreenTest.h"

namespace communitytest {

using devservice::Reply;

inline Json summary(const std::string& shareWebUrl = "http://127.0.0.1:8080/Frontweb/shareInvite") {
  return Json{{"buddyTotal", "12"},         {"amuonts", "30"},
              {"cashBack", "5"},            {"shareNo", "VK8A3D"},
              {"shareWebUrl", shareWebUrl}, {"shareTitle", "Velko寄快递"},
              {"shareDescribe", "上门取件还便宜"}, {"shareImage", "http://127.0.0.1:8080/static/avatar-small.jpeg"}};
}

class CommunityScreenTest : public liststest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    NetWork::getNetWork().setUserInfoDic(
        Json{{"memberId", "1001"}, {"memberName", "张小明"}, {"isVL", "2"}, {"shareNo", "VK8A3D"}});
  }
  std::string recordValue(const char* key) const { return json::stringValue(*NetWork::getNetWork().userInfoDic(), key); }

  outside::ScopedFakeClients clients;
};

}  // namespace communitytest
