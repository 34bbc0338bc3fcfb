// The profile screen and the forms it and the settings open: the sex sheet,
// the avatar upload and its follow-up, the nickname and password checks and
// typing limits, feedback, sign-out (which also ends the chat session), the
// about screen's telephone and the manual's pages.
#include "AccountTestSupport.h"
#include "account/AboutVLViewController.h"
#include "account/AccountForms.h"
#include "account/AvatarPicture.h"
#include "account/FeedBackViewController.h"
#include "account/ModifyPassWordViewController.h"
#include "account/ModifyViewController.h"
#include "account/SignOut.h"
#include "account/SysSettingViewController.h"
#include "account/UseAgreementViewController.h"
#include "account/UserInfoViewController.h"
#include "platform/ActionSheet.h"
#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "shell/VLWebViewController.h"
#include "support/FailingDisk.h"
#include "support/Focus.h"
#include "support/LogCapture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

using namespace accounttest;

namespace {

// Application's opened URLs are reset, any URL it is asked to open is taken as opened, and each
// "userloginApp" notification is counted in announced. The observer member is the key the
// notification center registers that counter under.
class ProfileForms : public AccountTest {
 protected:
  void SetUp() override {
    AccountTest::SetUp();
    platform::Application::shared().resetForTesting();
    platform::Application::shared().setURLOpener([](const QUrl&) { return true; });
    platform::NotificationCenter::defaultCenter().addObserver(
        &observer, "userloginApp", [this](const platform::Notification&) { ++announced; });
  }
  // Returns the last of the visible sheets, or nullptr when none is shown.
  static platform::ActionSheet* sheet() {
    const auto sheets = platform::ActionSheet::visibleSheets();
    return sheets.empty() ? nullptr : sheets.back();
  }
  QObject observer;
  int announced = 0;
};

// Sheet index 0 means "1", index 1 means "2", and index 2 cancels. A choice equal to the stored
// sex sends nothing. With no sex stored the label shows the second choice, yet picking it still
// sends "2".
TEST_F(ProfileForms, SexIsSentOnlyWhenItChanges) {
  struct Case {
    const char* stored;  // nullptr: no sex in the record
    int choice;          // sheet index; 2 cancels
    const char* shown;
    const char* sent;  // nullptr: nothing sent
  };
  const Case cases[] = {{"1", 0, "男", nullptr}, {"2", 1, "女", nullptr}, {nullptr, 1, "女", "2"},
                        {nullptr, 0, "女", "1"},  {"1", 1, "男", "2"},     {"2", 2, "女", nullptr}};
  service.script("1006", Reply::success());
  // received waits for a running total of 1006 requests, so the count must carry across cases.
  std::size_t sends = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.stored ? c.stored : "none") + " -> " + std::to_string(c.choice));
    Json record = sampleMember();
    if (c.stored) record["sex"] = c.stored;
    else record.erase("sex");
    // Signing in again with this case's record sets the stored sex the screen reads.
    signIn(record);
    alerts.shown.clear();
    auto* profile = open(new UserInfoViewController());
    EXPECT_EQ(profile->sexLabel()->text().toStdString(), c.shown);
    profile->sexRow()->click();
    ASSERT_NE(sheet(), nullptr);
    sheet()->tapButton(c.choice);
    if (c.sent) {
      ASSERT_TRUE(received("1006", ++sends));
      EXPECT_EQ(service.operations("1006").back(), (Json{{"businessType", "1006"}, {"memberId", "10086"}, {"sex", c.sent}}));
      settle();
      EXPECT_EQ(alerts.messages(), std::vector<std::string>{UserInfoViewController::kChanged});
      // Only after the reply do the record and the label take the new value.
      EXPECT_EQ(json::stringValue(*NetWork::getNetWork().userInfoDic(), "sex"), c.sent);
      EXPECT_EQ(profile->sexLabel()->text(), QString::fromUtf8(std::string(c.sent) == "1" ? "男" : "女"));
    } else {
      QCoreApplication::processEvents();
      EXPECT_TRUE(alerts.shown.empty());
    }
    // Returning to the root lets the next case open a fresh profile screen.
    stack->popToRootViewController(false);
  }
  EXPECT_EQ(service.operations("1006").size(), sends);
  EXPECT_EQ(announced, 0) << "a sex change is not announced";
}

