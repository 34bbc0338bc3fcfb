// The record of the payment handed to an outside application: it belongs to
// the screen that started it and to its purpose, and goes with that screen;
// a screen hands one payment out at a time; a return completes it only once
// the service confirms it, asking again a while when the service has not
// heard of it yet; a tap while it is out asks the service before it starts
// another; and every answer counts only for the payment it names.
#include "money/PendingPayment.h"
#include "platform/Scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

using money::PendingPayment;
using Purpose = PendingPayment::Purpose;
using Method = PendingPayment::Method;
using Verdict = PendingPayment::Verdict;
using Token = PendingPayment::Token;

namespace {

TEST(PendingPaymentRecord, BelongsToItsScreenAndPurposeAndDiesWithTheScreen) {
  PendingPayment record;
  auto* order = new QObject();
  QObject membership;
  const Token vl1 = record.begin(order);
  ASSERT_TRUE(record.start(vl1, Purpose::ShipmentOrder, Method::WeChatPay, "VL1"));
  EXPECT_FALSE(record.take(&membership, Purpose::ShipmentOrder, vl1));
  EXPECT_FALSE(record.take(order, Purpose::Membership, vl1));
  EXPECT_FALSE(record.take(nullptr, Purpose::ShipmentOrder, vl1));
  const auto taken = record.take(order, Purpose::ShipmentOrder, vl1);
  ASSERT_TRUE(taken);
  EXPECT_EQ(taken->orderId, "VL1");
  EXPECT_FALSE(record.take(order, Purpose::ShipmentOrder, vl1));

  // A later payment replaces the record; the record goes with its screen.
  record.start(record.begin(order), Purpose::ShipmentOrder, Method::Alipay, "VL2");
  record.start(record.begin(&membership), Purpose::Membership, Method::Alipay, "VIP1");
  EXPECT_FALSE(record.isPending(order, Purpose::ShipmentOrder));
  const Token vl3 = record.begin(order);
  record.start(vl3, Purpose::ShipmentOrder, Method::Alipay, "VL3");
  delete order;
  EXPECT_FALSE(record.current());
  auto* reborn = new QObject();  // may even reuse the address
  EXPECT_FALSE(record.take(reborn, Purpose::ShipmentOrder, vl3));
  delete reborn;
}

TEST(PendingPaymentRecord, AScreenHandsOutOnePaymentAtATime) {
  PendingPayment record;
  QObject screen, other;
  const Token first = record.begin(&screen);
  ASSERT_NE(first, 0u);
  EXPECT_EQ(record.begin(&screen), 0u) << "on its way out";
  const Token others = record.begin(&other);
  EXPECT_NE(others, 0u) << "another screen's payment is its own business";
  EXPECT_NE(others, first);
  record.stop(others);
  EXPECT_TRUE(record.busy(&screen));
  ASSERT_TRUE(record.start(first, Purpose::ShipmentOrder, Method::Alipay, "VL1"));
  EXPECT_FALSE(record.busy(&screen)) << "handed out: a tap may ask about it";
  record.returnedUnpaid();
  EXPECT_TRUE(record.current()->returnedUnpaid);
  EXPECT_TRUE(record.isPending(&screen, Purpose::ShipmentOrder)) << "a paid return still counts";
  const Token again = record.begin(&screen);
  ASSERT_NE(again, 0u);
  record.stop(again);  // refused before anything was handed out
  EXPECT_FALSE(record.busy(&screen));
  EXPECT_TRUE(record.isPending(first)) << "the payment out stays until one is handed out in its place";

  // A payment begun by a screen that goes holds nothing.
  auto* gone = new QObject();
  const Token orphan = record.begin(gone);
  ASSERT_NE(orphan, 0u);
  delete gone;
  auto* reborn = new QObject();  // may even reuse the address
  EXPECT_FALSE(record.busy(reborn));
  EXPECT_FALSE(record.start(orphan, Purpose::ShipmentOrder, Method::Alipay, "VL9"));
  EXPECT_TRUE(record.isPending(first));
  delete reborn;
}

// A screen's payment and the service it asks, answers held until the test gives them.
struct Paying {
  Paying() {
    confirmation.purpose = Purpose::Membership;
    confirmation.ask = [this](const PendingPayment::Entry& pending, const PendingPayment::Answer& answer) {
      asked.push_back({pending.token, answer});
    };
    confirmation.completed = [this](const PendingPayment::Entry& paid) { completed.push_back(paid.orderId); };
  }
  Token handOut(const std::string& orderId) {
    const Token token = record.begin(&screen);
    record.start(token, Purpose::Membership, Method::Alipay, orderId);
    return token;
  }
  void returned() { record.confirmReturn(&screen, confirmation); }
  void answer(std::size_t i, Verdict verdict) { asked.at(i).answer(verdict); }

