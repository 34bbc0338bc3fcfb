#include "shell/MainViewController.h"

#include "platform/AfterFirstFrame.h"
#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/NavigationBar.h"
#include "platform/PanGestureRecognizer.h"
#include "platform/ScreenEdgePanGestureRecognizer.h"
#include "platform/TapGestureRecognizer.h"
#include "platform/ViewProperties.h"
#include "platform/Window.h"
#include "shell/ApplicationDelegate.h"
#include "shell/LeftPageViewController.h"
#include "shell/MainPageViewController.h"

#include <QVariant>
#include <QWidget>

using platform::setTranslation;
using platform::setUserInteractionEnabled;
using platform::translation;

namespace {

// The menu moves at half the content's speed, so it rests half the content's
// travel to the left and arrives at the screen's edge when the content has
// moved its full distance.
constexpr double kMenuSpeed = 0.5;

bool boolProperty(const QObject* o, const char* name) { return o->property(name).toBool(); }

bool objectPropertyIsA(const QObject* o, const char* name, const char* className) {
  const QObject* value = o->property(name).value<QObject*>();
  return value && value->inherits(className);
}

}  // namespace

MainViewController* MainViewController::current() {
  ApplicationDelegate* delegate = ApplicationDelegate::shared();
  return delegate ? dynamic_cast<MainViewController*>(delegate->getMainViewController()) : nullptr;
}

MainViewController::MainViewController() = default;
MainViewController::~MainViewController() = default;

double MainViewController::width() const { return platform::mainScreenBounds().width(); }

void MainViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();

  currentTranslate_ = 0;
  leftTranslate_ = 0;
  ContentMinOffset = 60;
  sideBarShowing_ = false;

  const QRect screen = platform::mainScreenBounds();
  const double w = screen.width();
  contentView_ = new QWidget();
  contentView_->setGeometry(screen);
  // At rest the content covers the menu whole. Filled, it counts as opaque,
  // so the menu underneath is painted only where sliding uncovers it.
  contentView_->setAutoFillBackground(true);
  hidView_ = new QWidget(contentView_);
  hidView_->setGeometry(screen);
  hidView_->hide();
  leftBackView_ = new QWidget();
  leftBackView_->setGeometry(static_cast<int>(w * -kOpenShare * kMenuSpeed), 0, screen.width(), screen.height());

  // The menu lies under the content.
  leftBackView_->setParent(view());
  contentView_->setParent(view());
  leftBackView_->show();
  contentView_->show();

  leftPageVC_ = new LeftPageViewController();
  addChildViewController(leftPageVC_);
  // At rest the content covers the menu whole, so the first frame never shows
  // it: its view and pictures are built once that frame is drawn.
  platform::afterFirstFrame(this, [this] { menuView(); });

  mainPageVC_ = new MainPageViewController();
  mainPageVC_->view()->setGeometry(contentView_->geometry());

  mainNav_ = new platform::NavigationController(mainPageVC_);
  addChildViewController(mainNav_);
  mainNav_->navigationBar()->setTranslucent(false);
  mainNav_->setDelegate(this);
  if (auto* swipeBack = mainNav_->interactivePopGestureRecognizer()) swipeBack->setDelegate(this);

  navSetting();

  QWidget* stack = mainNav_->view();
  stack->setParent(contentView_);
  stack->setGeometry(contentView_->rect());
  stack->show();

  panGestureRecognizer_ = new platform::PanGestureRecognizer(
      [this](platform::GestureRecognizer& r) { panInContentView(r); });
  panGestureRecognizer_->setDelegate(this);
  platform::addGestureRecognizer(contentView_, panGestureRecognizer_);
}

LeftPageViewController* MainViewController::leftPageVC() {
  menuView();
  return leftPageVC_;
}

QWidget* MainViewController::menuView() {
  if (!leftPageVC_ || !leftBackView_) return nullptr;
  QWidget* menu = leftPageVC_->view();
  if (menu->parentWidget() != leftBackView_) {
    menu->setParent(leftBackView_);
    menu->setGeometry(platform::mainScreenBounds());
    menu->show();
  }
  return menu;
}

// The bar draws "navbg" over its whole height, status strip included, which is
// where the phone's bar background image goes as well.
void MainViewController::navSetting() {
  platform::NavigationBar* bar = mainNav_->navigationBar();
  bar->setBackgroundImage(QStringLiteral("navbg"));
}

void MainViewController::showSideBarControllerWithDirection(int direction) {
  if (direction == kOpen)
    if (QWidget* menu = menuView()) menu->raise();
  moveAnimationWithDirection(direction, kMoveSeconds);
}

