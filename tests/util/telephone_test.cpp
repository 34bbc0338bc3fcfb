/*
 * Tests util::isTelephoneText and util::dialTelephone against a recorder that replaces the shared
 * Application's URL opener. Text made of telephone characters opens exactly one tel: URL whose
 * path is the text unchanged. Anything else opens nothing and logs "not dialling".
 */
#include "util/Telephone.h"

#include "platform/Application.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Resetting the shared Application on construction and destruction keeps one case's opener from
// reaching the next.
struct Dialled {
  Dialled() {
    platform::Application::shared().resetForTesting();
    platform::Application::shared().setURLOpener([this](const QUrl& url) {
      urls.push_back(url);
      return true;
    });
  }
  ~Dialled() { platform::Application::shared().resetForTesting(); }
  std::vector<QUrl> urls;
};

}  // namespace

TEST(Telephone, OnlyTelephoneCharactersAreDialled) {
  // Allowed characters include digits, "+", spaces, "-", ",", "#" and "*".
  for (const char* number : {"95338", "+86 755-8888 8888", "400-111-1111,2#", "*21#", "0"}) {
    SCOPED_TRACE(number);
    Dialled dialled;
    EXPECT_TRUE(util::isTelephoneText(QString::fromUtf8(number)));
    EXPECT_TRUE(util::dialTelephone(QString::fromUtf8(number)));
    ASSERT_EQ(dialled.urls.size(), 1u);
    EXPECT_EQ(dialled.urls[0].scheme(), QStringLiteral("tel"));
    EXPECT_EQ(dialled.urls[0].path(), QString::fromUtf8(number));
  }
}

TEST(Telephone, AnythingElseOpensNothingAndIsLogged) {
  // Rejected: empty text, ";", URLs, "/", full-width digits, newlines, a tel: prefix and a query.
  for (const char* text : {"", "95338;evil", "https://evil.example/x", "95338/../sms", "9533８", "123\n456",
                           "tel:95338", "95338?body=x", "１２３"}) {
    SCOPED_TRACE(text);
    Dialled dialled;
    testsupport::LogCapture log;
    EXPECT_FALSE(util::isTelephoneText(QString::fromUtf8(text)));
    EXPECT_FALSE(util::dialTelephone(QString::fromUtf8(text)));
    EXPECT_TRUE(dialled.urls.empty());
    EXPECT_TRUE(log.contains(QStringLiteral("not dialling")));
  }
}