// squareAvatar crops 900 by 600 to 600 by 600. The picture is uploaded with the member id as
// userid. Then 1004 sends the kept picture's address as both imgUrl and thumbnailUrl. Its success
// updates the record and announces once.
TEST_F(ProfileForms, APickedAvatarIsUploadedThenRecordedAndAnnounced) {
  signIn();
  service.script("1004", Reply::success());
  auto* profile = open(new UserInfoViewController());
  QImage picked(900, 600, QImage::Format_RGB32);
  picked.fill(Qt::red);
  const QImage square = account::squareAvatar(picked);
  EXPECT_EQ(square.size(), QSize(600, 600));
  profile->imagePicked(square);
  ASSERT_TRUE(received("1004"));
  const Json sent = service.operations("1004").back();
  EXPECT_EQ(json::stringValue(sent, "memberId"), "10086");
  // The addresses of the picture the service kept.
  EXPECT_NE(json::stringValue(sent, "imgUrl").find("/static/uploads/"), std::string::npos);
  EXPECT_EQ(json::stringValue(sent, "thumbnailUrl"), json::stringValue(sent, "imgUrl"));
  ASSERT_EQ(service.uploads().size(), 1u);
  EXPECT_EQ(service.uploads().back().field("userid"), "10086");
  settle();
  EXPECT_EQ(json::stringValue(*NetWork::getNetWork().userInfoDic(), "imgUrl"), json::stringValue(sent, "imgUrl"));
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(profile->faceBtn()->image().size(), QSize(600, 600)) << "the picked picture itself is shown";
}

// Leading bytes that look like a JPEG header followed by text do not decode, and a missing file is
// refused too. A 40 by 100 picture comes back squared to its shorter side.
TEST_F(ProfileForms, APictureThatDoesNotDecodeIsRefusedAndNothingUploads) {
  QTemporaryDir dir;
  const QString notAPicture = dir.filePath("avatar.jpg");
  QFile f(notAPicture);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("\xff\xd8\xff\xe0 not really a JPEG");
  f.close();
  EXPECT_FALSE(account::readAvatarFile(notAPicture));
  EXPECT_FALSE(account::readAvatarFile(dir.filePath("missing.png")));
  QImage tall(40, 100, QImage::Format_RGB32);
  tall.fill(Qt::blue);
  const QString picture = dir.filePath("tall.png");
  ASSERT_TRUE(tall.save(picture));
  ASSERT_TRUE(account::readAvatarFile(picture));
  EXPECT_EQ(account::readAvatarFile(picture)->size(), QSize(40, 40));
}

TEST_F(ProfileForms, APickedAvatarIsReadNoLargerThanTheAvatarAndAHugeOneIsRefused) {
  QTemporaryDir dir;
  // Decoded whole: 80 MB, more than any picture may take at once; read at
  // the size that covers the avatar, it goes.
  QImage camera(5000, 4000, QImage::Format_RGB888);
  camera.fill(Qt::green);
  const QString photo = dir.filePath("camera.jpg");
  ASSERT_TRUE(camera.save(photo, "JPEG"));
  // Dropping the test's own copies keeps their memory out of the reads under test.
  camera = QImage();
  // A few kilobytes claiming 8000 x 8000 pixels (1.18 GB at its peak when read whole).
  QImage flat(8000, 8000, QImage::Format_Mono);
  flat.fill(0);
  const QString huge = dir.filePath("huge.png");
  ASSERT_TRUE(flat.save(huge));
  flat = QImage();

  // The camera photo is read straight at the avatar's side. The 8000 by 8000 picture is refused.
  const std::optional<QImage> avatar = account::readAvatarFile(photo);
  ASSERT_TRUE(avatar);
  EXPECT_EQ(avatar->size(), QSize(account::kAvatarSide, account::kAvatarSide));
  EXPECT_FALSE(account::readAvatarFile(huge));
}

