/*
 * Builds the common harness entries that feed outside input into the program's readers under
 * assertions, plus the name table the replay driver and fuzz targets look them up in. setUp
 * installs the process-wide fakes (recording alerts, a fake HTTP transport) and a temporary data
 * root once, and every entry relies on them. replyBody builds a reply from the input's first byte,
 * sends one request through the network client and answers it from the fake transport. The other
 * entries parse or load their text and walk the result with readAll, checking round trips where a
 * value is written back.
 */
#include "harness/Harness.h"

#include "platform/AlertPresenter.h"
#include "platform/Config.h"
#include "platform/HttpTransport.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/UserDefaults.h"
#include "service/Envelope.h"
#include "service/NetWork.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace fuzzharness {

namespace {

// What the service and stray servers label their bodies with; index 0 is the service's own.
constexpr std::array<const char*, 11> kContentTypes = {
    "application/json; charset=utf-8", "application/json", "text/html; charset=utf-8", "text/plain; charset=utf-8",
    "text/json", "text/javascript", "application/json; charset=\"UTF-8\"", "text/plain; charset=gbk",
    "application/json; charset=x-unknown", "application/octet-stream", ""};
// Result of a payload's reply, by the first byte: success, failure, success as text, neither.
const std::array<Json, 4> kResults = {Json(1), Json(0), Json("1"), Json(2)};

// Never deleted, so setUp can install it as the presenter for the life of the process.
platform::RecordingAlertPresenter& alerts() {
  static auto* a = new platform::RecordingAlertPresenter();
  return *a;
}

platform::FakeHttpTransport& http() {
  static auto* h = new platform::FakeHttpTransport();
  return *h;
}

}  // namespace

// Aborts rather than throws, so the fuzzer records the input as a crash with the printed reason.
void check(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "harness check failed: %s\n", what);
  std::abort();
}

void readAll(const Json& value, int depth) {
  // The reply payload is walked from depth 1 because it sat inside the envelope, hence one level
  // of slack over the reader's bound.
  check(depth <= json::kMaxDepth + 1, "a value read from outside nests past the reader's bound");
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      (void)json::readInt(value, it.key());
      (void)json::readNumber(value, it.key());
      (void)json::readString(value, it.key());
      readAll(*it, depth + 1);
    }
  } else if (value.is_array()) {
    for (const Json& v : value) readAll(v, depth + 1);
  } else {
    (void)json::toInt(value);
  }
}

// The static flag makes every call after the first a no-op, so each entry may call it freely.
void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  // The arguments are static because the application object keeps referring to them after
  // construction.
  static int argc = 1;
  static char name[] = "velko-fuzz";
  static char* argv[] = {name, nullptr};
  // Pictures need the GUI application; nothing is shown.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);  // lives as long as the process
  // The data root is set before the preferences reload and the fakes are installed, so nothing
  // reads or writes the real home.
  static auto* home = new QTemporaryDir();
  platform::setDataRoot(home->path());
  platform::UserDefaults::standard().reload();
  platform::Config::setCurrent(platform::Config::load(VELKO_DEV_CONFIG));
  platform::AlertPresenter::setInstance(&alerts());
  platform::HttpTransport::setInstance(&http());
  // The diagnostics run (they read the reply too) but print nothing.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

// The inverse of replyBody's choice: "" gives 10, and an unknown type gives 0, the service's own
// label.
unsigned char replyTypeByte(std::string_view contentType) {
  for (std::size_t i = 0; i < kContentTypes.size(); ++i)
    if (contentType == kContentTypes[i]) return static_cast<unsigned char>(i);
  return 0;
}

// Skips the text "1", so a Result of 2 gives 0x83 and an unlisted result falls back to 0x80,
// success.
unsigned char payloadResultByte(int result) {
  for (std::size_t i = 0; i < kResults.size(); ++i)
    if (kResults[i].is_number() && kResults[i] == result) return static_cast<unsigned char>(0x80 + i);
  return 0x80;
}

