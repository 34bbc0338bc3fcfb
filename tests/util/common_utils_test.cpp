// The general toolbox: relative time texts at their edges, the mobile-number
// pattern, Base64 both ways with its lenient decoder and line breaks, the
// no-data layer made once, one alert at a time, and the shared strings.
#include "platform/AlertView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Window.h"
#include "util/Base64Util.h"
#include "util/CommonUtils.h"
#include "util/Models.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimeZone>

namespace {

using util::CommonUtils;

TEST(CommonUtils, RelativeTimesAtTheirEdges) {
  const QDateTime now = QDateTime::fromSecsSinceEpoch(1700000000);
  // Epoch seconds, as text, of a moment that many seconds before now.
  const auto ago = [&](qint64 seconds) { return QVariant(QString::number(1700000000 - seconds)); };
  // Minutes round down (59 s → 0). One hour still reads in minutes and 3601 s reads in hours. A
  // whole day reads in hours and seven days in days. Future times give negative minutes, and −30 s
  // reads as −0.
  const std::pair<qint64, const char*> community[] = {
      {59, "0分钟前"},    {3600, "60分钟前"}, {3601, "1小时前"}, {86400, "24小时前"},
      {604800, "7天前"}, {-300, "-5分钟前"}, {-30, "-0分钟前"}};
  for (const auto& [seconds, text] : community)
    EXPECT_EQ(CommonUtils::communityTimeWithDate(ago(seconds), now).toStdString(), text) << seconds;
  // One second beyond seven days shows the date instead; a number works as well as text.
  EXPECT_EQ(CommonUtils::communityTimeWithDate(QVariant(qint64(1700000000 - 604801)), now),
            QDateTime::fromSecsSinceEpoch(1700000000 - 604801).toString(QStringLiteral("yyyy-MM-dd")));
  // Seconds with a fraction count their whole seconds, as text or as a number.
  for (const QVariant& t : {QVariant(QStringLiteral("1699999700.5")), QVariant(1699999700.5), QVariant(QStringLiteral(" 1699999700"))})
    EXPECT_EQ(CommonUtils::communityTimeWithDate(t, now), QStringLiteral("5分钟前")) << t.toString().toStdString();
  // Within the same day the message time shows the clock time.
  EXPECT_EQ(CommonUtils::messageTimeWithDate(QStringLiteral("1699999700.5"), now),
            QDateTime::fromSecsSinceEpoch(1699999700).toString(QStringLiteral("HH:mm")));

  // From just over one day up to exactly two days reads as yesterday.
  for (const qint64 seconds : {86401, 100000, 172800})
    EXPECT_EQ(CommonUtils::messageTimeWithDate(ago(seconds), now), QStringLiteral("昨天")) << seconds;
  EXPECT_EQ(CommonUtils::messageTimeWithDate(ago(60), now),
            QDateTime::fromSecsSinceEpoch(1700000000 - 60).toString(QStringLiteral("HH:mm")));

  // The detail time parses a wall-clock text in Shanghai time; two hours back reads as 2 hours
  // ago.
  QDateTime shanghai = now.toTimeZone(QTimeZone("Asia/Shanghai")).addSecs(-7200);
  EXPECT_EQ(CommonUtils::detailTimeWithDate(shanghai.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), now),
            QStringLiteral("2小时前"));
}

TEST(CommonUtils, MobilePatternKeepsItsOddCharacterClasses) {
  // A comma after 14 or 18 is accepted. 154 and 160 prefixes, ten or twelve digits, and a newline
  // at either end are refused, so the whole text must match.
  const std::pair<const char*, bool> cases[] = {{"13800138000", true}, {"14,12345678", true}, {"18,12345678", true},
                                                {"15012345678", true}, {"15412345678", false}, {"1380013800", false},
                                                {"138001380001", false}, {"16012345678", false},
                                                {"13800138000\n", false}, {"\n13800138000", false}};
  for (const auto& [text, valid] : cases) EXPECT_EQ(CommonUtils::isValidateMobile(QString::fromLatin1(text)), valid) << text;
}

