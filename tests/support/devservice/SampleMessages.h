#pragma once
// The development service's messages over its store: the unread counts
// (1018), the three lists page by page (1019 parcel, 1020 system, 1061 bill
// messages), marking a message read (1021), and the device a member signs in
// on (the token of 1002, their push registration id). Its page sends a
// notification of a new message to the sample member's devices through the
// push broker, so a person sees the application's foreground alert and where
// each kind leads:
//
//   GET /devpush/                         the page: one link per kind
//   GET /devpush/send?kind=order|system|bill[&delay=SECONDS][&memberId=ID]
//       makes a new unread message of that kind and, after the delay (at
//       most a minute), sends its notification; answers what was sent
//
// Thread-safe: the store is; a delayed send runs on a thread of its own.
#include "support/devservice/DevService.h"
#include "support/devservice/PushPublisher.h"
#include "support/devservice/store/Messages.h"

#include <atomic>
#include <optional>

namespace devservice {

class Store;

class SampleMessages {
 public:
  static constexpr int kPageSize = 10;

  SampleMessages(Store& store, PushPublisher publisher);
  ~SampleMessages();

  std::optional<Reply> answer(const Json& operation, const Handler& previous);
  Handler handlerOver(Handler previous = {});
  std::optional<PageAnswer> page(const PageRequest& request);
  PageHandler pagesOver(PageHandler previous = {});

  // The notification of a new message of the kind for the member, sent
  // after the delay; "" when sent, else why not. The message stays either
  // way. Its addresses are under baseUrl, the service's own (DevService::baseUrl).
  std::string notify(const std::string& memberId, Messages::Kind kind, const std::string& baseUrl,
                     int delaySeconds = 0);

  Messages& messages() { return messages_; }

 private:
  Reply list(const Json& operation, Messages::Kind kind) const;
  Reply markRead(const Json& operation);

  Store& store_;
  Messages messages_;
  PushPublisher publisher_;
  std::atomic<long long> pushIds_;
  std::shared_ptr<std::atomic<bool>> alive_;
};

}  // namespace devservice
