#pragma once
// The home screen, root of the main navigation stack: cycling banners from
// the service, a waybill search field, the entries to the main things of the
// application (write a shipment, look up a waybill, the three shipment
// states, customer service, invitation) and, in the bar, the side-menu button
// and the message button whose icon shows whether unread messages wait (the
// mark goes when the member signs out). The
// entries that concern the member's own parcels ask for sign-in first; the
// first time the screen shows after installation it lays a three-step
// introduction over the whole window.
//
// MainPageViewController.cpp holds the behaviour, MainPageViewControllerLayout.cpp
// builds and arranges the controls, MainPageViewControllerGuide.cpp the introduction.
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Json.h"
#include "shell/BaseViewController.h"

#include <QPointer>

#include <optional>

class HomeEntryButton;
class QLabel;
class QLineEdit;

namespace platform {
class BannerView;
class ScrollView;
}  // namespace platform

class MainPageViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr const char* kGuideShowCountKey = "mainGuideShowCount";
  static constexpr const char* kMembershipNoticeSeenKey = "xiadanshow";
  static constexpr const char* kMessageIcon = "icon_sy_xxzx";
  static constexpr const char* kUnreadMessageIcon = "icon_sy_xxzx_yxx";

  MainPageViewController();
  ~MainPageViewController() override;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // --- actions ------------------------------------------------------------------
  // The left bar button: opens the side menu of the root container.
  void faceItemClick();
  // The right bar button: the message centre (signed in).
  void messageItemClick();
  // Write a shipment (signed in): the membership notice first for a
  // non-member who has not acknowledged it, otherwise the write-shipment screen.
  void clickOrder();
  // The two waybill-lookup buttons (no sign-in).
  void clickSearchOrder();
  void clickSearch();
  // Return in the waybill field: the field gives up focus and the lookup
  // opens (the typed text is not handed over).
  bool textFieldShouldReturn(QLineEdit* field) override;
  // The shipments awaiting pick-up, in transit and signed for (signed in).
  void clickUnreceive();
  void clickSending();
  void clickSigh();
  // Customer service (signed in): the instant-messaging login, then the chat
  // on the root container's stack, and the side menu closes.
  void clickKefu();
  // Invitation (signed in): share-to-earn for members, the membership status otherwise.
  void clickInvite();
  // The sign-in link of the parcels panel.
  void loginClick();
  // A banner was tapped: its page in the web page screen, once banners have arrived.
  void bannerTapped(int index);

  // --- first-run introduction (MainPageViewControllerGuide.cpp) -----------------
  // Lays the introduction over the whole window.
  void setGuideView();
  // The introduction's button: the next step, and after the third tap it goes.
  void clickGuide();

  // --- state and controls -------------------------------------------------------
  // The banner records of the last 1010 reply, as received (none before it).
  const std::optional<Json>& adArray() const { return adArray_; }
  QString messageIconName() const { return messageIconName_; }
  qint64 GuideCount() const { return guideCount_; }
  QWidget* GuideView() const { return guideView_; }
  platform::ImageView* imageFirst() const { return imageFirst_; }
  platform::Button* guideButton() const { return guideButton_; }

  platform::ScrollView* scrollview() const { return scrollview_; }
  QWidget* backView() const { return backView_; }
  QWidget* serarchBackView() const { return serarchBackView_; }
  platform::BannerView* cycScrollView() const { return cycScrollView_; }
  QLineEdit* orderNumberTF() const { return orderNumberTF_; }
  platform::Button* searchButton() const { return searchButton_; }
  HomeEntryButton* orderButton() const { return orderButton_; }
  HomeEntryButton* searchOrderButton() const { return searchOrderButton_; }
  HomeEntryButton* unreceiveButton() const { return unreceiveButton_; }
  HomeEntryButton* sendingButton() const { return sendingButton_; }
  HomeEntryButton* sighButton() const { return sighButton_; }
  HomeEntryButton* kefuButton() const { return kefuButton_; }
  HomeEntryButton* inviteButton() const { return inviteButton_; }
  platform::Button* loginButton() const { return loginButton_; }
  QLabel* greetingLabel() const { return greetingLabel_; }

 private:
  // MainPageViewControllerLayout.cpp
  void buildControls();
  void layoutControls();
  void showMemberGreeting();

  // Sign-in gate: true when a member record is cached; otherwise pushes the
  // sign-in screen and answers false.
  bool signedInOrSignIn();
  void setMessageIcon(const QString& name);
  void requestBanners();
  void requestUnreadCounts();

  std::optional<Json> adArray_;
  QString messageIconName_;
  qint64 guideCount_ = 0;
  QPointer<QWidget> guideView_;
  QPointer<platform::ImageView> imageFirst_;
  QPointer<platform::Button> guideButton_;

  // Spacings between the banner, the search box, the entry cards and the
  // parcels panel; shorter on small screens.
  int layout1_ = 12;
  int layout2_ = 12;
  int layout3_ = 12;

  platform::ScrollView* scrollview_ = nullptr;
  QWidget* backView_ = nullptr;
  QWidget* serarchBackView_ = nullptr;
  platform::BannerView* cycScrollView_ = nullptr;
  QLineEdit* orderNumberTF_ = nullptr;
  platform::Button* searchButton_ = nullptr;
  HomeEntryButton* orderButton_ = nullptr;
  HomeEntryButton* searchOrderButton_ = nullptr;
  QWidget* parcelsPanel_ = nullptr;
  QLabel* parcelsTitle_ = nullptr;
  QLabel* greetingLabel_ = nullptr;
  platform::Button* loginButton_ = nullptr;
  HomeEntryButton* unreceiveButton_ = nullptr;
  HomeEntryButton* sendingButton_ = nullptr;
  HomeEntryButton* sighButton_ = nullptr;
  HomeEntryButton* kefuButton_ = nullptr;
  HomeEntryButton* inviteButton_ = nullptr;
  QLabel* footer_ = nullptr;
};
