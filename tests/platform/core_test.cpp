// The platform core: lenient JSON readers, the manual clock, notifications
// tied to their owners, configuration checks.
#include "platform/Config.h"
#include "platform/Json.h"
#include "platform/ClippedForLog.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/Scheduler.h"
#include "support/CommaDecimalLocale.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

// readInt accepts numbers or numeric text, trimming spaces (" 4" gives 4) and accepting
// whole-valued floats (3.0 gives 3); null, non-numeric text and arrays give nothing.
TEST(JsonReaders, NumbersAsNumberOrTextAndNullAsMissing) {
  const Json o = Json::parse(
      R"({"a":1,"b":"2","c":null,"d":"x","e":3.0,"f":" 4 ","g":true,"s":"text","n":12,"arr":[1]})");
  EXPECT_EQ(json::readInt(o, "a"), 1);
  EXPECT_EQ(json::readInt(o, "b"), 2);
  EXPECT_EQ(json::readInt(o, "c"), std::nullopt);
  EXPECT_EQ(json::readInt(o, "d"), std::nullopt);
  EXPECT_EQ(json::readInt(o, "e"), 3);
  EXPECT_EQ(json::readInt(o, "f"), 4);
  EXPECT_EQ(json::intValue(o, "missing", -1), -1);
  EXPECT_EQ(json::stringValue(o, "s"), "text");
  // stringValue also turns a number into its text: 12 gives "12".
  EXPECT_EQ(json::stringValue(o, "n"), "12");
  // A null value counts as missing, so the default is returned.
  EXPECT_EQ(json::stringValue(o, "c", "dflt"), "dflt");
  EXPECT_EQ(json::readString(o, "arr"), std::nullopt);
  EXPECT_TRUE(json::isText(o, "s"));
  EXPECT_FALSE(json::isText(o, "n"));
  EXPECT_EQ(json::find(o, "c"), nullptr);
  EXPECT_EQ(json::intValue(Json::array(), "a"), 0);  // not an object: nothing, never a throw
}

TEST(JsonReaders, AFlagIsZeroWhenItReadsAsZeroOrAsNoNumber) {
  const Json o = Json::parse(R"({"n":0,"t":"0","f":0.0,"x":"x","empty":"","one":1,"t1":"1","null":null})");
  // isZero is true for 0, "0" and 0.0 and for text that is no number ("x", ""), and false for 1,
  // "1", null and a missing key.
  for (const char* key : {"n", "t", "f", "x", "empty"}) EXPECT_TRUE(json::isZero(o, key)) << key;
  for (const char* key : {"one", "t1", "null", "missing"}) EXPECT_FALSE(json::isZero(o, key)) << key;
}

TEST(JsonParser, KeepsOrderNumbersAndTheLastOfARepeatedKey) {
  const auto v = json::parse(R"({"z":1,"a":[1,2.5,"x",null,true],"big":18446744073709551615,
    "huge":123456789012345678901234567890,"neg":-9007199254740993,"z":2,"s":"\u5feb\n"})");
  ASSERT_TRUE(v);
  // Keys keep their insertion order, and a repeated key keeps its first place but takes its last
  // value: z stays first and reads 2.
  EXPECT_EQ(v->begin().key(), "z");
  EXPECT_EQ((*v)["z"], 2);
  EXPECT_EQ((*v)["big"].get<std::uint64_t>(), 18446744073709551615ULL);
  EXPECT_TRUE((*v)["huge"].is_number_float());  // beyond 64 bits: read as a decimal number
  // -9007199254740993 is beyond the range a double holds exactly, so reading it back unchanged
  // shows it was kept as an integer.
  EXPECT_EQ((*v)["neg"].get<std::int64_t>(), -9007199254740993LL);
  EXPECT_EQ((*v)["s"], "快\n");
  EXPECT_EQ((*v)["a"], Json::parse(R"([1,2.5,"x",null,true])"));
  // Refused in turn: empty text, an unclosed object, a missing value, a trailing comma, an invalid
  // UTF-8 byte and a truncated literal.
  for (const char* bad : {"", "{", "{\"a\":}", "[1,]", "{\"a\":\"\xff\"}", "nul"}) EXPECT_FALSE(json::parse(bad)) << bad;
  EXPECT_EQ(json::parse(" \"ok\" "), Json("ok"));
}

