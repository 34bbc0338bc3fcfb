#include "shell/BaseViewController.h"

#include "platform/Button.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/ApplicationDelegate.h"
#include "shell/MainViewController.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <memory>

namespace {

platform::NavigationController* rootContainerStack() {
  ApplicationDelegate* delegate = ApplicationDelegate::shared();
  if (!delegate) return nullptr;
  auto* container = dynamic_cast<MainViewController*>(delegate->getMainViewController());
  return container ? container->mainNav() : nullptr;
}

bool isReturnKey(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Whether the widget lies in the view of one of the screen's children (a
// stack's screens inside the root container): that screen answers for it.
bool inChildScreen(const platform::ViewController& screen, const QWidget* widget) {
  for (platform::ViewController* child : screen.childViewControllers())
    if (child->isViewLoaded() && child->view()->isAncestorOf(widget)) return true;
  return false;
}

}  // namespace

BaseViewController::BaseViewController() = default;
BaseViewController::~BaseViewController() = default;

void BaseViewController::viewDidLoad() {
  ViewController::viewDidLoad();
  weakMainNav_ = rootContainerStack();
  platform::NavigationController* nav = navigationController();
  if (!nav) return;
  nav->navigationBar()->setBackgroundImage(QStringLiteral("navbg"));
  if (nav->viewControllers().size() > 1) {
    auto* back = buttonWithImage(QStringLiteral("icon_db_fanhui"), [this] { itemBackClick(); });
    navigationItem().setLeftBarButtonItem(std::make_unique<platform::BarButtonItem>(back));
  }
}

platform::NavigationController* BaseViewController::mainNav() const { return weakMainNav_; }

void BaseViewController::itemBackClick() {
  if (platform::NavigationController* nav = navigationController()) nav->popViewController(true);
}

void BaseViewController::push(platform::ViewController* screen) {
  if (platform::NavigationController* nav = navigationController()) nav->pushViewController(screen, true);
  else delete screen;
}

platform::Button* BaseViewController::buttonWithImage(const QString& image, std::function<void()> action) {
  return platform::Button::withImage(image, std::move(action));
}

platform::Button* BaseViewController::buttonWithTitle(const QString& title, std::function<void()> action) {
  return platform::Button::withTitle(title, std::move(action));
}

bool BaseViewController::textFieldShouldReturn(QLineEdit* field) {
  if (field) field->clearFocus();
  return true;
}

void BaseViewController::baseKeyBoradAllHidClick() {
  if (!isViewLoaded()) return;
  if (QWidget* focused = view()->focusWidget()) focused->clearFocus();
}

void BaseViewController::addViewClickHidKeyBorad() {
  auto* tap = new platform::TapGestureRecognizer([this](platform::GestureRecognizer&) { baseKeyBoradAllHidClick(); });
  platform::addGestureRecognizer(view(), tap);
}

// A line edit leaves Return unhandled, so the key travels up to this screen's
// view. The innermost screen takes it and stops it there: a screen nested in
// another (the home screen in the root container) answers for its own fields.
// A field in a child screen's view stays that screen's whatever its kind: the
// chat, no BaseViewController, sends on Return and keeps the keyboard.
bool BaseViewController::eventFilter(QObject* watched, QEvent* event) {
  if (isReturnKey(event) && isViewLoaded() && watched == view()) {
    if (auto* field = qobject_cast<QLineEdit*>(view()->focusWidget()); field && !inChildScreen(*this, field)) {
      textFieldShouldReturn(field);
      event->accept();
      return true;
    }
  }
  return ViewController::eventFilter(watched, event);
}
