#include "platform/Window.h"

#include "platform/FontWarmUp.h"
#include "platform/ModalLayer.h"
#include "platform/ViewController.h"

#include <QEvent>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLWidget>
#include <QPalette>

#include <algorithm>

namespace platform {

namespace {
// Stacking order of the window's children, bottom to top. Children that came
// without a layer (laid on the window directly) count as normal overlays.
enum Layer { kUnderLayer = -1, kRootLayer = 0, kPresentedLayer = 1, kOverlayLayer = 2, kAlertLayer = 3 };
constexpr const char* kLayerProperty = "platform.windowLayer";

int layerOf(const QWidget* w) {
  const QVariant v = w->property(kLayerProperty);
  return v.isValid() ? v.toInt() : kOverlayLayer;
}

QList<QPointer<Window>>& windows() {
  static QList<QPointer<Window>> list;
  return list;
}
}  // namespace

QRect mainScreenBounds() { return QRect(0, 0, Window::kWidth, Window::kHeight); }

void endEditing(QWidget* view) {
  if (!view) return;
  QWidget* top = view->window();
  // The window's focus widget, also while the window is not active: it is the
  // one that would get the focus back when the window becomes active again.
  QWidget* focused = top->focusWidget();
  if (!focused || focused == top || !(focused == view || view->isAncestorOf(focused))) return;
  top->setFocus(Qt::OtherFocusReason);
}

Window::Window(QWidget* parent) : QWidget(parent) {
  setFixedSize(kWidth, kHeight);
  setWindowTitle(QStringLiteral("Velko"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);
  windows().append(this);
  // A web page's engine draws the window through OpenGL. A window made
  // without it is destroyed and made again when the first page opens, and
  // goes black meanwhile; where there is OpenGL it is made with it at once.
  // (Offscreen and minimal platforms compose without it, and cannot.)
  const QString platform = QGuiApplication::platformName();
  if (!parent && QOpenGLContext::globalShareContext() && platform != QLatin1String("offscreen") &&
      platform != QLatin1String("minimal")) {
    auto* openGL = new QOpenGLWidget(this);
    openGL->setObjectName(QStringLiteral("openGLReady"));
    openGL->setProperty(kLayerProperty, kUnderLayer);
    openGL->hide();
  }
}

Window::~Window() {
  // The root screen (and what it presents) goes before the widgets it uses.
  delete root_.data();
  windows().removeAll(this);
  windows().removeAll(nullptr);
}

Window* Window::current() {
  auto& list = windows();
  for (auto it = list.crbegin(); it != list.crend(); ++it)
    if (*it) return *it;
  return nullptr;
}

void Window::makeKeyAndVisible() {
  windows().removeAll(this);
  windows().append(this);
  show();
}

void Window::setRootViewController(ViewController* vc) {
  if (vc == root_) return;
  QPointer<ViewController> old = root_;
  if (old && old->isViewLoaded()) endEditing(old->view());
  if (vc) {
    // The screen measures text as it is built; the first time, fontconfig's
    // set-up (begun on a thread at start) must be finished first.
    FontWarmUp::fontconfigReady();
    vc->setParent(this);
    QWidget* v = vc->view();
    v->setParent(this);
    v->setProperty(kLayerProperty, kRootLayer);
    v->setGeometry(rect());
    vc->beginAppearanceTransition(true, false);
  }
  if (old) old->beginAppearanceTransition(false, false);
  root_ = vc;
  if (vc) vc->view()->show();
  if (old && old->isViewLoaded()) old->view()->hide();
  restack();
  if (old) old->endAppearanceTransition();
  if (vc) vc->endAppearanceTransition();
  if (old) old->retire();
}

ViewController* Window::rootViewController() const { return root_; }

void Window::addOverlay(QWidget* w, OverlayLevel level) {
  if (!w) return;
  w->setParent(this);
  w->setProperty(kLayerProperty, level == OverlayLevel::Alert ? kAlertLayer : kOverlayLayer);
  if (level == OverlayLevel::Alert) w->setGeometry(rect());
  w->show();
  restack();
}

QList<QWidget*> Window::overlays() const {
  QList<QWidget*> out;
  for (QObject* child : children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (w && !w->isWindow() && layerOf(w) >= kOverlayLayer) out.append(w);
  }
  return out;
}

void Window::addPresentedView(QWidget* view) {
  view->setParent(this);
  view->setProperty(kLayerProperty, kPresentedLayer);
  view->setGeometry(rect());
  view->show();
  restack();
}

void Window::restack() {
  QList<QWidget*> widgets;
  for (QObject* child : children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (w && !w->isWindow()) widgets.append(w);
  }
  std::stable_sort(widgets.begin(), widgets.end(),
                   [](const QWidget* a, const QWidget* b) { return layerOf(a) < layerOf(b); });
  for (QWidget* w : widgets) w->raise();
}

bool Window::event(QEvent* event) {
  // Sent before Qt picks the focus widget of the window becoming active.
  if (event->type() == QEvent::WindowActivate) {
    QWidget* focused = focusWidget();
    if (!focused || !focused->isVisible()) setFocus(Qt::ActiveWindowFocusReason);
  }
  return QWidget::event(event);
}

bool Window::focusNextPrevChild(bool next) {
  // Called with the focus widget already hidden or disabled when Qt moves the
  // focus on from it; a Tab key press from a working field goes on as usual.
  QWidget* focused = focusWidget();
  QWidget* popup = topModalLayer(this);
  if (focused && focused != this && (!focused->isVisible() || !focused->isEnabled())) {
    if (popup) popup->setFocus(Qt::PopupFocusReason);
    else setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (!popup) return QWidget::focusNextPrevChild(next);
  // A pop-up owns the keyboard: Tab goes round its own fields only.
  QList<QWidget*> fields;
  for (QWidget* w = popup->nextInFocusChain(); w && w != popup; w = w->nextInFocusChain())
    if (popup->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
        !w->focusProxy())
      fields.append(w);
  if (fields.isEmpty()) {
    popup->setFocus(Qt::PopupFocusReason);
    return true;
  }
  const qsizetype at = fields.indexOf(focused);
  const qsizetype n = fields.size();
  const qsizetype to = at < 0 ? (next ? 0 : n - 1) : (at + (next ? 1 : n - 1)) % n;
  fields[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

void Window::resizeEvent(QResizeEvent*) {
  for (QObject* child : children()) {
    auto* w = qobject_cast<QWidget*>(child);
    if (!w || w->isWindow()) continue;
    const int layer = layerOf(w);
    if (layer == kRootLayer || layer == kPresentedLayer || layer == kAlertLayer) w->setGeometry(rect());
  }
}

}  // namespace platform
