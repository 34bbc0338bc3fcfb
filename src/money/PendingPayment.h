#pragma once
// Which screen handed which payment to an outside payment application (WeChat
// or Alipay), for which order. The payment returns are broadcast ("success",
// "alicallback") with nothing that names the payment, so a screen that hears
// one asks here whether the payment is its own: an order paid from the order
// detail must not count as a membership purchase, nor the reverse, and a
// return nobody started closes nothing. One payment is out at a time; a new
// one replaces the record, and the record dies with the screen that started it.
//
// Every payment is named by the token begin() hands out, and every answer
// about a payment (the service's, the outside client's own, the hand-over's)
// carries the token of the payment it was asked about: it counts only while
// that payment is the one out, so an answer about one payment never completes,
// frees or records another.
//
// A return is also only a hint: any web page can open the application's
// return address. confirmReturn lets the screen act only once the service
// holds the payment made. A real payment service often returns before the
// service has its own notice of the payment, so a paid return the service does
// not hold paid yet is asked about again at growing gaps (kReaskGaps, about
// 15 seconds in all) before it counts as unpaid; a later confirmation still
// completes it, once.
//
// On the desktop the window keeps taking taps while the payment page is open
// beside it. A tap goes through tap(): while the screen's payment is being
// handed out (or the tap is the second half of a double tap) it starts none;
// while one is out it first asks the service whether that one went through,
// and completes it if so, else gives it up and starts the new one. So a pay
// button never does nothing for longer than the handing out.
#include "platform/Scheduler.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace money {

class PendingPayment {
 public:
  enum class Purpose { ShipmentOrder, Membership };
  enum class Method { WeChatPay, Alipay };
  // Names one payment; 0 names none.
  using Token = std::uint64_t;
  using Clock = std::chrono::steady_clock;

  struct Entry {
    Token token = 0;
    QPointer<QObject> starter;
    Purpose purpose = Purpose::ShipmentOrder;
    Method method = Method::Alipay;
    std::string orderId;
    // A return said the payment failed or was cancelled, or the service never
    // came to hold a paid return paid: it counts as unpaid, though a
    // confirmation still completes it.
    bool returnedUnpaid = false;
    // The tap that began it, while a further tap may be that tap's second half.
    std::optional<Clock::time_point> tappedAt;
  };

  // What the service said when asked whether a payment went through.
  enum class Verdict { Paid, NotPaid, NoAnswer };
  using Answer = std::function<void(Verdict)>;
  using AskService = std::function<void(const Entry& pending, Answer answer)>;
  // How a screen learns whether its payment went through, and what it does
  // once the service says it did.
  struct Confirmation {
    Purpose purpose = Purpose::ShipmentOrder;
    AskService ask;
    std::function<void(const Entry& paid)> completed;
  };

  // After a paid return the service does not hold paid yet, the waits before
  // each new question; after the last answer "not paid" the payment counts
  // as unpaid.
  static constexpr std::array<platform::Millis, 4> kReaskGaps{platform::Millis(1000), platform::Millis(2000),
                                                              platform::Millis(4000), platform::Millis(8000)};

  PendingPayment() = default;
  ~PendingPayment();
  PendingPayment(const PendingPayment&) = delete;
  PendingPayment& operator=(const PendingPayment&) = delete;

  static PendingPayment& shared();
  // Two taps closer than this are one double tap (the platform's double-click interval).
  static std::chrono::milliseconds doubleTapInterval();

  // The member asked `starter` to pay: the token naming the payment, being
  // handed out from now until start() or stop(); 0 (logged) while a payment
  // of the screen is being handed out.
  Token begin(QObject* starter);
  // The payment ended before anything was handed out: refused by the
  // service, nothing to sign, no client to take it, paid from the wallet.
  void stop(Token token);
  // Whether a payment of `starter` is being handed out.
  bool busy(const QObject* starter) const;

  // The payment `token` names was handed to an outside application; it is
  // the one out from now. False, recording nothing, when the token no longer
  // names the payment being handed out (its screen went, or gave it up).
  bool start(Token token, Purpose purpose, Method method, std::string orderId);
  // A return said the payment failed or was cancelled: a return names no
  // payment, so it is the one out.
  void returnedUnpaid();
  // The outside client said the payment `token` names failed or was
  // cancelled: counts only while that payment is out.
  void returnedUnpaid(Token token);

  // The payment out, when it is the one `token` names and `starter` started
  // it for `purpose`; the record is then cleared, so one payment completes
  // once. nullopt otherwise (the record stays).
  std::optional<Entry> take(const QObject* starter, Purpose purpose, Token token);
  // Whether the payment out is one `starter` started for `purpose`.
  bool isPending(const QObject* starter, Purpose purpose) const;
  // Whether the payment out is the one `token` names.
  bool isPending(Token token) const;
  // The payment out, if its screen still lives.
  std::optional<Entry> current() const;
  void clear();

  // The member tapped a pay button of `starter`. While a payment of the
  // screen is being handed out, or the tap is the second half of the double
  // tap that began the one out, it starts none (logged). While a payment of
  // the screen is out, the service is asked whether it went through: paid, it
  // completes as a confirmed return does; not paid, it is given up; no
  // answer (the service client has told the member), the tap ends there.
  // Otherwise `pay` runs with the token of the new payment, which every later
  // step names (start, stop).
  void tap(QObject* starter, const Confirmation& confirmation, std::function<void(Token)> pay);

  // A return said the payment went through. When the payment out is
  // `starter`'s for the confirmation's purpose, the service is asked; when it
  // holds the payment made, the record is taken and `completed` runs: once,
  // however many returns asked. While it does not, it is asked again at the
  // gaps of kReaskGaps, then the payment counts as unpaid. Each return starts
  // the questions afresh.
  void confirmReturn(QObject* starter, const Confirmation& confirmation);

 private:
  struct Begun {
    QPointer<QObject> starter;
    Token token = 0;
    Clock::time_point tappedAt;
  };

  bool handingOut(Token token) const;
  // Asks the service about `pending` for the confirmation round `round`,
  // `asked` questions having gone unanswered "paid" before.
  void askAbout(const Entry& pending, const Confirmation& confirmation, unsigned round, std::size_t asked);
  // Takes the payment `pending` names and runs `completed`, when it is still out.
  void complete(const Entry& pending, const Confirmation& confirmation);
  // The record goes: its questions end with it.
  void forget();
  void cancelReask();

  // The begun one, when `token` names a payment being handed out by a screen still there.
  const Begun* handingOutOne(Token token) const;

  std::optional<Entry> entry_;
  // Payments being handed out, one a screen at most.
  std::vector<Begun> begun_;
  Token lastToken_ = 0;
  // The last payment completed: an answer that comes later starts nothing new for it.
  Token lastCompleted_ = 0;
  // Counts returns: the answers of an earlier round's questions schedule no
  // more questions.
  unsigned confirmRound_ = 0;
  platform::Scheduler::TaskId reask_ = 0;
};

}  // namespace money
