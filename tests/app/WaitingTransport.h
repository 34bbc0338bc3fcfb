#pragma once
// A transport whose blocking fetches wait as the network module's do: in a
// nested event loop, for real time, so that timers, replies and incoming
// calls are served during the wait.
#include "platform/HttpTransport.h"

#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace testsupport {

class WaitingTransport final : public platform::HttpTransport {
 public:
  std::chrono::milliseconds wait{400};
  // Runs 50 ms into every wait, from inside it.
  std::function<void()> duringWait;
  platform::HttpReply reply;
  std::vector<std::string> blockingUrls;
  int waitsUnderWay = 0;
  int deepest = 0;

  void postForm(const std::string&, const std::vector<platform::FormField>&, platform::HttpCallback) override {}
  void postMultipart(const std::string&, const std::vector<platform::FormField>&, const platform::FilePart&,
                     platform::HttpCallback) override {}
  platform::HttpReply fetchBlocking(platform::HttpMethod, const std::string& url, std::chrono::milliseconds) override {
    blockingUrls.push_back(url);
    deepest = std::max(deepest, ++waitsUnderWay);
    QEventLoop loop;
    QTimer::singleShot(wait, &loop, &QEventLoop::quit);
    if (duringWait) QTimer::singleShot(50, &loop, duringWait);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    --waitsUnderWay;
    return reply;
  }
};

}  // namespace testsupport