TEST_F(ProfileForms, NicknameWeighsHanCharactersDoubleAndStopsAtTwenty) {
  // U+4E00 and U+9FFF each weigh 1, while U+4E01 and U+9FFE weigh 2, so only code points strictly
  // between those ends count double.
  EXPECT_EQ(account::nameWeight(QString(QChar(0x4E00))), 1);
  EXPECT_EQ(account::nameWeight(QString(QChar(0x4E01))), 2);
  EXPECT_EQ(account::nameWeight(QString(QChar(0x9FFE))), 2);
  EXPECT_EQ(account::nameWeight(QString(QChar(0x9FFF))), 1);

  signIn();
  service.script("1005", Reply::success());
  struct Case {
    QString name;
    bool sent;
  };
  // Weights 0, 3 and 3 get kTooShort. "丁丁" (weight 4) and " ab " go out as typed, spaces kept.
  const Case cases[] = {{QString(), false}, {QStringLiteral("abc"), false}, {QString(QChar(0x4E00)) + "ab", false},
                        {QStringLiteral("丁丁"), true}, {QStringLiteral(" ab "), true}};
  std::size_t sends = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    alerts.shown.clear();
    auto* form = open(new ModifyViewController());
    form->nickNameTF()->setText(c.name);
    form->sendButton()->click();
    if (!c.sent) {
      EXPECT_EQ(alerts.messages(), std::vector<std::string>{ModifyViewController::kTooShort});
    } else {
      ASSERT_TRUE(received("1005", ++sends));
      EXPECT_EQ(service.operations("1005").back(),
                (Json{{"businessType", "1005"}, {"memberId", "10086"}, {"memberName", c.name.toStdString()}}));
      settle();
      EXPECT_EQ(alerts.messages(), std::vector<std::string>{ModifyViewController::kChanged});
    }
    stack->popToRootViewController(false);
  }

  auto* form = open(new ModifyViewController());
  QLineEdit* field = form->nickNameTF();
  // Ten 0x4E01 characters weigh 20, so even a one-weight letter after them is refused.
  field->insert(QString(10, QChar(0x4E01)));
  EXPECT_EQ(account::nameWeight(field->text()), 20);
  field->insert(QStringLiteral("a"));
  EXPECT_EQ(field->text().size(), 10) << "an eleventh cannot be typed";
  field->setText(QStringLiteral("丁丁丁"));
  {
    testsupport::LogCapture log;
    // Three plus nine would make twelve double-weight characters, weight 24. The whole paste is
    // refused and the rejected text is logged.
    field->insert(QString(9, QChar(0x4E01)));
    EXPECT_EQ(field->text(), QStringLiteral("丁丁丁")) << "a paste past the limit is refused whole";
    EXPECT_TRUE(log.contains(QString(12, QChar(0x4E01)))) << "the text it would have made is logged";
  }
  field->backspace();
  EXPECT_EQ(field->text(), QStringLiteral("丁丁"));
  // Text that arrives another way is cut from its end.
  field->setValidator(nullptr);
  field->setText(QString(9, QChar(0x4E01)) + "abc");
  form->textFieldValueChange();
  EXPECT_EQ(field->text(), QString(9, QChar(0x4E01)) + "ab");
}

TEST_F(ProfileForms, TypingOverASelectedNicknameIsJudgedByWhatIsTyped) {
  // The typed text is appended to the whole old text and weighed, whichever
  // characters it shares with the text it replaces.
  const QString latin20 = QStringLiteral("abcdefghijklmnopqrst");
  const QString han20(10, QChar(0x4E01));
  struct Case {
    const char* what;
    QString before;
    QString typed;  // empty: Backspace
    QString after;
  };
  // Twenty letters plus any one typed letter weigh 21 and are refused, even though the letter
  // would replace the selection. Nineteen letters plus "a" weigh exactly 20 and are allowed,
  // leaving just "a".
  const Case cases[] = {
      {"full, the letter it begins with", latin20, QStringLiteral("a"), latin20},
      {"full, the letter it ends with", latin20, QStringLiteral("t"), latin20},
      {"full, a letter it does not hold", latin20, QStringLiteral("x"), latin20},
      {"full of Han, the same Han", han20, QString(QChar(0x4E01)), han20},
      {"one short, its first letter", latin20.chopped(1), QStringLiteral("a"), QStringLiteral("a")},
      {"two short, a Han it holds", han20.chopped(1), QString(QChar(0x4E01)), QString(QChar(0x4E01))},
      {"full, deleted", latin20, QString(), QString()},
  };
  auto* form = open(new ModifyViewController());
  ASSERT_TRUE(testsupport::activate(window));
  QLineEdit* field = form->nickNameTF();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    field->clear();
    field->insert(c.before);
    ASSERT_EQ(field->text(), c.before);
    testsupport::tapField(field);
    // Ctrl+A selects the whole field, so typing would replace all of it.
    testsupport::pressKey(window, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(field->selectedText(), c.before) << "all selected";
    if (c.typed.isEmpty()) testsupport::pressKey(window, Qt::Key_Backspace);
    else testsupport::typeText(c.typed);
    EXPECT_EQ(field->text(), c.after);
  }
}

