/*
 * Serves the message operations and a push page over the Messages store. For 1002 it lets the
 * previous handler sign the member in first; when that reply succeeds with a memberId, it records
 * the sign-in token as that member's device. The other message codes need a signed-in member and
 * read or mark rows page by page. notify adds a message and builds a payload with a rising push
 * id, then sends it to the member's devices. The send happens at once, or on a detached thread
 * that checks alive_ after the delay.
 */
#include "support/devservice/SampleMessages.h"

#include "support/devservice/PayPageHtml.h"
#include "support/devservice/RequestFields.h"
#include "support/devservice/SampleRoad.h"
#include "support/devservice/store/SampleCompanies.h"
#include "support/devservice/store/Store.h"

#include <chrono>
#include <thread>

namespace devservice {

namespace {

// Registration ids become topic names: only letters, digits and dashes, so
// that no id names a wildcard or another device's topic.
bool plainToken(const std::string& token) {
  // Example: "abc-123" passes; "a/b", "#", an empty token or one over 128 characters fail.
  if (token.empty() || token.size() > 128) return false;
  for (char c : token)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') return false;
  return true;
}

// type is 1 for system, 2 for order and 3 for bill. msgId comes from the row's msgId for system
// messages but from id for the others. Only system rows carry webUrl and only order rows an
// orderId.
Json payloadFor(Messages::Kind kind, const Json& row, long long pushId) {
  Json p{{"_j_msgid", pushId}};
  switch (kind) {
    case Messages::Kind::System:
      p["type"] = 1;
      p["msgId"] = text(row, "msgId");
      p["weburl"] = text(row, "webUrl");
      break;
    case Messages::Kind::Order:
      p["type"] = 2;
      p["msgId"] = text(row, "id");
      p["orderId"] = text(row, "orderId");
      break;
    case Messages::Kind::Bill:
      p["type"] = 3;
      p["msgId"] = text(row, "id");
      break;
  }
  return p;
}

}  // namespace

SampleMessages::SampleMessages(Store& store, PushPublisher publisher)
    : store_(store),
      messages_(store.database()),
      publisher_(std::move(publisher)),
      pushIds_(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                   .count()),
      alive_(std::make_shared<std::atomic<bool>>(true)) {}

// Delayed send threads each hold a copy of this shared flag, so they can still read it after this
// object is gone.
SampleMessages::~SampleMessages() { *alive_ = false; }

std::optional<Reply> SampleMessages::answer(const Json& op, const Handler& previous) {
  const std::string code = text(op, "businessType");
  if (code == "1002") {
    // The previous handler must answer 1002; this class only observes its reply and returns it
    // unchanged.
    std::optional<Reply> reply = previous ? previous(op) : std::nullopt;
    const std::string token = text(op, "token");
    // A device is remembered only when the reply has data, its result is 1, the token passes
    // plainToken and data's memberId is non-empty.
    if (reply && reply->data && plainToken(token) && reply->result && json::toInt(*reply->result) == 1)
      if (const std::string member = json::stringValue(*reply->data, "memberId"); !member.empty())
        messages_.rememberDevice(token, member);
    return reply;
  }
  // Codes outside this set go to previous before any member check, so they are never refused here.
  if (code != "1018" && code != "1019" && code != "1020" && code != "1061" && code != "1021")
    return previous ? previous(op) : std::nullopt;
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  if (code == "1018") return Reply::success(messages_.unreadCounts(text(op, "memberId")));
  if (code == "1019") return list(op, Messages::Kind::Order);
  if (code == "1020") return list(op, Messages::Kind::System);
  if (code == "1061") return list(op, Messages::Kind::Bill);
  // Only 1021 reaches this line.
  return markRead(op);
}

Handler SampleMessages::handlerOver(Handler previous) {
  return [this, previous = std::move(previous)](const Json& op) { return answer(op, previous); };
}

Reply SampleMessages::list(const Json& op, Messages::Kind kind) const {
  // A missing pageIndex, or one below 1, becomes 1. The offset is (pageIndex - 1) * 10, so page 3
  // starts at row 20.
  const long long pageIndex = std::max<long long>(1, json::intValue(op, "pageIndex", 1));
  Messages::Page found = messages_.page(text(op, "memberId"), kind, (pageIndex - 1) * kPageSize, kPageSize);
  // A parcel message is its order's shipment row, on its company's colour as there.
  if (kind == Messages::Kind::Order)
    for (Json& row : found.rows) row["providerColor"] = sample::providerColor(text(row, "providerId"));
  // Ceiling division: 21 rows give (21 + 9) / 10 = 3 pages, and 0 rows give 0 pages.
  const long long pageTotal = (found.total + kPageSize - 1) / kPageSize;
  return Reply::success(Json{{"pageIndex", std::to_string(pageIndex)},
                             {"pageTotal", std::to_string(pageTotal)},
                             {"list", found.rows}});
}

Reply SampleMessages::markRead(const Json& op) {
  // A bill notification is marked read without naming its message.
  if (!json::find(op, "msgType")) return Reply::success();
  // An msgType that is present but unknown fails here; a false from markRead means the member has
  // no such message.
  const std::optional<Messages::Kind> kind = Messages::kindOfMsgType(text(op, "msgType"));
  if (!kind) return Reply::failure("消息类型不正确");
  if (!messages_.markRead(text(op, "memberId"), *kind, text(op, "msgId"))) return Reply::failure("消息不存在");
  return Reply::success();
}

std::string SampleMessages::notify(const std::string& memberId, Messages::Kind kind, const std::string& baseUrl,
                                   int delaySeconds) {
  // The message is stored first. For a parcel message add needs one of the member's orders and
  // gives nullopt without one, and then nothing is sent.
  const std::optional<Json> row = messages_.add(memberId, kind);
  if (!row) return "the member has no order for a parcel message";
  // withBaseUrl puts the row's addresses under the service's own base URL before the payload is
  // built.
  const Json payload = payloadFor(kind, withBaseUrl(*row, baseUrl), ++pushIds_);
  const std::vector<std::string> devices = messages_.devices(memberId);
  // With no delay, the publisher's own result is returned as the problem text.
  if (delaySeconds <= 0) return publisher_.send(devices, payload);
  // The thread copies the publisher, devices, payload and the alive_ pointer, so it keeps no
  // reference to this object.
  std::thread([publisher = publisher_, devices, payload, delaySeconds, alive = alive_] {
    std::this_thread::sleep_for(std::chrono::seconds(delaySeconds));
    if (*alive) publisher.send(devices, payload);
  }).detach();
  // A delayed send cannot report its outcome; only a missing broker is reported, and otherwise the
  // answer is "".
  return publisher_.broker().empty() ? "no push broker configured (push.broker)" : "";
}

std::optional<PageAnswer> SampleMessages::page(const PageRequest& request) {
  if (request.path == "/devpush/" || request.path == "/devpush/index.html") {
    PageView view{"发送推送通知", {{"会员", sample::kMemberId}, {"推送服务", publisher_.broker()}}, "", true, {}};
    // Each kind gets one link that sends immediately and one that sends after five seconds.
    for (const auto& [label, kind] : {std::pair{"系统消息", "system"}, {"订单消息", "order"}, {"账单消息", "bill"}}) {
      view.links.push_back({std::string(label) + "（立即）", std::string("/devpush/send?kind=") + kind, true});
      view.links.push_back({std::string(label) + "（5秒后）", std::string("/devpush/send?delay=5&kind=") + kind, false});
    }
    return htmlPage(view);
  }
  if (request.path != "/devpush/send") return std::nullopt;
  const std::optional<Messages::Kind> kind = Messages::kindNamed(request.item("kind"));
  if (!kind) return PageAnswer{WireAnswer{400, "text/plain; charset=utf-8", "kind must be order, system or bill\n"}, ""};
  // memberId defaults to the sample member.
  const std::string member = request.item("memberId").empty() ? sample::kMemberId : request.item("memberId");
  int delay = 0;
  try {
    // The delay is clamped to 0..60 seconds, so "90" becomes 60 and "-3" becomes 0. Text stoi
    // cannot read throws and reaches the 400 below.
    delay = request.item("delay").empty() ? 0 : std::clamp(std::stoi(request.item("delay")), 0, 60);
  } catch (const std::exception&) {
    return PageAnswer{WireAnswer{400, "text/plain; charset=utf-8", "delay must be a number of seconds\n"}, ""};
  }
  const std::string problem = notify(member, *kind, request.baseUrl, delay);
  // A problem from notify is answered as 503, even though the message has already been added.
  if (!problem.empty()) return PageAnswer{WireAnswer{503, "text/plain; charset=utf-8", problem + "\n"}, ""};
  return PageAnswer{WireAnswer{200, "text/plain; charset=utf-8",
                               delay > 0 ? "sending in " + std::to_string(delay) + " s\n" : "sent\n"},
                    ""};
}

PageHandler SampleMessages::pagesOver(PageHandler previous) {
  return [this, previous = std::move(previous)](const PageRequest& request) -> std::optional<PageAnswer> {
    // This class's own pages are tried first; any other path goes to previous.
    if (std::optional<PageAnswer> answer = page(request)) return answer;
    return previous ? previous(request) : std::nullopt;
  };
}

}  // namespace devservice
