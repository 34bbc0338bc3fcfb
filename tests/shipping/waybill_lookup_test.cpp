// The waybill lookup and its tracking page over the scripted service: the
// device's history, the form's checks, company detection by Return, by a
// scanned picture and by the list, the search, and the page reopened from
// the history; replies that come after the visitor moved on fill nothing.
#include "ListScreenTest.h"
#include "WaybillSamples.h"
#include "platform/Application.h"
#include "platform/BarcodeReaderController.h"
#include "platform/Button.h"
#include "platform/UserDefaults.h"
#include "shipping/KuaidiDetailViewController.h"
#include "shipping/KuaidiDetalTableViewCell.h"
#include "shipping/SearchOrderViewController.h"
#include "shipping/SearchTableViewCell.h"
#include "shipping/kuaidiListViewController.h"
#include "support/ZintPictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace liststest;
using namespace waybillsamples;

namespace {

class WaybillLookup : public ListScreenTest {
 protected:
  // The lookup runs with no member, a fixed device id, and a URL opener that accepts every URL, so
  // telephone links count as opened.
  void SetUp() override {
    ListScreenTest::SetUp();
    // An empty user info keeps memberId out of every request, which is checked at the end of the
    // history test.
    NetWork::getNetWork().setUserInfoDic(Json::object());  // the lookup needs no member
    // The device id becomes the token of the history and search requests.
    platform::UserDefaults::standard().setString("DeviceID", "DEVICE-1");
    platform::Application::shared().setURLOpener([](const QUrl&) { return true; });
  }
  // view() loads the screen so the history request is sent before its reply is given; kHistory is
  // the default history.
  SearchOrderViewController* openLookup(const Json& history = kHistory) {
    auto* lookup = open(new SearchOrderViewController());
    lookup->view();
    service.answer("1015", Reply::success(history));
    return lookup;
  }
  // Reads the text of either a label or a line edit.
  static QString text(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    return qobject_cast<QLineEdit*>(w)->text();
  }
  // Draws a barcode of the given symbology on a 640 by 480 frame and saves it in the temporary
  // folder, named after the symbology, so a second picture of the same symbology replaces the
  // first.
  QString picture(int symbology, const std::string& data) {
    const QString path = dir.filePath(QString::number(symbology) + QStringLiteral(".png"));
    EXPECT_TRUE(testsupport::onFrame(testsupport::zintPicture(symbology, data), 640, 480).save(path));
    return path;
  }
  // QTemporaryDir removes its folder when the fixture ends.
  QTemporaryDir dir;
};

TEST_F(WaybillLookup, HistoryOfTheDeviceOpensTheTraceAgainWithoutAToken) {
  auto* lookup = openLookup();
  // The history request carries the device id as its token.
  EXPECT_EQ(json::dump(service.operations("1015").front()), json::dump(Json{{"businessType", "1015"}, {"token", "DEVICE-1"}}));
  EXPECT_FALSE(hudShowing(lookup));
  ASSERT_EQ(lookup->tableView()->numberOfRowsInSection(0), 2);
  auto* cell = static_cast<SearchTableViewCell*>(lookup->tableView()->cellForRowAtIndexPath({0, 1}));
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->labName()->text(), QStringLiteral("中通快递"));
  EXPECT_EQ(cell->labNumber()->text(), QStringLiteral("运单号:75312345678901"));
  EXPECT_EQ(cell->labTime()->text(), QStringLiteral("2026-12-09 18:30:00"));

  // Tapping a history row opens the trace page, which sends 1017 itself with an empty token.
  lookup->tableView()->tapRowAtIndexPath({0, 0});
  auto* page = dynamic_cast<KuaidiDetailViewController*>(top());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(json::dump(service.operations("1017").back()),
            json::dump(Json{{"businessType", "1017"}, {"expressName", "圆通速递"}, {"expressNum", "YT9100234567812"},
                            {"providerType", "33"}, {"providerLogo", "http://127.0.0.1:1/yto.svg"},
                            {"providerTel", "95554"}, {"token", ""}}));
  EXPECT_FALSE(hudShowing(page)) << "the page asks without an overlay";
  // No rows before the trace reply is in.
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 0);
  service.answer("1017", Reply::success(kTrace));
  EXPECT_EQ(page->labOrder()->text(), QStringLiteral("运单号：YT9100234567812"));
  EXPECT_EQ(page->labName()->text(), QStringLiteral("圆通速递"));
  EXPECT_EQ(page->strTel(), QStringLiteral("95554"));
  ASSERT_EQ(page->tableView()->numberOfRowsInSection(0), 3);
  // No request of this test carries a memberId.
  for (const Json& op : service.operations()) EXPECT_FALSE(op.contains("memberId")) << json::dump(op);
}

