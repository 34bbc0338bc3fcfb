#pragma once
// The phone's window: a 375 by 667 point top-level widget holding the root
// screen, the screens presented modally over it and, above everything, the
// overlays that code lays on the window (hints, alerts, progress, full-window
// notices). The most recently created (or made key) live window is the key
// window that overlays go to.
//
// The window itself holds the keyboard focus while no field does: Qt would
// otherwise hand the focus of a field that is hidden or disabled to the next
// field in the window (a field of the screen coming in, which then starts
// editing), and give a window without a focus widget's focus to its first
// field when it becomes active.
#include <QPointer>
#include <QSize>
#include <QWidget>

namespace platform {

class ViewController;

// The phone screen's bounds in points.
QRect mainScreenBounds();

// Ends editing inside `view` (a screen that goes away or is covered): a field
// in it holding the keyboard focus gives it up to its window, so that the
// focus rests in no field. On the phone a field takes the keyboard only when
// tapped or when its screen asks for it, never because another screen left.
void endEditing(QWidget* view);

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
  bool event(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  friend class ViewController;
  void addPresentedView(QWidget* view);
  void restack();

  QPointer<ViewController> root_;
};

}  // namespace platform
