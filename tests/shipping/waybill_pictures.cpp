// Draws the waybill lookup, its reader without a camera and the trace into
// the screens folder.
#include "ListScreenTest.h"
#include "WaybillSamples.h"
#include "platform/UserDefaults.h"
#include "shipping/SearchOrderViewController.h"

#include <QLineEdit>

using namespace liststest;
using namespace waybillsamples;

namespace {

// Pictures of the waybill screens; open, save and the scripted service come from ListPicturesTest.
class WaybillLookupPictures : public ListPicturesTest {};

TEST_F(WaybillLookupPictures, LookupReaderAndTrace) {
  // The device id is the token of the history request answered next.
  platform::UserDefaults::standard().setString("DeviceID", "DEVICE-1");
  auto* lookup = open(new SearchOrderViewController());
  service.answer("1015", Reply::success(kHistory));
  lookup->fldExpressNum()->setText(QStringLiteral("YT9100234567812"));
  lookup->textFieldShouldReturn(lookup->fldExpressNum());
  service.answer("1055", Reply::success(kYto));
  save(QStringLiteral("waybill-lookup.png"));

  // The reader is drawn and dismissed before the search, so the search runs from the lookup
  // screen.
  lookup->clickSaoyisao();
  save(QStringLiteral("waybill-reader-no-camera.png"));
  lookup->dismissBtnClick();
  runPendingEvents();

  // The search uses the number and the company that Return detected.
  lookup->clickSearch();
  service.answer("1017", Reply::success(kTrace));
  save(QStringLiteral("waybill-trace.png"));
}

}  // namespace