TEST_F(ProfileForms, PasswordChangeChecksTheOldFirstThenTheNewLength) {
  signIn();
  service.script("1007", Reply::success());
  struct Case {
    const char* oldPassword;
    const char* newPassword;
    const char* alert;  // nullptr: sent
  };
  // An empty old password reports kOldMissing even though "abc" is also too short, so the old
  // password is checked first. Five characters are too short; six are sent.
  const Case cases[] = {{"", "abc", ModifyPassWordViewController::kOldMissing},
                        {"old-1", "abcde", ModifyPassWordViewController::kTooShort},
                        {"old-1", "abcdef", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.newPassword);
    alerts.shown.clear();
    auto* form = open(new ModifyPassWordViewController());
    form->oldTF()->setText(QString::fromLatin1(c.oldPassword));
    form->xinTF()->setText(QString::fromLatin1(c.newPassword));
    form->sendButton()->click();
    if (c.alert) {
      EXPECT_EQ(alerts.messages(), std::vector<std::string>{c.alert});
      stack->popToRootViewController(false);
      continue;
    }
    ASSERT_TRUE(received("1007"));
    EXPECT_EQ(service.received().back().text,
              R"({"businessType":"1007","memberId":"10086","oldPaw":"old-1","newPaw":"abcdef"})");
    // After the change the form returns to home and shows kChanged.
    ASSERT_TRUE(waitUntil([&] { return stack->topViewController() == home; }));
    EXPECT_EQ(alerts.messages(), std::vector<std::string>{ModifyPassWordViewController::kChanged});
  }
  auto* form = open(new ModifyPassWordViewController());
  testsupport::LogCapture log;
  // Both fields stop at 20 characters, and nothing typed is logged.
  for (QLineEdit* field : {form->oldTF(), form->xinTF()}) {
    field->insert(QString(20, 'x'));
    field->insert(QStringLiteral("y"));
    EXPECT_EQ(field->text().size(), 20) << "no 21st character";
  }
  EXPECT_FALSE(log.contains(QStringLiteral("xxxxxxxxxx"))) << "a password is never logged";
  // redactedText hides the newPaw value.
  EXPECT_EQ(platform::redactedText(R"({"oldPaw":"old-1","newPaw":"abcdef"})").find("abcdef"), std::string::npos);
}

TEST_F(ProfileForms, FeedbackKeepsFourHundredCharactersAndClosesOnEitherAnswer) {
  auto* form = open(new FeedBackViewController());
  QPlainTextEdit* text = form->textView();
  EXPECT_EQ(text->toPlainText(), QString::fromUtf8(FeedBackViewController::kPlaceholder));
  form->sendButton()->click();
  // The placeholder sitting in the view does not count as feedback.
  EXPECT_EQ(alerts.messages(), std::vector<std::string>{FeedBackViewController::kEmpty}) << "the placeholder is no text";

  form->textViewShouldBeginEditing();
  EXPECT_TRUE(text->toPlainText().isEmpty());
  EXPECT_EQ(form->textColour(), QColor(50, 50, 50));
  // Of 500 characters 400 are kept, and numLabel counts down to 0 left.
  text->insertPlainText(QString(500, 'a'));
  EXPECT_EQ(text->toPlainText().size(), 400);
  EXPECT_EQ(form->numLabel()->text(), QStringLiteral("0"));
  text->clear();
  // Ending with nothing typed restores the placeholder in grey and a count of 400.
  form->textViewShouldEndEditing();
  EXPECT_EQ(text->toPlainText(), QString::fromUtf8(FeedBackViewController::kPlaceholder));
  EXPECT_EQ(form->textColour(), QColor(214, 214, 214));
  EXPECT_EQ(form->numLabel()->text(), QStringLiteral("400"));

  // Signed out: no memberId; a refusal closes the screen too.
  service.script("1051", Reply::failure("提交失败"));
  form->textViewShouldBeginEditing();
  text->insertPlainText(QStringLiteral("希望可以预约取件时间"));
  form->sendButton()->click();
  ASSERT_TRUE(waitUntil([&] { return stack->topViewController() == home; }));
  // The body has no memberId because this test never signs in. A refusal still returns to home.
  EXPECT_EQ(service.received().back().text, R"({"businessType":"1051","opinionContent":"希望可以预约取件时间"})");
}

