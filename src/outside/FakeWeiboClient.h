/*
 * Records every URL handed to the Weibo client, with its receiver, in urlCalls, and answers
 * handleOpenURLResult, which is true unless the test changes it.
 */
#pragma once
// Scriptable Weibo client for tests.
#include "outside/WeiboClient.h"

#include <vector>

namespace outside {

class FakeWeiboClient final : public WeiboClient {
 public:
  struct UrlCall {
    QUrl url;
    WeiboDelegate* receiver = nullptr;
  };
  bool handleOpenURLResult = true;
  std::vector<UrlCall> urlCalls;

 protected:
  bool doHandleOpenURL(const QUrl& url, WeiboDelegate* receiver) override {
    urlCalls.push_back({url, receiver});
    return handleOpenURLResult;
  }
};

}  // namespace outside
