// Draws the company list and the address book, filled with the development
// service's sample data, for people to look at.
#include "ListScreenTest.h"
#include "platform/PanGestureRecognizer.h"
#include "platform/SegmentedControl.h"
#include "shipping/AddressMangerViewController.h"
#include "shipping/kuaidiListViewController.h"
#include "support/devservice/SampleShipping.h"
#include "support/devservice/TemporaryStore.h"

#include <QFile>
#include <QLineEdit>

using namespace liststest;

namespace {

// Each image request is answered from the fixture folder instead of the network: the URL's path is
// appended to "www", so a URL whose path is /a.png reads www/a.png, and the list cells draw the
// sample logos.
class ListScreens : public ListPicturesTest {
 protected:
  // The logos as the development service hands them out from its www folder.
  platform::ImageLoader logos{[](const QUrl& url, auto done) {
    QFile file(testsupport::fixturePath(QStringLiteral("www") + url.path()));
    const bool ok = file.open(QIODevice::ReadOnly);
    // A file that cannot be opened reports failure with empty bytes; the test does not stop, and
    // the loader's caller decides what to draw.
    done(ok, ok ? file.readAll() : QByteArray());
  }};
  // Members are built in declaration order, so logos already exists when this holder is built from
  // it; it keeps the loader in place for the life of each test.
  platform::ScopedImageLoader scopedLogos{logos};
};

TEST_F(ListScreens, CompanyList) {
  QFile fixture(testsupport::fixturePath(QStringLiteral("dev-replies-shipping.json")));
  ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
  // The recorded replies are keyed by business type, so sample["1016"] is the reply this list
  // expects.
  const Json sample = Json::parse(fixture.readAll().toStdString());
  open(new kuaidiListViewController());
  // The list sends its request when it opens, so the recorded reply can only be given after open.
  service.answer("1016", Reply::fromJson(sample["1016"]));
  save(QStringLiteral("company-list.png"));
}

TEST_F(ListScreens, AddressBook) {
  devservice::TemporaryStore world;
  devservice::SampleShipping sample{world.store()};
  auto* book = open(new AddressMangerViewController());
  // The first answerAll serves what the book asked for on opening; touching segment 1 sends new
  // requests, which the second answerAll serves from the same sample store.
  service.answerAll(sample.handler());
  book->sexSegment()->touchSegment(1);
  service.answerAll(sample.handler());
  save(QStringLiteral("address-book.png"));
  // No answer follows the switch back to segment 0, so this picture shows the screen without a new
  // reply.
  book->sexSegment()->touchSegment(0);
  save(QStringLiteral("address-book-own.png"));
  platform::PanGestureRecognizer* pan = book->tableView()->panGestureRecognizer();
  // The drag is saved mid-gesture and again after release, which gives the pulling picture and the
  // refreshing picture.
  ASSERT_TRUE(pan->simulateBegin(QPointF(100, 100)));
  pan->simulateChange(QPointF(0, 130));
  save(QStringLiteral("address-book-pulling.png"));
  pan->simulateEnd(QPointF(0, 130));
  save(QStringLiteral("address-book-refreshing.png"));
  // The name matches nothing in the sample data, so once the search that Return sends is answered,
  // the screen draws its no-match state.
  book->searchTF()->setText(QStringLiteral("无此人"));
  book->textFieldShouldReturn(book->searchTF());
  service.answerAll(sample.handler());
  save(QStringLiteral("address-book-no-match.png"));
}

}  // namespace