TEST(JsonParser, RefusesTextsNestedPastTheBoundOrCarryingANul) {
  // Alternates object and array levels; a depth of 3 gives {"a":[{"a":inner}]}.
  const auto nested = [](int depth, const std::string& inner) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += i % 2 ? "[" : "{\"a\":";
    text += inner;
    for (int i = depth - 1; i >= 0; --i) text += i % 2 ? "]" : "}";
    return text;
  };
  // Either reader: simdjson, or nlohmann for what simdjson refuses (an integer beyond 64 bits).
  for (const std::string inner : {"1", "123456789012345678901234567890"}) {
    SCOPED_TRACE(inner);
    // Exactly kMaxDepth levels pass and one more is refused, for both the small and the big
    // integer.
    EXPECT_TRUE(json::parse(nested(json::kMaxDepth, inner)));
    EXPECT_FALSE(json::parse(nested(json::kMaxDepth + 1, inner)));
    EXPECT_FALSE(json::parse(nested(50000, inner)));  // once a stack overflow
    // Brackets inside strings are text, not depth.
    EXPECT_TRUE(json::parse("[\"" + std::string(5000, '[') + "\\\"{\"," + inner + "]"));
  }
  // A NUL after the value, at the very end, or inside a string makes the whole text refused.
  EXPECT_FALSE(json::parse(std::string("{\"Result\":1}\0garbage", 20)));
  EXPECT_FALSE(json::parse(std::string("{\"Result\":1}\0", 13)));
  EXPECT_FALSE(json::parse(std::string("{\"Msg\":\"a\0b\"}", 13)));
}

TEST(JsonReaders, NumbersBeyondSixtyFourBitsAreNoIntegers) {
  const auto o = json::parse(R"({"huge":1e300,"neg":-1e19,"u":18446744073709551615,"max":9223372036854775807,
    "min":-9223372036854775808,"lowest":-9.223372036854775808e18,"edge":9.223372036854775808e18,
    "frac":-2.9,"text":"99999999999999999999","big":123456789012345678901234567890})");
  ASSERT_TRUE(o);
  // Each of these lies outside long long or is text too long for it (1e300, -1e19, 2^64-1, 2^63
  // written as a float), so each reads like a missing key.
  for (const char* key : {"huge", "neg", "u", "edge", "text", "big"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(json::readInt(*o, key), std::nullopt);
    EXPECT_EQ(json::intValue(*o, key, -7), -7);  // like a missing key
  }
  EXPECT_EQ(json::readInt(*o, "max"), std::numeric_limits<long long>::max());
  EXPECT_EQ(json::readInt(*o, "min"), std::numeric_limits<long long>::min());
  // -9.223372036854775808e18 is exactly -2^63, the smallest long long, so it is accepted while
  // +2^63 at "edge" is not.
  EXPECT_EQ(json::readInt(*o, "lowest"), std::numeric_limits<long long>::min());
  // Fractions are cut toward zero: -2.9 gives -2.
  EXPECT_EQ(json::readInt(*o, "frac"), -2);
  EXPECT_EQ(json::toInt(Json(std::numeric_limits<double>::quiet_NaN())), std::nullopt);
  EXPECT_EQ(json::toInt(Json(-std::numeric_limits<double>::infinity())), std::nullopt);
}

TEST(JsonReaders, DecimalsReadWithAPointUnderEveryLocale) {
  // Sets up a locale whose decimal separator is a comma; the test is skipped if no such locale is
  // available.
  testsupport::CommaDecimalLocale comma;
  if (!comma.active()) GTEST_SKIP() << "no locale with a comma decimal point could be had";
  // leadingDecimal reads the number at the start of the text with a point as the separator:
  // leading space and trailing text are allowed, "200,5" stops at the comma and gives 200, and a
  // double sign, inf and overflow give nothing.
  const struct {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"200.5", 200.5}, {" 12.5元", 12.5}, {"+3.25", 3.25},  {"-0.5", -0.5}, {".5", 0.5},
               {"5.", 5.0},      {"1e2", 100.0},    {"200,5", 200.0}, {"abc", {}},    {"", {}},
               {"+-1", {}},      {"inf", {}},       {"1e999", {}}};
  for (const auto& c : cases) EXPECT_EQ(json::leadingDecimal(c.text), c.value) << c.text;
  EXPECT_EQ(json::readNumber(Json{{"n", "200.5"}}, "n"), 200.5);
}