  struct Asked {
    Token about;
    PendingPayment::Answer answer;
  };
  platform::ManualScheduler clock;
  platform::ScopedScheduler scopedClock{clock};
  PendingPayment record;
  QObject screen;
  PendingPayment::Confirmation confirmation;
  std::vector<Asked> asked;
  std::vector<std::string> completed;
};

TEST(PendingPaymentRecord, AReturnCompletesThePaymentOnceAndOnlyWhenTheServiceHoldsItPaid) {
  Paying p;
  p.returned();
  EXPECT_TRUE(p.asked.empty()) << "nothing pending: the service is not asked";

  const Token vm1 = p.handOut("VM1");
  PendingPayment::Confirmation otherPurpose = p.confirmation;
  otherPurpose.purpose = Purpose::ShipmentOrder;
  p.record.confirmReturn(&p.screen, otherPurpose);
  EXPECT_TRUE(p.asked.empty()) << "not this purpose's payment";
  p.returned();
  ASSERT_EQ(p.asked.size(), 1u);
  EXPECT_EQ(p.asked[0].about, vm1);
  p.answer(0, Verdict::NoAnswer);
  EXPECT_TRUE(p.completed.empty());
  EXPECT_EQ(p.clock.pendingCount(), 0u) << "no answer: asked again on the next return or tap, not in a loop";
  EXPECT_TRUE(p.record.isPending(vm1));

  p.returned();
  p.returned();
  ASSERT_EQ(p.asked.size(), 3u);
  p.answer(1, Verdict::Paid);
  p.answer(2, Verdict::Paid);
  EXPECT_EQ(p.completed, std::vector<std::string>{"VM1"});
  EXPECT_FALSE(p.record.current());
}

TEST(PendingPaymentRecord, APaidReturnTheServiceHasNotHeardOfIsAskedAgainAtGrowingGapsThenCountsUnpaid) {
  Paying p;
  const Token vm1 = p.handOut("VM1");
  p.returned();
  // Each "not paid" waits its gap before the next question; the last counts it unpaid.
  platform::Millis waited{0};
  for (std::size_t i = 0; i < PendingPayment::kReaskGaps.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(p.asked.size(), i + 1);
    p.answer(i, Verdict::NotPaid);
    const platform::Millis gap = PendingPayment::kReaskGaps[i];
    if (i > 0) {
      EXPECT_GT(gap, PendingPayment::kReaskGaps[i - 1]) << "the gaps grow";
    }
    p.clock.advance(gap - platform::Millis(1));
    EXPECT_EQ(p.asked.size(), i + 1) << "not before its gap";
    p.clock.advance(platform::Millis(1));
    waited += gap;
  }
  EXPECT_GE(waited, platform::Millis(14000));
  EXPECT_LE(waited, platform::Millis(16000));
  ASSERT_EQ(p.asked.size(), PendingPayment::kReaskGaps.size() + 1);
  EXPECT_FALSE(p.record.current()->returnedUnpaid);
  p.answer(PendingPayment::kReaskGaps.size(), Verdict::NotPaid);
  EXPECT_TRUE(p.record.current()->returnedUnpaid) << "the budget is spent";
  p.clock.advance(platform::Millis(60000));
  EXPECT_EQ(p.asked.size(), PendingPayment::kReaskGaps.size() + 1) << "no more questions";

  // A later return the service stands behind still completes it, once.
  p.returned();
  p.answer(p.asked.size() - 1, Verdict::Paid);
  EXPECT_EQ(p.completed, std::vector<std::string>{"VM1"});
  EXPECT_FALSE(p.record.isPending(vm1));

  // A return while questions are under way starts them afresh; the earlier
  // round's "not paid" schedules nothing more.
  const Token vm2 = p.handOut("VM2");
  p.returned();
  const std::size_t first = p.asked.size() - 1;
  p.answer(first, Verdict::NotPaid);
  p.clock.advance(PendingPayment::kReaskGaps[0]);
  p.returned();
  ASSERT_EQ(p.asked.size(), first + 3);
  p.answer(first + 1, Verdict::NotPaid);  // the first round's second question
  p.answer(first + 2, Verdict::NotPaid);  // the new round's first
  EXPECT_EQ(p.clock.pendingCount(), 1u) << "one round of questions";
  p.clock.advance(PendingPayment::kReaskGaps[0]);
  ASSERT_EQ(p.asked.size(), first + 4);
  p.answer(first + 3, Verdict::Paid);
  EXPECT_EQ(p.completed, (std::vector<std::string>{"VM1", "VM2"}));
  EXPECT_FALSE(p.record.isPending(vm2));
}

TEST(PendingPaymentRecord, ATapWhileAPaymentIsOutAsksTheServiceFirst) {
  Paying p;
  std::vector<Token> started;
  const auto tap = [&] { p.record.tap(&p.screen, p.confirmation, [&](Token t) { started.push_back(t); }); };

  tap();  // nothing out: the payment starts at once
  ASSERT_EQ(started.size(), 1u);
  EXPECT_TRUE(p.asked.empty());
  tap();
  EXPECT_EQ(started.size(), 1u) << "being handed out: the tap starts none";
  p.record.start(started[0], Purpose::Membership, Method::Alipay, "VM1");
  tap();
  EXPECT_TRUE(p.asked.empty()) << "the second half of the double tap that handed it out";

  // The member came back from the page without paying, and taps again.
  p.record.returnedUnpaid();
  tap();
  ASSERT_EQ(p.asked.size(), 1u);
  EXPECT_EQ(p.asked[0].about, started[0]);
  EXPECT_TRUE(p.record.busy(&p.screen)) << "asking belongs to the handing out";
  tap();
  EXPECT_EQ(p.asked.size(), 1u);
  p.answer(0, Verdict::NoAnswer);  // the service client tells the member
  EXPECT_EQ(started.size(), 1u);
  EXPECT_FALSE(p.record.busy(&p.screen));
  EXPECT_TRUE(p.record.isPending(started[0]));

  tap();
  p.answer(1, Verdict::NotPaid);
  ASSERT_EQ(started.size(), 2u) << "given up: the new payment starts";
  EXPECT_FALSE(p.record.current()) << "the one given up is gone";
  p.record.start(started[1], Purpose::Membership, Method::WeChatPay, "VM2");

  // Paid after all: it completes as a confirmed return does, and nothing new starts.
  p.record.confirmReturn(&p.screen, p.confirmation);  // a return asks too
  p.record.returnedUnpaid();
  tap();
  ASSERT_EQ(p.asked.size(), 4u);
  p.answer(3, Verdict::Paid);
  p.answer(2, Verdict::Paid);
  EXPECT_EQ(p.completed, std::vector<std::string>{"VM2"});
  EXPECT_EQ(started.size(), 2u);
  EXPECT_FALSE(p.record.busy(&p.screen));
  EXPECT_FALSE(p.record.current());

  // Completed by a return while the tap asked: the tap's "not paid" starts nothing.
  const Token vm3 = p.handOut("VM3");
  p.returned();
  p.record.returnedUnpaid();
  tap();
  ASSERT_EQ(p.asked.size(), 6u);
  p.answer(4, Verdict::Paid);
  p.answer(5, Verdict::NotPaid);
  EXPECT_EQ(p.completed, (std::vector<std::string>{"VM2", "VM3"}));
  EXPECT_EQ(started.size(), 2u);
  EXPECT_FALSE(p.record.isPending(vm3));
  EXPECT_FALSE(p.record.busy(&p.screen));
}

// Every answer names the payment it is about. Screen S had payment A out,
// and a question about a return of A was under way, when the member tapped
// pay again: the service said A did not go through, so A was given up and B
// began (being handed out, or out). An answer naming A then changes nothing;
// the same answer naming B acts on B.
TEST(PendingPaymentRecord, AnAnswerCountsOnlyForThePaymentItNames) {
  struct State {
    Token out = 0;
    std::string orderId;
    bool returnedUnpaid = false;
    bool busy = false;
    std::vector<std::string> completed;
    std::size_t scheduled = 0;
    bool operator==(const State&) const = default;
  };
  struct Case {
    const char* answer;
    bool bHandedOut;
    std::function<void(Paying&, Token, std::map<Token, std::size_t>& returnQuestion)> give;
    std::function<bool(const State& before, const State& after)> actedOnB;
  };
  const Case cases[] = {
      {"the service: a return's payment is paid", true,
       [](Paying& p, Token t, auto& q) { p.answer(q.at(t), Verdict::Paid); },
       [](const State&, const State& after) { return after.completed == std::vector<std::string>{"VM2"} && !after.out; }},
      {"the service: a return's payment is not paid yet", true,
       [](Paying& p, Token t, auto& q) { p.answer(q.at(t), Verdict::NotPaid); },
       [](const State& before, const State& after) { return after.scheduled == before.scheduled + 1; }},
      {"the outside client: the payment failed", true, [](Paying& p, Token t, auto&) { p.record.returnedUnpaid(t); },
       [](const State&, const State& after) { return after.returnedUnpaid; }},
      {"the record: take it", true,
       [](Paying& p, Token t, auto&) { (void)p.record.take(&p.screen, Purpose::Membership, t); },
       [](const State&, const State& after) { return !after.out; }},
      {"the hand-over: the client took it", false,
       [](Paying& p, Token t, auto&) { p.record.start(t, Purpose::Membership, Method::WeChatPay, "VM3"); },
       [](const State&, const State& after) { return after.orderId == "VM3" && !after.busy; }},
      {"the hand-over: nothing could be handed out", false, [](Paying& p, Token t, auto&) { p.record.stop(t); },
       [](const State&, const State& after) { return !after.busy; }},
  };
  for (const Case& c : cases) {
    for (const bool aboutB : {false, true}) {
      SCOPED_TRACE(std::string(c.answer) + (aboutB ? ", naming B" : ", naming A"));
      Paying p;
      std::map<Token, std::size_t> returnQuestion;  // which question asks about a return of which payment
      const Token a = p.handOut("VM1");
      p.returned();
      returnQuestion[a] = p.asked.size() - 1;
      p.record.returnedUnpaid();
      Token b = 0;
      p.record.tap(&p.screen, p.confirmation, [&](Token t) { b = t; });
      p.answer(p.asked.size() - 1, Verdict::NotPaid);
      ASSERT_NE(b, 0u);
      if (c.bHandedOut) {
        ASSERT_TRUE(p.record.start(b, Purpose::Membership, Method::Alipay, "VM2"));
        p.returned();
        returnQuestion[b] = p.asked.size() - 1;
      }
      const auto state = [&p] {
        const auto out = p.record.current();
        return State{out ? out->token : 0,  out ? out->orderId : "", out && out->returnedUnpaid,
                     p.record.busy(&p.screen), p.completed, p.clock.pendingCount()};
      };
      const State before = state();
      c.give(p, aboutB ? b : a, returnQuestion);
      const State after = state();
      if (aboutB) {
        EXPECT_TRUE(c.actedOnB(before, after));
      } else {
        EXPECT_TRUE(after == before) << "an answer about the payment given up changed the one in its place";
      }
    }
  }
}

}  // namespace