void replyBody(std::string_view input) {
  if (input.empty()) return;
  const auto first = static_cast<unsigned char>(input.front());
  input.remove_prefix(1);
  platform::HttpReply reply;
  reply.transportOk = true;
  reply.status = 200;
  if (first < 0x80) {
    // The byte wraps: 0x0A % 11 picks the empty label, and 0x0B wraps back to index 0.
    reply.contentType = kContentTypes[first % kContentTypes.size()];
    reply.body = QByteArray(input.data(), static_cast<qsizetype>(input.size()));
  } else {
    Json envelope = Json::object();
    // For example, 0x81 % 4 is 1, which picks Result 0, a failure.
    envelope["Result"] = kResults[first % kResults.size()];
    envelope["Msg"] = "";
    envelope["Data"] = service::encryptWithContents(std::string(input), 0, platform::Config::current().envelopeKey());
    reply.contentType = kContentTypes[0];
    reply.body = QByteArray::fromStdString(json::dump(envelope));
  }

  // Cleared first, so the alert check below sees only this reply's alerts.
  alerts().shown.clear();
  int outcomes = 0;
  bool failedWithNothing = false;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1002"}},
      [&](const Json& payload) {
        ++outcomes;
        readAll(payload, 1);
      },
      [&](const Json& whole) {
        ++outcomes;
        // A null reply is how the client reports a transport failure, which must come with the
        // network alert.
        failedWithNothing = whole.is_null();
        if (!failedWithNothing) {
          check(whole.is_object(), "a failure callback got a reply that is not a dictionary");
          readAll(whole, 0);
        }
      });
  // Delivers the reply synchronously to the pending request, and then the recorded request is
  // dropped so requests do not pile up across inputs.
  http().respond(reply);
  http().requests.clear();
  check(outcomes <= 1, "one reply reached more than one callback");
  if (failedWithNothing)
    check(!alerts().shown.empty() && alerts().shown.back().message == kNetworkFailureText,
          "a transport failure without the network alert");
}

void jsonText(std::string_view input) {
  (void)platform::redactedText(std::string(input));
  const std::optional<Json> value = json::parse(input);
  if (!value) return;
  readAll(*value, 0);
  const std::string text = json::dump(*value);
  // Dumping and parsing again must give an equal value, so the writer and the reader agree on
  // every accepted input.
  const std::optional<Json> again = json::parse(text);
  check(again && *again == *value, "a parsed value does not read back the same from its own text");
}

void configText(std::string_view input) {
  try {
    const platform::Config c = platform::Config::fromJsonText(std::string(input));
    // Any configuration that is accepted must carry an 8-byte envelope key and a signing constant.
    check(c.envelopeKey().size() == 8 && !c.signingConstant().empty(), "a configuration without its keys was accepted");
    (void)c.value("wechat.appId");
  } catch (const platform::ConfigError&) {
    // A refusal with a reason is the expected answer to a broken file.
  }
}

void storedMemberRecord(std::string_view input) {
  platform::UserDefaults::standard().setString(kLoginRecordKey, std::string(input));
  // The reset makes the next getNetWork() build a client that reads the record just stored.
  NetWork::resetForTesting();
  const NetWork& client = NetWork::getNetWork();
  if (const Json* record = client.userInfoDic()) {
    check(record->is_object(), "a member record that is not a dictionary");
    readAll(*record, 0);
    (void)client.memberId();
    (void)json::dump(platform::redacted(*record));
  }
}

const std::vector<Target>& targets() {
  static const std::vector<Target> all = {
      {"reply", replyBody},          {"json", jsonText},          {"config", configText},
      {"member-record", storedMemberRecord}, {"preferences", preferencesFile}, {"vcard", vCardText},
      {"picture", downloadedPicture},        {"chat-stanza", chatStanzas}};
  return all;
}

// Only this file's table is searched, and a name that is absent returns null.
const Target* target(std::string_view name) {
  for (const Target& t : targets())
    if (t.name == name) return &t;
  return nullptr;
}

}  // namespace fuzzharness
