#pragma once
// Which screen handed which payment to an outside payment application (WeChat
// or Alipay), for which order. The payment returns are broadcast ("success",
// "alicallback") with nothing that names the payment, so a screen that hears
// one asks here whether the payment is its own: an order paid from the order
// detail must not count as a membership purchase, nor the reverse, and a
// return nobody started closes nothing. One payment is out at a time; a new
// one replaces the record, and the record dies with the screen that started it.
//
// A return is also only a hint: any web page can open the application's
// return address. confirmReturn lets the screen act only once the service
// holds the payment made; a return it does not confirm leaves the payment
// pending, so the real return that follows still counts.
//
// On the desktop the window keeps taking taps while the payment page is open
// beside it, so a screen asks begin() before it starts a payment: a screen
// whose payment is on its way out, or out and not yet back, starts no second
// one until a return arrives unpaid, the payment completes, or the screen goes
// (the member gave the payment up).
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <string>

namespace money {

class PendingPayment {
 public:
  enum class Purpose { ShipmentOrder, Membership };
  enum class Method { WeChatPay, Alipay };

  struct Entry {
    QPointer<QObject> starter;
    Purpose purpose = Purpose::ShipmentOrder;
    Method method = Method::Alipay;
    std::string orderId;
    // A return said the payment failed or was cancelled: the screen may start
    // another, but a paid return of this one still counts.
    bool returnedUnpaid = false;
  };

  static PendingPayment& shared();

  // The member asked `starter` to pay: false (logged) while a payment of its
  // own is under way (begun, or handed out and not returned). True marks one
  // begun until it is handed out (start) or ends before that (stop).
  bool begin(QObject* starter);
  // The payment `starter` began ended before anything was handed out: refused
  // by the service, nothing to sign, no client to take it, or paid otherwise.
  void stop(const QObject* starter);
  // Whether `starter` has a payment under way.
  bool busy(const QObject* starter) const;

  // `starter` handed the payment of orderId to an outside application.
  void start(QObject* starter, Purpose purpose, Method method, std::string orderId);
  // The outside payment returned failed or cancelled (a return names no
  // payment: it is the one pending).
  void returnedUnpaid();

  // The pending payment when `starter` started it for `purpose`; the record is
  // then cleared, so one return closes one payment. nullopt otherwise (the
  // record stays for its own screen).
  std::optional<Entry> take(const QObject* starter, Purpose purpose);
  // Whether the pending payment is one `starter` started for `purpose`; the
  // record stays (a return is checked with the service before it is taken).
  bool isPending(const QObject* starter, Purpose purpose) const;
  // The pending payment, if its screen still lives.
  std::optional<Entry> current() const;
  void clear();

  // Asks the service about a pending payment; the answer says whether the
  // service holds it paid (a failed request answers false).
  using Answer = std::function<void(bool paid)>;
  using AskService = std::function<void(const Entry& pending, Answer answer)>;
  // A return said the payment went through. When it is `starter`'s for
  // `purpose`, the service is asked; when it holds the payment made and the
  // payment is still pending, the record is taken and `completed` runs: once,
  // however many returns asked. Otherwise the reason is logged and nothing
  // changes.
  void confirmReturn(QObject* starter, Purpose purpose, const AskService& ask,
                     std::function<void(const Entry& paid)> completed);

 private:
  std::optional<Entry> entry_;
  QPointer<QObject> begun_;
};

}  // namespace money