TEST(Base64, DecodesLenientlyAndBreaksLines) {
  // Nine UTF-8 bytes encode to twelve characters with no padding.
  EXPECT_EQ(util::encodeBase64(QStringLiteral("寄快递")), QStringLiteral("5a+E5b+r6YCS"));
  // Newlines and spaces inside the text are skipped.
  EXPECT_EQ(util::decodeBase64(QStringLiteral("5a+E\n5b+r 6YCS")), QStringLiteral("寄快递"));
  EXPECT_FALSE(util::decodeBase64(QStringLiteral("/w==")).has_value()) << "0xFF is no UTF-8";
  const std::pair<const char*, QByteArray> decoded[] = {
      {"TWFu", "Man"}, {"TWE=", "Ma"}, {"TQ==", "M"}, {"TWE=TWFu", "Ma"}, {"TWF", "Ma"}, {"", ""}};
  for (const auto& [text, bytes] : decoded) EXPECT_EQ(util::dataWithBase64EncodedString(QString::fromLatin1(text)), bytes) << text;
  // Line lengths 2, 6 and 8 all give four-character groups up to eight per line. A full last line
  // ends in a newline and a short last line does not.
  EXPECT_EQ(util::base64EncodingWithLineLength("Man", 2), QByteArray("TWFu\n"));
  EXPECT_EQ(util::base64EncodingWithLineLength("ManMan", 6), QByteArray("TWFuTWFu\n"));
  EXPECT_EQ(util::base64EncodingWithLineLength("ManManM", 8), QByteArray("TWFuTWFu\nTQ=="));
  // The default length leaves a short result unbroken.
  EXPECT_EQ(util::base64EncodingWithLineLength("Ma"), QByteArray("TWE="));
}

TEST(CommonUtils, TheNoDataLayerIsMadeOnceAndOnlyRetitled) {
  QWidget view;
  view.resize(375, 667);
  int taps = 0;
  // Both actions count taps, so the count shows which one runs.
  QWidget* first = CommonUtils::showTipOnView(&view, [&] { ++taps; }, QStringLiteral("暂无数据"));
  CommonUtils::hideTipOnView(&view);
  EXPECT_TRUE(first->isHidden());
  QWidget* second = CommonUtils::showTipOnView(&view, [&] { ++taps; }, QStringLiteral("点击重试"));
  // Showing again reuses the hidden layer and changes only its title.
  EXPECT_EQ(first, second);
  EXPECT_FALSE(second->isHidden());
  // The layer starts 64 below the top and fills the rest: 667 − 64 = 603.
  EXPECT_EQ(second->geometry(), QRect(0, 64, 375, 603));
  auto* button = second->findChild<platform::Button*>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->title(), QStringLiteral("点击重试"));
  button->click();
  EXPECT_EQ(taps, 1) << "the first action stays";
  auto* picture = second->findChild<platform::ImageView*>();
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->image().isNull()) << "the layer's picture is drawn";
  // The picture is centred in the layer: (375 − 150) / 2 = 112 and (603 − 35) / 2 = 284.
  EXPECT_EQ(picture->geometry(), QRect(112, 284, 150, 35));
}

TEST(CommonUtils, ShowsOneAlertAtATime) {
  platform::Window window;
  window.show();
  CommonUtils::sharedCommonUtils().showAlert(QStringLiteral("一"), nullptr);
  CommonUtils::sharedCommonUtils().showAlert(QStringLiteral("二"), nullptr);
  // Runs pending deleteLater calls so the first alert is gone before the count.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const auto shown = platform::AlertView::visibleAlerts();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front()->message(), QStringLiteral("二"));
  // Dismissed so the alert does not outlive the test.
  shown.front()->dismissWithClickedButtonIndex(0, false);
}

TEST(Models, StartEmptyAndSharedStringsRestore) {
  // The JSON constructor leaves friendName unread, so it stays empty.
  const util::MessageGroupBean group(Json{{"friendName", "ignored"}});
  EXPECT_TRUE(group.friendName.empty());
  EXPECT_FALSE(group.isStick);
  EXPECT_EQ(util::CommonError("断网").errorMessage, "断网");
  util::GlobalData& shared = util::GlobalData::sharedGlobalData();
  // The user name is saved on the shared instance, and the same instance is returned on every
  // call.
  shared.saveUserName("13800138000", "pw");
  shared.strShareUrl = "http://x";
  EXPECT_EQ(&util::GlobalData::sharedGlobalData(), &shared);
  EXPECT_EQ(util::GlobalData::sharedGlobalData().strUserName, "13800138000");
  // restore clears the saved password and the share URL.
  shared.restore();
  EXPECT_TRUE(shared.strUserPwd.empty());
  EXPECT_TRUE(shared.strShareUrl.empty());
}

}  // namespace
