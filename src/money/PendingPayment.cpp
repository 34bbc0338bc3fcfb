#include "money/PendingPayment.h"

namespace money {

PendingPayment& PendingPayment::shared() {
  static PendingPayment record;
  return record;
}

void PendingPayment::start(QObject* starter, Purpose purpose, Method method, std::string orderId) {
  entry_ = Entry{starter, purpose, method, std::move(orderId)};
}

std::optional<PendingPayment::Entry> PendingPayment::take(const QObject* starter, Purpose purpose) {
  const std::optional<Entry> pending = current();
  if (!pending || !starter || pending->starter.data() != starter || pending->purpose != purpose) return std::nullopt;
  entry_.reset();
  return pending;
}

std::optional<PendingPayment::Entry> PendingPayment::current() const {
  if (!entry_ || !entry_->starter) return std::nullopt;
  return entry_;
}

void PendingPayment::clear() { entry_.reset(); }

}  // namespace money
