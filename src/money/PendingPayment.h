#pragma once
// Which screen handed which payment to an outside payment application (WeChat
// or Alipay), for which order. The payment returns are broadcast ("success",
// "alicallback") with nothing that names the payment, so a screen that hears
// one asks here whether the payment is its own: an order paid from the order
// detail must not count as a membership purchase, nor the reverse, and a
// return nobody started closes nothing. One payment is out at a time; a new
// one replaces the record, and the record dies with the screen that started it.
#include <QObject>
#include <QPointer>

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
  };

  static PendingPayment& shared();

  // `starter` handed the payment of orderId to an outside application.
  void start(QObject* starter, Purpose purpose, Method method, std::string orderId);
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

 private:
  std::optional<Entry> entry_;
};

}  // namespace money
