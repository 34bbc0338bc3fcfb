#pragma once
// The phone's window: a 375 by 667 point top-level widget holding the root
// screen, the screens presented modally over it and, above everything, the
// overlays that code lays on the window (hints, alerts, progress, full-window
// notices). The most recently created (or made key) live window is the key
// window that overlays go to.
#include <QPointer>
#include <QSize>
#include <QWidget>

namespace platform {

class ViewController;

// The phone screen's bounds in points.
QRect mainScreenBounds();

class Window : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kWidth = 375;
  static constexpr int kHeight = 667;

  explicit Window(QWidget* parent = nullptr);
  ~Window() override;

  // The key window, or null when there is none.
  static Window* current();
  void makeKeyAndVisible();

  // Takes ownership of vc; the previous root disappears and is deleted on a
  // later turn of the event loop (it may be the caller).
  void setRootViewController(ViewController* vc);
  ViewController* rootViewController() const;

  enum class OverlayLevel { Normal, Alert };
  // Lays w over everything of its level or below; the window owns it. Alerts
  // and sheets stay above the normal overlays added after them.
  void addOverlay(QWidget* w, OverlayLevel level = OverlayLevel::Normal);
  // Visible and hidden overlays, bottom to top.
  QList<QWidget*> overlays() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  friend class ViewController;
  void addPresentedView(QWidget* view);
  void restack();

  QPointer<ViewController> root_;
};

}  // namespace platform
