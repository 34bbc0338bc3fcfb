#include "money/PendingPayment.h"

namespace money {

PendingPayment& PendingPayment::shared() {
  static PendingPayment record;
  return record;
}

void PendingPayment::start(QObject* starter, Purpose purpose, Method method, std::string orderId) {
  entry_ = Entry{starter, purpose, method, std::move(orderId)};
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

void PendingPayment::clear() { entry_.reset(); }

}  // namespace money
