#include "platform/AddressQuery.h"

#include <gtest/gtest.h>

TEST(AddressWithQuery, EscapesEveryValueAndJoinsAnExistingQuery) {
  const std::vector<platform::FormField> items{{"code", "a b+c/d=&e%\""}, {"grant_type", "authorization_code"}};
  const struct {
    const char* base;
    const char* expected;
  } cases[] = {
      {"http://h/t", "http://h/t?code=a%20b%2Bc%2Fd%3D%26e%25%22&grant_type=authorization_code"},
      {"http://h/t?id=1", "http://h/t?id=1&code=a%20b%2Bc%2Fd%3D%26e%25%22&grant_type=authorization_code"},
      {"http://h/t?", "http://h/t?code=a%20b%2Bc%2Fd%3D%26e%25%22&grant_type=authorization_code"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::addressWithQuery(c.base, items), c.expected) << c.base;
  EXPECT_EQ(platform::addressWithQuery("http://h/t", {}), "http://h/t");
}