TEST_F(ProfileForms, SignOutEndsTheChatSessionOnlyOnceTheServiceAgrees) {
  for (const bool agreed : {false, true}) {
    SCOPED_TRACE(agreed);
    signIn();
    clients.im.loggedInUser = "vlk13800138000";
    service.script("1009", agreed ? Reply::success() : Reply::failure("退出失败"));
    auto* settings = open(new SysSettingViewController());
    settings->loginOutButton()->click();
    // received counts 1009 requests across both passes, so the second pass waits for 2.
    ASSERT_TRUE(received("1009", agreed ? 2 : 1));
    EXPECT_EQ(service.operations("1009").back(), (Json{{"businessType", "1009"}, {"memberId", "10086"}}));
    // The HUD going away marks the reply as handled.
    ASSERT_TRUE(waitUntil([&] { return !platform::hudShowing(*settings); }));
    // Only an agreed sign-out clears the user info, logs the chat client out once and returns to
    // home.
    EXPECT_EQ(NetWork::getNetWork().userInfoDic() == nullptr, agreed);
    EXPECT_EQ(clients.im.logoutCalls.size(), agreed ? 1u : 0u);
    EXPECT_EQ(stack->topViewController() == home, agreed);
    stack->popToRootViewController(false);
  }
}

// On a disk too full for any write the sign-out still reaches the stored
// record; on one that takes no change at all the member is told and stays
// signed in, as the next launch would find them.
TEST_F(ProfileForms, ASignOutOnAFailingDiskIsStoredOrTheMemberIsTold) {
  using platform::preferences_file::Disk;
  const struct {
    const char* name;
    Disk disk;
    bool signedOut;
  } cases[] = {{"full", Disk::Full, true}, {"unwritable", Disk::Unwritable, false}};
  auto& defaults = platform::UserDefaults::standard();
  service.script("1009", Reply::success());
  int signOuts = 0;
  platform::NotificationCenter::defaultCenter().addObserver(&observer, "userlogoutApp",
                                                            [&](const platform::Notification&) { ++signOuts; });
  std::size_t sent = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testsupport::resetHome();
    defaults.setString("PushToken", "tok-1");
    // Each pass starts with a stored record and a push token, so the disk's effect on removing the
    // record shows.
    NetWork::getNetWork().storeLoginRecord(sampleMember());
    alerts.shown.clear();
    signOuts = 0;
    clients.im.logoutCalls.clear();
    auto* settings = open(new SysSettingViewController());
    // The failing disk lasts only for this pass's sign-out, and the push token must survive either
    // way.
    testsupport::FailingDisk disk(c.disk);
    settings->loginOutButton()->click();
    ASSERT_TRUE(received("1009", ++sent));
    ASSERT_TRUE(waitUntil([&] { return !platform::hudShowing(*settings); }));
    runPendingEvents();
    // Full still lets the stored record be removed. Unwritable keeps it, so the member stays
    // signed in with no userlogoutApp notification and no chat logout, and sees kSignOutNotStored.
    EXPECT_EQ(defaults.fileContains("loginJsonStrng"), !c.signedOut);
    EXPECT_EQ(NetWork::getNetWork().userInfoDic() == nullptr, c.signedOut);
    EXPECT_EQ(stack->topViewController() == home, c.signedOut);
    EXPECT_EQ(signOuts, c.signedOut ? 1 : 0);
    EXPECT_EQ(clients.im.logoutCalls.size(), c.signedOut ? 1u : 0u);
    EXPECT_EQ(alerts.messages(), c.signedOut ? std::vector<std::string>{}
                                             : std::vector<std::string>{account::kSignOutNotStored});
    EXPECT_TRUE(defaults.fileContains("PushToken"));
    if (!c.signedOut) EXPECT_EQ(json::stringValue(*NetWork::getNetWork().userInfoDic(), "memberId"), "10086");
    stack->popToRootViewController(false);
  }
}

