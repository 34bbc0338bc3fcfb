#pragma once
// Stands in for the membership notice, laid over the whole window before a
// non-member writes a shipment, until the notice itself is built. It says so
// plainly. Its acknowledge button already does what the notice's will: opened
// by the home screen's order button (`write` set, `isTag` "1") it stores
// "xiadanshow", so that button goes straight to writing a shipment from then
// on. Either button removes the view.
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {
class Button;
class ViewController;
}  // namespace platform

class MemberNoticePlaceholderView : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kAcknowledgedKey = "xiadanshow";

  explicit MemberNoticePlaceholderView(QWidget* parent = nullptr);

  // Lays a new notice over the key window (framed to the whole screen); the
  // window owns it. Null when there is no window.
  static MemberNoticePlaceholderView* showOnWindow(platform::ViewController* write, const QString& isTag);

  void setWrite(platform::ViewController* write) { write_ = write; }
  void setIsTag(const QString& isTag) { isTag_ = isTag; }

  void liaoJieClick();
  void closeSelfClick();

  platform::Button* acknowledgeButton() const { return acknowledge_; }
  platform::Button* closeButton() const { return close_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void removeSelf();

  QPointer<platform::ViewController> write_;
  QString isTag_;
  QWidget* card_ = nullptr;
  platform::Button* acknowledge_ = nullptr;
  platform::Button* close_ = nullptr;
};