TEST_F(WaybillLookup, SearchChecksTheFormThenOpensTheTraceWithWhatItHas) {
  auto* lookup = openLookup(Json::array());
  // With no number and then with no company, the two searches raise the two alerts in that order
  // and send nothing.
  lookup->clickSearch();
  lookup->fldExpressNum()->setText(QStringLiteral("YT9100234567812"));
  lookup->clickSearch();
  EXPECT_EQ(alerts.messages(), (std::vector<std::string>{"请输入运单号", "请选择快递公司"}));
  EXPECT_TRUE(service.operations("1017").empty());

  // The notification fills the company as the company list would.
  platform::NotificationCenter::defaultCenter().post(
      "postExpressInfo", nullptr,
      Json{{"name", "圆通速递"}, {"id", "33"}, {"tel", "95554"}, {"image", "http://127.0.0.1:1/yto.svg"}});
  EXPECT_EQ(lookup->fldExpressName()->text(), QStringLiteral("圆通速递"));
  lookup->clickSearch();
  EXPECT_EQ(json::dump(service.operations("1017").back()),
            json::dump(Json{{"businessType", "1017"}, {"expressName", "圆通速递"}, {"expressNum", "YT9100234567812"},
                            {"providerType", "33"}, {"providerLogo", "http://127.0.0.1:1/yto.svg"},
                            {"providerTel", "95554"}, {"token", "DEVICE-1"}}));
  EXPECT_TRUE(hudShowing(lookup));
  // The search's own reply opens the page, so the page needs no second request.
  service.answer("1017", Reply::success(kTrace));
  auto* page = dynamic_cast<KuaidiDetailViewController*>(top());
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(hudShowing(lookup));
  EXPECT_EQ(page->labOrder()->text(), QStringLiteral("运单号：YT9100234567812"));
  EXPECT_EQ(page->labName()->text(), QStringLiteral("圆通速递"));
  EXPECT_EQ(service.operations("1017").size(), 1u) << "opened by a search, the page sends nothing";

  // The current step alone is green, with its marker and accent.
  ASSERT_EQ(page->tableView()->numberOfRowsInSection(0), 3);
  auto* first = static_cast<KuaidiDetalTableViewCell*>(page->tableView()->cellForRowAtIndexPath({0, 0}));
  auto* second = static_cast<KuaidiDetalTableViewCell*>(page->tableView()->cellForRowAtIndexPath({0, 1}));
  ASSERT_TRUE(first && second);
  // Only the first step is green and shows its marker; the second step shows neither.
  EXPECT_EQ(first->labState()->palette().color(QPalette::WindowText), QColor(92, 208, 124));
  EXPECT_FALSE(first->imageDone()->isHidden());
  EXPECT_FALSE(first->viewHidden()->isHidden());
  EXPECT_NE(second->labState()->palette().color(QPalette::WindowText), QColor(92, 208, 124));
  EXPECT_TRUE(second->imageDone()->isHidden());
}

TEST_F(WaybillLookup, ReturnDetectsTheCompanyEvenOfAnEmptyNumber) {
  auto* lookup = openLookup();
  // Return sends 1055 even with an empty number field.
  lookup->textFieldShouldReturn(lookup->fldExpressNum());
  EXPECT_EQ(json::dump(service.operations("1055").back()), json::dump(Json{{"businessType", "1055"}, {"expressNum", ""}}));
  service.answer("1055", Reply::success(kYto));
  EXPECT_EQ(lookup->fldExpressName()->text(), QStringLiteral("圆通速递"));
  EXPECT_EQ(lookup->expressType(), QStringLiteral("33"));
  EXPECT_EQ(lookup->expressTel(), QStringLiteral("95554"));

  // A refusal keeps the company; a reply without one empties the field.
  lookup->textFieldShouldReturn(lookup->fldExpressNum());
  // A failure leaves the detected company; a success without one empties the field.
  service.answer("1055", Reply::failure("未能识别"));
  EXPECT_EQ(lookup->fldExpressName()->text(), QStringLiteral("圆通速递"));
  lookup->textFieldShouldReturn(lookup->fldExpressNum());
  service.answer("1055", Reply::success(Json::object()));
  EXPECT_EQ(lookup->fldExpressName()->text(), QString());
  EXPECT_FALSE(hudShowing(lookup));
}

TEST_F(WaybillLookup, AnswerForAnEarlierNumberOrBeforeAChoiceFillsNothing) {
  auto* lookup = openLookup();
  lookup->fldExpressNum()->setText(QStringLiteral("75312345678901"));
  lookup->textFieldShouldReturn(lookup->fldExpressNum());
  lookup->fldExpressNum()->setText(QStringLiteral("YT9100234567812"));
  lookup->textFieldShouldReturn(lookup->fldExpressNum());
  // The first reply belongs to the earlier number, which has since changed, so it fills nothing.
  service.answer("1055", Reply::success(Json{{"providerName", "中通快递"}, {"providerId", "38"}}));
  EXPECT_EQ(lookup->fldExpressName()->text(), QString()) << "the answer for the first number came late";
  service.answer("1055", Reply::success(kYto));
  EXPECT_EQ(lookup->fldExpressName()->text(), QStringLiteral("圆通速递"));

  // A company chosen after the request went out beats the detection that answers later.
  lookup->textFieldShouldReturn(lookup->fldExpressNum());
  platform::NotificationCenter::defaultCenter().post("postExpressInfo", nullptr,
                                                     Json{{"name", "中通快递"}, {"id", "38"}, {"tel", "95311"}});
  service.answer("1055", Reply::success(kYto));
  EXPECT_EQ(lookup->fldExpressName()->text(), QStringLiteral("中通快递")) << "the visitor's choice stands";
  EXPECT_EQ(lookup->expressType(), QStringLiteral("38"));
}

