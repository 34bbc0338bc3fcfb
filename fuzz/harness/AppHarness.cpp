#include "harness/AppHarness.h"

#include "app/AppDelegate.h"
#include "app/PushPayload.h"
#include "app/SingleInstance.h"
#include "outside/PushClient.h"
#include "platform/NotificationCenter.h"
#include "shell/Membership.h"
#include "shell/VLWebViewController.h"
#include "shipping/AddressRecord.h"
#include "shipping/OrderDetailRecord.h"
#include "shipping/ProviderRecord.h"
#include "shipping/RegionRecord.h"
#include "shipping/WaybillRecords.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QUrl>

#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace fuzzharness {

namespace {

// What a return may tell the screens waiting on it.
constexpr std::array<const char*, 3> kReturnNotifications = {"success", "alicallback", "wxauthcallback"};

// The delegate the addresses go to, with a count of what it posted.
struct Delegate {
  AppDelegate delegate;
  QObject observer;
  std::map<std::string, int> posted;

  Delegate() {
    for (const char* name : kReturnNotifications)
      platform::NotificationCenter::defaultCenter().addObserver(&observer, name,
                                                                [this, name](const auto&) { ++posted[name]; });
  }
};

Delegate& delegate() {
  static auto* d = new Delegate();  // lives as long as the process, as the program's does
  return *d;
}

// One address, sorted as the program sorts it, posts each notification at most once.
void sort(const QUrl& url) {
  Delegate& d = delegate();
  d.posted.clear();
  d.delegate.openURL(url);
  d.delegate.openURL(url, "com.example.browser", Json::object());
  for (const auto& [name, count] : d.posted) check(count <= 2, "one return posted the same notification twice");
}

bool writeSome(int fd, const QByteArray& bytes, qsizetype& done) {
  const ssize_t n = ::send(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done), MSG_NOSIGNAL);
  if (n > 0) done += n;
  return n > 0 || errno == EAGAIN || errno == EINTR;
}

// One call on the channel carrying one message. The channel reads on this same
// thread: write a little, let it read, repeat; it hangs up on an over-long line.
void callChannel(const QString& name, const QByteArray& message) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray path = QFile::encodeName(name);
  check(path.size() < static_cast<qsizetype>(sizeof address.sun_path), "the channel's path is too long");
  std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  check(fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0,
        "the channel cannot be reached");
  qsizetype done = 0;
  const QDeadlineTimer deadline(5000);
  while (done < message.size() && !deadline.hasExpired() && writeSome(fd, message, done))
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  ::close(fd);
}

}  // namespace

void pushNotification(std::string_view input) {
  const std::optional<Json> payload =
      outside::notificationFromBytes(QByteArray(input.data(), static_cast<qsizetype>(input.size())));
  if (!payload) return;
  check(payload->is_object(), "a notification that is not a dictionary reached the delegate");
  const std::optional<PushPayload> push = PushPayload::from(*payload);
  if (!push) return;
  const int type = static_cast<int>(push->type);
  check(type >= 0 && type <= 3, "a notification was read as a kind the routing does not know");
  // What the routing opens for each kind: a web page only at a web address.
  const QUrl page(QString::fromStdString(push->weburl));
  if (VLWebViewController::isLoadable(page)) {
    const QString scheme = page.scheme().toLower();
    check(scheme == QLatin1String("http") || scheme == QLatin1String("https"), "a notification opens a page that is not on the web");
  }
  (void)QString::fromStdString(push->orderId);
}

void incomingAddress(std::string_view input) {
  sort(QUrl(QString::fromUtf8(input.data(), static_cast<qsizetype>(input.size()))));
}

void singleInstanceLines(std::string_view input) {
  static constexpr const char* kEnd = "velko-fuzz:end";
  static bool endSeen = false;
  static SingleInstance* channel = [] {
    auto* c = new SingleInstance();
    check(c->listen([](const QString& message) {
      // An empty message is a launch without an address: come to the front.
      check(message.size() < SingleInstance::kMaxMessageBytes && SingleInstance::isOneLine(message),
            "the channel handed on a long line or two as one");
      if (message == QLatin1String(kEnd)) endSeen = true;
      else sort(QUrl(message));  // what the program does with each line
    }),
          "the channel does not listen");
    return c;
  }();
  // The input is one call; a second call, made once the first has hung up,
  // says when the channel has handled the first (a call carries one message,
  // so the marker cannot ride in the same call).
  endSeen = false;
  callChannel(channel->name(), QByteArray(input.data(), static_cast<qsizetype>(input.size())) + "\n");
  QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  callChannel(channel->name(), QByteArray(kEnd) + "\n");
  const QDeadlineTimer settle(2000);
  while (!endSeen && !settle.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  check(endSeen, "the channel stopped answering calls");
}

void shippingRecords(std::string_view input) {
  const std::optional<Json> parsed = json::parse(input);
  if (!parsed) return;
  const Json& v = *parsed;
  const AddressRecord address(v);
  (void)address.regionText();
  (void)address.joinedAddress();
  (void)address.isDefault();
  const OrderDetailRecord order(v);
  (void)order.status();
  for (const QString& text : {order.providerNameText(), order.postNameText(), order.postAddressText(),
                              order.acceptanceAddressText(), order.orderText(), order.goodsText(), order.channelText(),
                              order.timeText(), order.waybillField().text, order.waybillField().placeholder})
    (void)text.size();
  (void)order.steps();
  for (const ProviderSection& section : providerSectionsFromPayload(v)) {
    check(!section.letter.empty(), "a company section without its letter");
    for (const ProviderRecord& p : section.list) {
      const ProviderRecord back = ProviderRecord::fromCarriedForm(p.carriedForm());
      check(back.providerId == p.providerId && back.providerName == p.providerName &&
                back.providerLogo == p.providerLogo && back.providerTel == p.providerTel,
            "a company handed on by notification does not read back the same");
    }
  }
  for (const RegionSection& section : regionSectionsFromPayload(v))
    check(!section.letter.empty(), "a region section without its letter");
  for (const LookupHistoryRow& row : lookupHistoryFromPayload(v)) readAll(row.dic, 0);
  (void)WaybillTrace::fromPayload(v);
  (void)traceSteps(v, "status");
  (void)isPayingMember(&v);
}

const std::vector<Target>& appTargets() {
  static const std::vector<Target> all = {{"push", pushNotification},
                                          {"address", incomingAddress},
                                          {"single-instance", singleInstanceLines},
                                          {"shipping-records", shippingRecords},
                                          {"bill-pages", billPages},
                                          {"community-pages", communityPages},
                                          {"shipment-pages", shipmentPages}};
  return all;
}

const Target* anyTarget(std::string_view name) {
  if (const Target* t = target(name)) return t;
  for (const Target& t : appTargets())
    if (t.name == name) return &t;
  return nullptr;
}

}  // namespace fuzzharness
