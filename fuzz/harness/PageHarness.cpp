// The screens' page readers: what a list screen does with a page reply (the
// paged list's rules) and what each of its rows shows, and the readers of
// the bill detail and the referral levels.
#include "harness/AppHarness.h"

// The screen headers compare a QPointer<QWidget> inline and expect QWidget whole.
#include <QWidget>

#include "community/MessageRecords.h"
#include "community/PartnerRecords.h"
#include "money/BillDetailViewController.h"
#include "money/BillRecords.h"
#include "shell/PagedList.h"
#include "shipping/ShipmentRecord.h"

namespace fuzzharness {

namespace {

bool readableColour(const QColor& colour) { return colour.alpha() == 0 || colour.alpha() == 255; }

// The payload taken as the first page of a load and then as its next page,
// as a list screen takes its replies, and every row it then holds read as
// the screen's cells read it (and the payload itself, as a row handed on).
template <class ReadRow>
void pages(const Json& payload, ReadRow readRow) {
  PagedList<Json> list;
  std::size_t listed = 0;
  if (const Json* rows = json::find(payload, "list"); rows && rows->is_array()) listed = rows->size();
  const PageCounter::Ticket first = list.restart(1);
  check(list.take(first, payload).has_value(), "the reply to the current load was dropped");
  const PageCounter::Ticket second = list.next();
  check(list.take(second, payload).has_value(), "the reply to the next page of the load was dropped");
  check(list.rows().size() <= 2 * listed, "a page added rows its list does not hold");
  if (!payload.is_object()) check(list.rows().empty() && list.page() == 1, "a reply that is no page changed the list");
  for (const Json& row : list.rows()) {
    check(row.is_object(), "a row that is no dictionary reached a list");
    readRow(row);
  }
  readRow(payload);
}

void billRow(const Json& record) {
  const BillRow row = BillRow::fromJson(record);
  check(row.amount.startsWith(row.moneyIn ? QLatin1Char('+') : QLatin1Char('-')), "a bill's sign does not say its way");
  (void)(row.name.size() + row.date.size() + row.state.size());
}

void paymentCodeRow(const Json& record) {
  const PaymentCodeRow row = PaymentCodeRow::fromJson(record);
  check(row.stamp.isEmpty() || row.stamp == QLatin1String("clz") || row.stamp == QLatin1String("ysy") ||
            row.stamp == QLatin1String("ytk"),
        "a payment code with a stamp that is not a picture");
  check(readableColour(row.providerColour), "a company colour half read");
  (void)(row.providerName.size() + row.amount.size() + row.couponNum.size() + row.orderId.size() + row.date.size() +
         row.checkCode.size() + row.backAmount.size());
}

void shipmentRow(const Json& record) {
  const ShipmentRow row = ShipmentRow::fromJson(record);
  check(row.number == QStringLiteral("暂无") || row.number.startsWith(QStringLiteral("订单号: ")),
        "a shipment's number row shows neither its order nor 暂无");
  check(readableColour(row.providerColour), "a company colour half read");
  (void)(row.sender.size() + row.receiver.size() + row.providerName.size());
}

void partnerRow(const Json& record) {
  const community::PartnerRow row = community::PartnerRow::fromJson(record);
  check(!(row.notMember && row.levelMember), "a partner both a member and not");
  (void)(row.faceUrl.size() + row.name.size() + row.date.size() + row.partners);
}

void messageRows(const Json& record) {
  for (const community::MessageRow& row :
       {community::MessageRow::systemMessage(record), community::MessageRow::billMessage(record)})
    (void)(row.title.size() + row.body.size() + row.date.size());
  check(community::MessageRow::billMessage(record).unread == community::isUnreadBillMessage(record),
        "a bill message's dot and its tap disagree on whether it was read");
  shipmentRow(record);  // the order messages show as shipments
}

}  // namespace

void billPages(std::string_view input) {
  const std::optional<Json> parsed = json::parse(input);
  if (!parsed) return;
  const Json& v = *parsed;
  pages(v, billRow);          // the bill list (1041)
  pages(v, paymentCodeRow);   // the payment codes (1040)
  // The bill detail (1042) under the trade type it names, and under every one.
  for (long long tradeType : {json::intValue(v, "tradeType", -1), 1LL, 2LL, 3LL, 4LL, 5LL, 6LL, 7LL}) {
    const std::optional<BillDetailViewController::Layout> layout = BillDetailViewController::layoutFor(tradeType);
    if (!layout) continue;
    const std::vector<BillDetailRow> rows = billDetailRows(layout->captions, layout->keys, v);
    check(rows.size() == static_cast<std::size_t>(layout->captions.size()), "a bill detail without a row per caption");
    for (std::size_t i = 0; i < rows.size(); ++i)
      check(rows[i].caption == layout->captions[static_cast<qsizetype>(i)] &&
                rows[i].hasFace == (layout->keys[static_cast<qsizetype>(i)] == QLatin1String("partnerName")) &&
                (rows[i].hasFace || rows[i].faceUrl.isEmpty()),
            "a bill detail row out of its place, or an avatar off the partner's row");
  }
}

void communityPages(std::string_view input) {
  const std::optional<Json> parsed = json::parse(input);
  if (!parsed) return;
  const Json& v = *parsed;
  const Json& partners = community::partnersPage(v);  // the partner list (1038)
  check(partners.is_null() || &partners == &v, "the partner page is neither the reply nor no page");
  pages(partners, partnerRow);
  pages(v, messageRows);  // the system (1020), bill (1061) and order (1019) messages
  // The referral chain (1043), as the bill detail's avatar hands it to the levels.
  static constexpr const char* kLetters[community::kReferralLevels] = {"A", "B", "C", "D"};
  const std::array<const Json*, community::kReferralLevels> levels = community::referralLevels(v);
  for (int level = 0; level < community::kReferralLevels; ++level) {
    const Json* person = levels[level];
    check(!person || (person->is_object() && json::stringValue(*person, "RelationType") == kLetters[level]),
          "a person shown on a level that is not theirs");
    partnerRow(person ? *person : Json::object());
  }
}

void shipmentPages(std::string_view input) {
  const std::optional<Json> parsed = json::parse(input);
  if (!parsed) return;
  pages(*parsed, shipmentRow);  // the shipments list's tabs (1031)
}

}  // namespace fuzzharness
