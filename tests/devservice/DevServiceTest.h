#pragma once
// A running development service with the repository's development keys and a
// plain HTTP client that posts to it the way the application does.
#include "platform/HttpTransport.h"
#include "service/Envelope.h"
#include "support/devservice/DevService.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>

class DevServiceTest : public ::testing::Test {
 protected:
  void SetUp() override { svc.start(); }

  std::unique_ptr<httplib::Client> client() const {
    auto c = std::make_unique<httplib::Client>("127.0.0.1", svc.port());
    c->set_read_timeout(10, 0);
    return c;
  }

  httplib::Result postEnvelope(const service::RequestEnvelope& env) const {
    const QByteArray body = platform::encodeForm({{"signature", env.signature}, {"cipherText", env.cipherText}});
    return client()->Post("/api/index", body.toStdString(), "application/x-www-form-urlencoded; charset=utf-8");
  }

  httplib::Result post(const Json& operation) const { return postTo(svc.port(), operation); }

  // Posts operation, enveloped, to the service listening on port; a client of
  // its own each time, so that threads may post at once.
  httplib::Result postTo(int port, const Json& operation) const {
    const service::RequestEnvelope env =
        service::makeEnvelope(operation, config.envelopeKey(), config.signingConstant());
    const QByteArray body = platform::encodeForm({{"signature", env.signature}, {"cipherText", env.cipherText}});
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(10, 0);
    return c.Post("/api/index", body.toStdString(), "application/x-www-form-urlencoded; charset=utf-8");
  }

  // The reply object of an answer, its Data deciphered and parsed.
  Json openReply(const httplib::Result& res) const {
    EXPECT_TRUE(res);
    if (!res) return Json();
    std::optional<Json> reply = json::parse(res->body);
    EXPECT_TRUE(reply) << res->body;
    if (!reply) return Json();
    if (reply->contains("Data") && (*reply)["Data"].is_string()) {
      const std::string plain = service::encryptWithContents((*reply)["Data"], 1, config.envelopeKey());
      std::optional<Json> data = json::parse(plain);
      EXPECT_TRUE(data) << "Data did not decipher: " << (*reply)["Data"];
      if (data) (*reply)["Data"] = *data;
    }
    return *reply;
  }

  const platform::Config config = devservice::developmentConfig();
  devservice::DevService svc{config};
};