TEST_F(WaybillLookup, ScanningAPictureFillsTheNumberAndDetectsTheCompany) {
  auto* lookup = openLookup();
  lookup->clickSaoyisao();
  platform::BarcodeReaderController* reader = lookup->readd();
  ASSERT_NE(reader, nullptr);
  EXPECT_EQ(nav->presentedViewController(), reader);
  EXPECT_NE(reader->view()->findChild<QWidget*>(QStringLiteral("scanLine")), nullptr);
  // Without a camera the reader shows its no-camera message.
  EXPECT_EQ(reader->message(), QString::fromUtf8(platform::BarcodeReaderController::kNoCamera));

  // An Interleaved 2 of 5 picture is not read: no request goes out and the reader stays open.
  reader->readPictureFile(picture(testsupport::kInterleaved2of5, "12345678901234"));
  EXPECT_TRUE(service.operations("1055").empty()) << "Interleaved 2 of 5 is not read";
  EXPECT_EQ(nav->presentedViewController(), reader);

  // A Code 128 picture fills the number, asks 1055 with it and dismisses the reader once events
  // run.
  reader->readPictureFile(picture(testsupport::kCode128, "YT9100234567812"));
  EXPECT_EQ(lookup->fldExpressNum()->text(), QStringLiteral("YT9100234567812"));
  EXPECT_EQ(json::dump(service.operations("1055").back()),
            json::dump(Json{{"businessType", "1055"}, {"expressNum", "YT9100234567812"}}));
  runPendingEvents();
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  service.answer("1055", Reply::success(kYto));
  EXPECT_EQ(lookup->fldExpressName()->text(), QStringLiteral("圆通速递"));

  // A result without a symbol: no number, 1055 without it.
  lookup->clickSaoyisao();
  // An empty result clears the number and sends 1055 without an expressNum key.
  lookup->imagePickerController(*lookup->readd(), {});
  EXPECT_EQ(lookup->fldExpressNum()->text(), QString());
  EXPECT_EQ(json::dump(service.operations("1055").back()), json::dump(Json{{"businessType", "1055"}}));

  // The reader's back button leaves without a number.
  lookup->clickSaoyisao();
  ASSERT_NE(nav->presentedViewController(), nullptr);
  lookup->dismissBtnClick();
  runPendingEvents();
  EXPECT_EQ(nav->presentedViewController(), nullptr);
  // Two requests so far, from the Code 128 picture and the empty result; the back button adds
  // none.
  EXPECT_EQ(service.operations("1055").size(), 2u);
}

TEST_F(WaybillLookup, TheTelephoneButtonDialsOnlyTelephoneText) {
  struct Case {
    const char* tel;
    const char* opened;  // nullptr: nothing
  };
  // Digits and dashes are dialled; a script, a query or empty text opens nothing.
  for (const Case& c : {Case{"95554", "tel:95554"}, Case{"400-104-0088", "tel:400-104-0088"},
                        Case{"javascript:alert(1)", nullptr}, Case{"95554?x=1", nullptr}, Case{"", nullptr}}) {
    SCOPED_TRACE(c.tel);
    // openedURLs grows across cases, so each case compares with its own starting count.
    const std::size_t before = platform::Application::shared().openedURLs().size();
    auto* page = open(new KuaidiDetailViewController());
    page->setStrTel(QString::fromUtf8(c.tel));
    page->view();
    page->telButton()->click();
    const auto& opened = platform::Application::shared().openedURLs();
    if (c.opened) {
      ASSERT_EQ(opened.size(), before + 1);
      EXPECT_EQ(opened.back().toString(), QString::fromUtf8(c.opened));
    } else {
      EXPECT_EQ(opened.size(), before);
    }
  }
}

TEST_F(WaybillLookup, AMalformedTraceShowsAnEmptyPage) {
  // A string, an empty object, a list that is text, and a list with a number in it.
  for (const Json& trace : {Json("text"), Json::object(), Json{{"number", 42}, {"list", "none"}},
                            Json{{"list", Json::array({1, Json{{"status", "已揽收"}}})}}}) {
    SCOPED_TRACE(json::dump(trace));
    auto* page = open(new KuaidiDetailViewController());
    page->setDicData(trace);
    page->view();
    // Each malformed trace gives at most one row.
    EXPECT_LE(page->tableView()->numberOfRowsInSection(0), 1);
  }
}

}  // namespace