TEST(JsonWriter, CompactWithTheServiceEscapes) {
  Json o;
  o["k"] = std::string("q\"b\\/\b\t\n\f\r\x01 快");
  o["a"] = "1";
  EXPECT_EQ(json::dump(o), "{\"k\":\"q\\\"b\\\\/\\b\\t\\n\\f\\r\\u0001 快\",\"a\":\"1\"}");
  // Bad text gives nullopt rather than a throw.
  EXPECT_EQ(json::parse("{bad"), std::nullopt);
}

TEST(ManualScheduler, RunsDueTasksInOrderAndDropsDeadOwners) {
  platform::ManualScheduler s;
  std::vector<std::string> log;
  auto owner = std::make_unique<QObject>();
  s.after(platform::Millis(2000), [&] { log.push_back("hint"); });
  auto tick = s.every(platform::Millis(1000), [&] { log.push_back("tick"); });
  s.after(platform::Millis(500), [&] { log.push_back("owned"); }, owner.get());
  s.after(platform::Millis(1500), [&] { log.push_back("dead"); }, owner.get());
  // At 999 ms only the 500 ms task has run; the first tick is still 1 ms away.
  s.advance(platform::Millis(999));
  EXPECT_EQ(log, (std::vector<std::string>{"owned"}));
  // Destroying the owner drops its pending 1500 ms task, so "dead" never appears.
  owner.reset();
  // Brings the clock to 2000 ms: a tick at 1000, then at 2000 the hint before the second tick.
  s.advance(platform::Millis(1001));
  // At 2000 ms the hint, scheduled first, runs before the second tick.
  EXPECT_EQ(log, (std::vector<std::string>{"owned", "tick", "hint", "tick"}));
  // Once the repeating tick is cancelled nothing remains, even over 5 s more.
  s.cancel(tick);
  s.advance(platform::Millis(5000));
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(s.pendingCount(), 0u);
}

TEST(NotificationCenter, ObserversGoAwayWithTheirOwner) {
  // The default center is shared beyond this test, so ownerB is removed at the end and the count
  // checks that nothing is left behind.
  auto& center = platform::NotificationCenter::defaultCenter();
  int a = 0, b = 0;
  Json seen;
  auto ownerA = std::make_unique<QObject>();
  QObject ownerB;
  center.addObserver(ownerA.get(), "postOrderInfo", [&](const platform::Notification& n) {
    ++a;
    seen = n.object;
  });
  center.addObserver(&ownerB, "postOrderInfo", [&](const platform::Notification&) { ++b; });
  center.post("postOrderInfo", Json{{"name", "张三"}});
  EXPECT_EQ(seen["name"], "张三");
  // Deleting ownerA removes its observer, so the second post reaches only ownerB: a stays 1 and b
  // becomes 2.
  ownerA.reset();
  center.post("postOrderInfo");
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  center.removeObserver(&ownerB);
  EXPECT_EQ(center.observerCount("postOrderInfo"), 0u);
}

