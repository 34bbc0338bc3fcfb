/*
 * Keeps, in one shared instance, the payments being handed out (begun_) and the single payment out
 * (entry_), and turns taps and returns into questions to the service. A tap goes begin, then
 * pay(token), then start or stop; start moves the begun record into entry_. A return goes
 * confirmReturn, then askAbout, which may ask again through the scheduler. Completion goes through
 * take, so `completed` runs once. forget raises confirmRound_ and cancels any scheduled question.
 * Every callback checks its screen's QPointer and its token again, because answers can come after
 * the record has changed.
 */
#include "money/PendingPayment.h"

#include "platform/Log.h"

#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>

namespace money {

namespace {

QString describe(PendingPayment::Purpose purpose) {
  return QLatin1String(purpose == PendingPayment::Purpose::Membership ? "membership" : "order");
}

QString describe(PendingPayment::Method method) {
  return QLatin1String(method == PendingPayment::Method::WeChatPay ? "WeChat Pay" : "Alipay");
}

// "the Alipay order payment of VL0042"
QString describe(const PendingPayment::Entry& entry) {
  return QStringLiteral("the %1 %2 payment of %3")
      .arg(describe(entry.method), describe(entry.purpose), QString::fromStdString(entry.orderId));
}

}  // namespace

// A scheduled question captures this, so it is cancelled before the object goes.
PendingPayment::~PendingPayment() { cancelReask(); }

PendingPayment& PendingPayment::shared() {
  // Created on first use and kept until the program ends.
  static PendingPayment record;
  return record;
}

std::chrono::milliseconds PendingPayment::doubleTapInterval() {
  return std::chrono::milliseconds(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

bool PendingPayment::busy(const QObject* starter) const {
  // A begun record whose screen has gone (null QPointer) does not make a screen busy.
  return starter && std::any_of(begun_.begin(), begun_.end(),
                                [starter](const Begun& b) { return b.starter && b.starter.data() == starter; });
}

const PendingPayment::Begun* PendingPayment::handingOutOne(Token token) const {
  // Token 0 matches nothing, and a record whose screen has gone is no longer handing out.
  for (const Begun& b : begun_)
    if (token && b.token == token && b.starter) return &b;
  return nullptr;
}

bool PendingPayment::handingOut(Token token) const { return handingOutOne(token) != nullptr; }

PendingPayment::Token PendingPayment::begin(QObject* starter) {
  // 0 is the failure value; a null starter never begins a payment.
  if (!starter) return 0;
  if (busy(starter)) {
    qCInfo(lcApp) << "a payment of this screen is being handed out; the tap starts none";
    return 0;
  }
  // A screen that went while handing its payment out holds nothing.
  std::erase_if(begun_, [](const Begun& b) { return !b.starter; });
  // Because of the pre-increment the first token is 1, which leaves 0 free to mean none.
  begun_.push_back(Begun{starter, ++lastToken_, Clock::now()});
  return begun_.back().token;
}

void PendingPayment::stop(Token token) {
  std::erase_if(begun_, [token](const Begun& b) { return b.token == token; });
}

bool PendingPayment::start(Token token, Purpose purpose, Method method, std::string orderId) {
  if (!handingOut(token)) {
    qCInfo(lcApp) << "a payment whose screen gave it up, or went, is not handed out";
    return false;
  }
  // The record is copied before stop(), because stop erases the element the returned pointer
  // points at.
  const Begun begun = *handingOutOne(token);
  stop(token);
  // Any earlier payment out is dropped and its questions end, so the new payment replaces it.
  forget();
  // The tap time is carried over so that tap() can still recognise the second half of a double
  // tap.
  entry_ = Entry{token, begun.starter, purpose, method, std::move(orderId), false, begun.tappedAt};
  return true;
}

void PendingPayment::returnedUnpaid() {
  if (!entry_) return;
  entry_->returnedUnpaid = true;
  // The member has been to the payment and back: a further tap is a new one.
  entry_->tappedAt.reset();
}

void PendingPayment::returnedUnpaid(Token token) {
  // The token check keeps a late client answer about an older payment from marking the current
  // one.
  if (isPending(token)) returnedUnpaid();
}

bool PendingPayment::isPending(const QObject* starter, Purpose purpose) const {
  const std::optional<Entry> pending = current();
  // The starter is compared by address; current() is empty once the starter has gone.
  return pending && starter && pending->starter.data() == starter && pending->purpose == purpose;
}

bool PendingPayment::isPending(Token token) const {
  const std::optional<Entry> pending = current();
  return token && pending && pending->token == token;
}

std::optional<PendingPayment::Entry> PendingPayment::take(const QObject* starter, Purpose purpose, Token token) {
  // The payment must match both the screen and purpose and the token, so a return for another
  // screen's or an older payment takes nothing.
  if (!isPending(starter, purpose) || !isPending(token)) return std::nullopt;
  const std::optional<Entry> pending = current();
  forget();
  return pending;
}

std::optional<PendingPayment::Entry> PendingPayment::current() const {
  // A record whose screen has gone reads as none, although entry_ keeps it until forget.
  if (!entry_ || !entry_->starter) return std::nullopt;
  return entry_;
}

void PendingPayment::clear() {
  forget();
  begun_.clear();
}

void PendingPayment::forget() {
  cancelReask();
  // Raising the round stops the answers to earlier questions from scheduling more.
  ++confirmRound_;
  entry_.reset();
}

void PendingPayment::cancelReask() {
  // 0 means nothing is scheduled.
  if (reask_) platform::Scheduler::instance().cancel(reask_);
  reask_ = 0;
}

void PendingPayment::complete(const Entry& pending, const Confirmation& confirmation) {
  const std::optional<Entry> taken = take(pending.starter, confirmation.purpose, pending.token);
  // Nothing happens if the payment was already taken, replaced or cleared.
  if (!taken) return;
  // This lets a tap's pending answer see that a confirmed return completed the payment in the
  // meantime.
  lastCompleted_ = taken->token;
  if (confirmation.completed) confirmation.completed(*taken);
}

void PendingPayment::tap(QObject* starter, const Confirmation& confirmation, std::function<void(Token)> pay) {
  const std::optional<Entry> out = current();
  const bool ownOut = out && isPending(starter, confirmation.purpose);
  // Worked example: if the interval is 400 ms and a second tap comes 250 ms after the first, the
  // tap is dropped. After a return, tappedAt is reset and every tap counts.
  if (ownOut && out->tappedAt && Clock::now() - *out->tappedAt < doubleTapInterval()) {
    qCInfo(lcApp) << "the second tap of a double tap; the payment its first tap handed out stands";
    return;
  }
  // A tap begins a payment even while one is out, so the screen counts as busy during the question
  // and further taps start nothing.
  const Token token = begin(starter);
  if (!token) return;
  // When this screen has no payment out, pay runs directly; another screen's payment out is
  // replaced only later, by start().
  if (!ownOut) {
    pay(token);
    return;
  }
  qCInfo(lcApp).noquote() << describe(*out) << "is still out; the service is asked whether it went through";
  QPointer<QObject> screen = starter;
  // The callback keeps a copy, so it still refers to the payment it asked about after entry_
  // changes.
  const Entry asked = *out;
  confirmation.ask(asked, [this, screen, token, asked, confirmation, pay = std::move(pay)](Verdict verdict) {
    // The screen went, or the record was cleared: the tap has nothing left to do.
    if (!screen || !handingOut(token)) return;
    const bool stillOut = isPending(asked.token);
    if (verdict == Verdict::Paid) {
      stop(token);
      complete(asked, confirmation);
      return;
    }
    if (verdict == Verdict::NoAnswer || (!stillOut && lastCompleted_ == asked.token)) {
      // Not known (the service client has told the member), or completed by
      // a confirmed return meanwhile.
      stop(token);
      return;
    }
    // When the payment asked about is no longer out but was not the one completed, nothing is
    // given up and the new payment still starts.
    if (stillOut) {
      qCInfo(lcApp).noquote() << describe(asked) << "did not go through; it is given up for the new payment";
      forget();
    }
    // The token stayed in begun_ the whole time, so pay's later start(token) is accepted.
    pay(token);
  });
}

void PendingPayment::confirmReturn(QObject* starter, const Confirmation& confirmation) {
  // Every successful return is broadcast: only the screen's own payment is its business.
  if (!isPending(starter, confirmation.purpose)) return;
  // The member has been to the payment and back: a further tap is a new one.
  entry_->tappedAt.reset();
  // A new return asks afresh: the service may have learnt of the payment meanwhile.
  cancelReask();
  // entry_ is set here because isPending passed. The new round number makes questions still
  // pending from an earlier round stop scheduling more, and the count starts at 0.
  askAbout(*current(), confirmation, ++confirmRound_, 0);
}

void PendingPayment::askAbout(const Entry& pending, const Confirmation& confirmation, unsigned round,
                              std::size_t asked) {
  QPointer<QObject> screen = pending.starter;
  confirmation.ask(pending, [this, screen, pending, confirmation, round, asked](Verdict verdict) {
    // Completed, given up, replaced, or its screen went: no longer the payment asked about.
    if (!screen || !isPending(pending.token)) return;
    if (verdict == Verdict::Paid) {
      // A Paid answer completes even from an older round; complete() still checks the token.
      complete(pending, confirmation);
      return;
    }
    // A later return asks on its own.
    if (round != confirmRound_) return;
    if (verdict == Verdict::NoAnswer) {
      qCWarning(lcApp).noquote() << QStringLiteral("the return of %1 could not be checked with the service; the "
                                                   "payment stays out, and a tap on pay asks again")
                                        .arg(describe(pending));
      return;
    }
    // Worked example: answers with asked = 0 to 3 schedule waits of 1, 2, 4 and 8 s, 15 s in all.
    // A NotPaid answer with asked = 4 makes the payment count as unpaid.
    if (asked < kReaskGaps.size()) {
      const platform::Millis gap = kReaskGaps[asked];
      qCInfo(lcApp).noquote() << QStringLiteral("the return says %1 went through, but the service does not hold it "
                                                "paid yet; asking again in %2 ms")
                                     .arg(describe(pending))
                                     .arg(gap.count());
      reask_ = platform::Scheduler::instance().after(
          gap,
          [this, pending, confirmation, round, asked] {
            // The task has run, so its id is cleared before anything can try to cancel it.
            reask_ = 0;
            // A newer return, or a forget during the wait, ends this chain of questions.
            if (round == confirmRound_ && isPending(pending.token)) askAbout(pending, confirmation, round, asked + 1);
          },
          screen);
      return;
    }
    qCWarning(lcApp).noquote() << QStringLiteral("the return says %1 went through, but the service still does not "
                                                 "hold it paid; it counts as unpaid")
                                      .arg(describe(pending));
    // The record stays; a later confirmation can still complete it.
    entry_->returnedUnpaid = true;
  });
}

}  // namespace money