void MainViewController::moveAnimationWithDirection(int direction, float duration) {
  if (!contentView_) return;
  setUserInteractionEnabled(contentView_, false);
  setUserInteractionEnabled(leftBackView_, false);

  QWidget* content = contentView_;
  QWidget* menu = leftBackView_;
  const double w = width();
  QPointer<MainViewController> self = this;
  platform::Animator::animate(
      duration,
      [=] {
        platform::AnimationOptions options;
        options.allowUserInteraction = direction == kOpen;
        platform::Animator::spring(duration, 0, 1.0, 1.0, options, [=] {
          if (direction == kClose) {
            setTranslation(content, QPointF());
            setTranslation(menu, QPointF());
          } else if (direction == kOpen) {
            setTranslation(content, QPointF(w * kOpenShare, 0));
            setTranslation(menu, QPointF(w * kOpenShare * kMenuSpeed, 0));
          }
        });
      },
      [self, direction](bool) {
        if (!self) return;
        setUserInteractionEnabled(self->contentView_, true);
        setUserInteractionEnabled(self->leftBackView_, true);
        if (direction == kOpen) {
          self->contentViewAddTapGestures();
          self->sideBarShowing_ = true;
          self->hidView_->show();
          self->hidView_->raise();
        } else if (direction == kClose) {
          if (self->tapGestureRecognizer_) {
            platform::removeGestureRecognizer(self->contentView_, self->tapGestureRecognizer_);
            // It may be the recognizer whose action closed the menu.
            self->tapGestureRecognizer_->deleteLater();
            self->tapGestureRecognizer_ = nullptr;
          }
          self->sideBarShowing_ = false;
          self->hidView_->hide();
        }
        self->readTranslations();
        qCDebug(lcApp, "currentTanslate is %f", self->currentTranslate_);
      });
}

void MainViewController::readTranslations() {
  currentTranslate_ = translation(contentView_).x();
  leftTranslate_ = translation(leftBackView_).x();
}

void MainViewController::tapOnContentView() { moveAnimationWithDirection(kClose, kMoveSeconds); }

void MainViewController::contentViewAddTapGestures() {
  if (!contentView_) return;
  if (tapGestureRecognizer_) {
    platform::removeGestureRecognizer(contentView_, tapGestureRecognizer_);
    tapGestureRecognizer_->deleteLater();
  }
  tapGestureRecognizer_ = new platform::TapGestureRecognizer([this](platform::GestureRecognizer&) { tapOnContentView(); });
  platform::addGestureRecognizer(contentView_, tapGestureRecognizer_);
}

void MainViewController::panInContentView(platform::GestureRecognizer& recognizer) {
  auto* pan = qobject_cast<platform::PanGestureRecognizer*>(&recognizer);
  if (!pan || !contentView_) return;
  const double w = width();
  const double limit = w * kOpenShare;
  switch (pan->state()) {
    case platform::GestureRecognizer::State::Changed: {
      const double t = pan->translationInView(contentView_).x();
      if (!sideBarShowing_ && t < 0) return;          // the content does not go left of its rest
      if (sideBarShowing_ && (t > 0 || t < -limit)) return;
      if (t > limit) return;
      setTranslation(contentView_, QPointF(t + currentTranslate_, 0));
      setTranslation(leftBackView_, QPointF(kMenuSpeed * t + leftTranslate_, 0));
      if (t + currentTranslate_ > 0)
        if (QWidget* menu = menuView()) menu->raise();
      qCDebug(lcApp, "%f", t);
      return;
    }
    case platform::GestureRecognizer::State::Ended: {
      readTranslations();
      int direction;
      if (!sideBarShowing_) direction = currentTranslate_ < ContentMinOffset ? kClose : kOpen;
      else direction = currentTranslate_ < limit - ContentMinOffset ? kClose : kOpen;
      moveAnimationWithDirection(direction, kMoveSeconds);
      return;
    }
    default:
      // Began, cancelled, failed: the layers stay where the last change left them.
      return;
  }
}

bool MainViewController::gestureRecognizerShouldBegin(platform::GestureRecognizer& recognizer) {
  if (&recognizer == panGestureRecognizer_) return mainNav_ && mainNav_->viewControllers().size() < 2;
  return true;
}

void MainViewController::didShowViewController(platform::NavigationController& nav, platform::ViewController* vc,
                                               bool) {
  if (auto* swipeBack = nav.interactivePopGestureRecognizer()) swipeBack->setEnabled(allowsSwipeBack(vc));
}

// The screens that must not be left by a swipe: the home screen (nothing to go
// back to), the address form (it has its own way back), and three screens
// while they were opened at the end of a flow whose earlier screens are gone
// or must not be returned to. Screens built later are recognised by their
// class name and the properties they declare.
bool MainViewController::allowsSwipeBack(const platform::ViewController* shown) {
  if (!shown) return true;
  if (qobject_cast<const MainPageViewController*>(shown)) return false;
  if (shown->inherits("AddAddressViewController")) return false;
  if (shown->inherits("NewShareViewController")) return !boolProperty(shown, "notPush");
  if (shown->inherits("WeiChatMoneyViewController"))
    return !objectPropertyIsA(shown, "center", "BundleWXPhoneViewController");
  if (shown->inherits("MyBillViewController")) return !boolProperty(shown, "isPushTo");
  return true;
}