TEST(Config, RefusesBrokenFilesWithAReason) {
  // Each broken text must throw a ConfigError whose message names the offending field: an ftp
  // scheme, a 3-character envelopeKey, a missing signingConstant.
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"not json", "not a JSON object"},
      {R"({"serviceBase":"ftp://x","envelopeKey":"12345678","signingConstant":"x"})", "serviceBase"},
      {R"({"serviceBase":"http://x","envelopeKey":"123","signingConstant":"x"})", "envelopeKey"},
      {R"({"serviceBase":"http://x","envelopeKey":"12345678"})", "signingConstant"},
  };
  for (const auto& [text, reason] : bad) {
    SCOPED_TRACE(text);
    try {
      platform::Config::fromJsonText(text);
      ADD_FAILURE() << "accepted";
    } catch (const platform::ConfigError& e) {
      EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
  }
  const auto c = platform::Config::fromJsonText(
      R"({"serviceBase":"http://h:1/","envelopeKey":"12345678","signingConstant":"abc","wechat":{"payAppId":"wx1"}})");
  // The trailing slash of serviceBase is dropped, and a dotted key reaches into a nested object.
  EXPECT_EQ(c.serviceBase(), "http://h:1");
  EXPECT_EQ(c.value("wechat.payAppId"), "wx1");
}

TEST(Log, SecretsNeverReachTheLog) {
  // Secret fields under several spellings (cheakCode, identityCdoe) and at several depths, next to
  // mobileNo, which must stay.
  const Json op = Json::parse(
      R"({"businessType":"1002","mobileNo":"138","password":"p1","nested":{"hx_userPwd":"p2","checkCode":"1234","cheakCode":"9"},"token":"t",
          "openid":"o1","openId_wx":"o2","openId_qq":"o3","wxgOpenId":"o4",
          "blankCardNo":"6222020200112233445","identityCdoe":"11010519491231002X"})");
  const std::string text = json::dump(platform::redacted(op));
  // The short secrets are searched with their quotes ("9", "t") so that they cannot match other
  // text in the dump.
  for (const char* secret : {"p1", "p2", "1234", "\"9\"", "\"t\"", "o1", "o2", "o3", "o4", "6222020200112233445",
                             "11010519491231002X"})
    EXPECT_EQ(text.find(secret), std::string::npos) << secret;
  EXPECT_NE(text.find("138"), std::string::npos);
  EXPECT_EQ(platform::redactedText("plain words"), "plain words");
  // Any non-empty value is masked as ***.
  EXPECT_STREQ(platform::masked("reg-1"), "***");
  EXPECT_STREQ(platform::masked(""), "") << "a log still tells that no value came";
}

TEST(Log, RedactorStopsAtTheReadersDepthBound) {
  // Deeper than any parsed reply can be: built in code (by moves only, as a
  // copy would recurse), 100,000 levels.
  Json deep = Json{{"password", "p"}};
  for (int i = 0; i < 100000; ++i) {
    Json outer = Json::array();
    outer.push_back(std::move(deep));
    deep = std::move(outer);
  }
  Json value = Json::object();
  // A secret three levels down is still masked next to the deep branch.
  value["shallow"] = Json{{"a", {{"b", {{"token", "t"}, {"keep", 1}}}}}};
  value["deep"] = std::move(deep);  // last: a later key would copy it while making room
  const Json cut = platform::redacted(value);
  EXPECT_EQ(cut["shallow"]["a"]["b"], (Json{{"token", "***"}, {"keep", 1}}));
  const Json* at = &cut["deep"];
  int depth = 1;
  while (at->is_array()) at = &(*at)[0], ++depth;
  EXPECT_EQ(*at, "...");
  EXPECT_EQ(depth, json::kMaxDepth);
}

TEST(Log, ClippedTextKeepsWholeCharactersAndTellsTheLength) {
  struct Case {
    std::string text;
    std::size_t limit;
    std::string logged;
  };
  // The limit is in bytes; a clipped text ends with an ellipsis and the full byte length, e.g. 513
  // 'a' bytes keep 512 and tell 513.
  const std::vector<Case> cases = {
      {"short", 512, "short"},
      {std::string(512, 'a'), 512, std::string(512, 'a')},
      {std::string(513, 'a'), 512, std::string(512, 'a') + "… (513 bytes)"},
      // "通知" is two three-byte characters: a cut inside the second keeps only the first.
      {"通知!", 4, "通… (7 bytes)"},
      {"通知!", 2, "… (7 bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20) + " limit " + std::to_string(c.limit));
    EXPECT_EQ(platform::clippedForLog(c.text, c.limit), c.logged);
  }
  // A 10 MiB text is clipped to under 600 bytes under the default limit.
  EXPECT_LT(platform::clippedForLog(std::string(10 << 20, 'x')).size(), 600u);
}
