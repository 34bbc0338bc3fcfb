#include "money/PendingPayment.h"

#include "platform/Log.h"

namespace money {

namespace {

const char* describe(PendingPayment::Purpose purpose) {
  return purpose == PendingPayment::Purpose::Membership ? "membership" : "order";
}

const char* describe(PendingPayment::Method method) {
  return method == PendingPayment::Method::WeChatPay ? "WeChat Pay" : "Alipay";
}

}  // namespace

PendingPayment& PendingPayment::shared() {
  static PendingPayment record;
  return record;
}

bool PendingPayment::busy(const QObject* starter) const {
  if (!starter) return false;
  if (begun_ && begun_.data() == starter) return true;
  const std::optional<Entry> pending = current();
  return pending && pending->starter.data() == starter && !pending->returnedUnpaid;
}

bool PendingPayment::begin(QObject* starter) {
  if (busy(starter)) {
    qCInfo(lcApp) << "a payment of this screen is still waiting for its return; the tap starts none";
    return false;
  }
  begun_ = starter;
  return true;
}

void PendingPayment::stop(const QObject* starter) {
  if (begun_ && begun_.data() == starter) begun_.clear();
}

void PendingPayment::start(QObject* starter, Purpose purpose, Method method, std::string orderId) {
  stop(starter);
  entry_ = Entry{starter, purpose, method, std::move(orderId)};
}

void PendingPayment::returnedUnpaid() {
  if (entry_) entry_->returnedUnpaid = true;
}

bool PendingPayment::isPending(const QObject* starter, Purpose purpose) const {
  const std::optional<Entry> pending = current();
  return pending && starter && pending->starter.data() == starter && pending->purpose == purpose;
}

std::optional<PendingPayment::Entry> PendingPayment::take(const QObject* starter, Purpose purpose) {
  if (!isPending(starter, purpose)) return std::nullopt;
  const std::optional<Entry> pending = current();
  entry_.reset();
  return pending;
}

std::optional<PendingPayment::Entry> PendingPayment::current() const {
  if (!entry_ || !entry_->starter) return std::nullopt;
  return entry_;
}

void PendingPayment::clear() {
  entry_.reset();
  begun_.clear();
}

void PendingPayment::confirmReturn(QObject* starter, Purpose purpose, const AskService& ask,
                                   std::function<void(const Entry& paid)> completed) {
  // Every successful return is broadcast: only the screen's own payment is its business.
  if (!isPending(starter, purpose)) return;
  const Entry pending = *current();
  QPointer<QObject> screen = starter;
  ask(pending, [this, screen, purpose, pending, completed = std::move(completed)](bool paid) {
    if (!paid) {
      qCWarning(lcApp).noquote() << QStringLiteral("the %1 return says the %2 payment of %3 went through, but the "
                                                   "service does not hold it paid; the payment stays pending")
                                        .arg(QLatin1String(describe(pending.method)),
                                             QLatin1String(describe(purpose)),
                                             QString::fromStdString(pending.orderId));
      return;
    }
    if (!screen) return;
    // One payment completes once, however many returns asked.
    if (const std::optional<Entry> taken = take(screen, purpose)) completed(*taken);
  });
}

}  // namespace money