TEST_F(ProfileForms, AboutDialsOnlyATelephoneNumberAndTheManualOpensThreePages) {
  struct Case {
    const char* serviceTel;
    bool dialled;
  };
  // Only a telephone number is dialled, as "tel:" plus the number. A URL and an empty value are
  // not.
  const Case cases[] = {{"400-820-8820", true}, {"http://127.0.0.1/x", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.serviceTel);
    platform::Application::shared().resetForTesting();
    platform::Application::shared().setURLOpener([](const QUrl&) { return true; });
    auto* about = open(new AboutVLViewController());
    // Before the 1011 reply there is nothing to dial.
    about->dianhuanClick();  // before the reply: nothing to dial
    EXPECT_TRUE(platform::Application::shared().openedURLs().empty());
    service.script("1011", Reply::success(Json{{"appDescribe", "寄快递"}, {"wxCount", "velko"}, {"serviceTel", c.serviceTel}}));
    stack->popToRootViewController(false);
    about = open(new AboutVLViewController());
    ASSERT_TRUE(waitUntil([&] { return about->dic().is_object(); }));
    EXPECT_EQ(about->label2()->text(), QStringLiteral("Velko公众号:velko"));
    about->dianhuanClick();
    EXPECT_EQ(platform::Application::shared().openedURLs().size(), c.dialled ? 1u : 0u);
    if (c.dialled) EXPECT_EQ(platform::Application::shared().openedURLs().front().toString(), QStringLiteral("tel:400-820-8820"));
    stack->popToRootViewController(false);
  }
  // The first screen of the last case went before its request reached the service.
  ASSERT_TRUE(testsupport::waitUntilRequestsEnded());
  // Each case opens the screen twice, and each opening sends 1011: three cases make six.
  EXPECT_EQ(service.operations("1011").size(), 6u) << "each opening asks again";

  // On a stack that is never shown, so that no page is loaded.
  platform::NavigationController offstage(new BaseViewController());
  auto* manual = new UseAgreementViewController();
  offstage.pushViewController(manual, false);
  manual->view();
  std::vector<QString> pages;
  for (account::RowButton* b : {manual->userButton(), manual->shunfengButton(), manual->debangButton()}) {
    ASSERT_NE(b, nullptr);
    b->click();
    auto* web = qobject_cast<VLWebViewController*>(offstage.topViewController());
    ASSERT_NE(web, nullptr);
    pages.push_back(web->webViewURLString());
    offstage.popViewController(false);
  }
  const QString base = QString::fromStdString(platform::Config::current().serviceBase()) + "/Frontweb/";
  // The three rows open the service base plus "/Frontweb/" and their page names.
  EXPECT_EQ(pages, (std::vector<QString>{base + "userOrderHelp", base + "expressSfHelp", base + "expressDBHelp"}));
}

TEST_F(ProfileForms, TheManualRowsLeadOnWithAnArrowAsTheOtherRowsDo) {
  auto* about = open(new AboutVLViewController());
  auto* manual = open(new UseAgreementViewController());
  const QPixmap arrow = platform::images::named("icon_sy_arrow");
  struct Case {
    const char* what;
    QWidget* row;
  };
  const Case cases[] = {{"about: the manual", about->manualButton()},
                        {"manual: ordering", manual->userButton()},
                        {"manual: SF Express", manual->shunfengButton()},
                        {"manual: Deppon", manual->debangButton()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.row, nullptr);
    const platform::ImageView* shown = nullptr;
    for (const platform::ImageView* v : c.row->findChildren<platform::ImageView*>())
      if (v->image().cacheKey() == arrow.cacheKey() && v->isVisibleTo(c.row)) shown = v;
    ASSERT_NE(shown, nullptr) << "no arrow";
    // The arrow must sit within the last 40 pixels of the row without passing its right edge.
    EXPECT_GE(shown->geometry().left(), c.row->width() - 40) << "at the row's right end";
    EXPECT_LE(shown->geometry().right(), c.row->width());
  }
}

}  // namespace
