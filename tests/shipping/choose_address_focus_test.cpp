// Typing in the address book's search box, then choosing an address for the
// shipment: the write-shipment screen comes back at rest (no field editing,
// the remark's placeholder shown, the form at its top).
#include "ListScreenTest.h"
#include "platform/ScrollView.h"
#include "shipping/AddressMangerViewController.h"
#include "shipping/WriteKuaiViewController.h"
#include "support/Focus.h"
#include "support/devservice/SampleShipping.h"
#include "support/devservice/TemporaryStore.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace liststest;
using testsupport::focusedField;

namespace {

class ChooseAddressFocus : public ListScreenTest {};

TEST_F(ChooseAddressFocus, WriteShipmentComesBackAtRestAfterTypingInTheSearchBox) {
  devservice::TemporaryStore world;
  devservice::SampleShipping sample{world.store()};
  ASSERT_TRUE(testsupport::activate(window));
  auto* write = open(new WriteKuaiViewController());
  service.answerAll(sample.handler());

  write->clickAddress();
  auto* book = qobject_cast<AddressMangerViewController*>(top());
  ASSERT_NE(book, nullptr);
  service.answerAll(sample.handler());
  ASSERT_GT(book->tableView()->numberOfRowsInSection(0), 0);
  EXPECT_EQ(focusedField(), nullptr) << "the address book opens with no field editing";

  testsupport::tapField(book->searchTF());
  testsupport::typeText(QStringLiteral("13"));
  ASSERT_EQ(focusedField(), book->searchTF());
  book->tableView()->tapRowAtIndexPath({0, 0});
  runPendingEvents();

  ASSERT_EQ(top(), write);
  EXPECT_FALSE(write->labReceverName()->text().isEmpty());
  EXPECT_EQ(focusedField(), nullptr);
  EXPECT_EQ(write->textBackup()->toPlainText(), QString::fromUtf8(WriteKuaiViewController::kRemarkPlaceholder));
  EXPECT_EQ(write->scrollView()->contentOffset(), QPointF(0, 0));
}

}  // namespace
