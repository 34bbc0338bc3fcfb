#pragma once
// The members' messages in three kinds (parcel messages about an order,
// system messages with a web page, bill messages about a reward), each read
// or unread, and the devices a member signed in on (their push registration
// ids), which a notification of a new message is sent to. A message reads
// back as its list sends it: a parcel message as the order's shipment row
// with "id" and "IsRead"; a system message as {title, describe, creatDate,
// isNew, webUrl, msgId}; a bill message as {title, discription, createDate,
// isread, orderType, orderId, id, expensesName, amount, share...}. Flags and
// ids are text, as the service sends them.
#include "support/devservice/store/Database.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace devservice {

class Messages {
 public:
  enum class Kind { Order, System, Bill };
  // "1" parcel, "2" system, "3" bill (the msgType of 1021); nullopt otherwise.
  static std::optional<Kind> kindOfMsgType(const std::string& msgType);
  // "order", "system", "bill"; nullopt otherwise.
  static std::optional<Kind> kindNamed(const std::string& name);

  explicit Messages(sql::Database& db) : db_(db) {}

  struct Page {
    std::vector<Json> rows;
    std::int64_t total = 0;
  };
  // The member's messages of a kind, newest first.
  Page page(const std::string& memberId, Kind kind, std::int64_t offset, std::int64_t limit) const;
  // False when the member has no such message.
  bool markRead(const std::string& memberId, Kind kind, const std::string& msgId);
  // UnreadCounts: {"orderMsgtotal", "systemMsgtotal", "transctionMsgtotal"} as decimal text.
  Json unreadCounts(const std::string& memberId) const;
  // A new unread message of the kind for the member (a parcel message about
  // their newest order; a bill message about a new share cash-back, which
  // goes to the wallet); its row as the list sends it. nullopt when a
  // parcel message has no order to be about.
  std::optional<Json> add(const std::string& memberId, Kind kind);

  // The device (push registration id) the member signed in on last.
  void rememberDevice(const std::string& token, const std::string& memberId);
  std::vector<std::string> devices(const std::string& memberId) const;

  // The migration step: the tables and the sample member's messages, enough
  // for several pages of each kind.
  static void createTables(sql::Connection& c);
  // The migration step once the bills are there: each bill message tells of
  // one of its member's reward bills (order or share cash-back), so it
  // opens a bill the service holds.
  static void pointBillMessagesAtBills(sql::Connection& c);

 private:
  sql::Database& db_;
};

}  // namespace devservice
