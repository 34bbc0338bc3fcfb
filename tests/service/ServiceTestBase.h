#pragma once
// A NetWork under test: development configuration, a recording alert
// presenter, a fake transport and a fresh data root.
#include "platform/AlertPresenter.h"
#include "platform/Config.h"
#include "platform/HttpTransport.h"
#include "service/NetWork.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

inline platform::Config testConfig(const std::string& base = "http://127.0.0.1:9") {
  return platform::Config::fromJsonText(R"({"serviceBase":")" + base +
                                        R"(","envelopeKey":"5E3A9C1F","signingConstant":"qWkTzRbXmPfLsHdNvGcJyEaU"})");
}

class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::resetHome();
    platform::Config::setCurrent(testConfig());
    NetWork::resetForTesting();
  }
  void TearDown() override { NetWork::resetForTesting(); }

  platform::RecordingAlertPresenter alerts;
  platform::ScopedAlertPresenter alertScope{alerts};
};
