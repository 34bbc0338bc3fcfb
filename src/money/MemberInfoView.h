#pragma once
// The membership notice, laid over the whole window: what a paid membership
// gives, with a way to buy it, to acknowledge the notice and to close it. The
// home screen shows it to a non-member before writing a shipment (`write` the
// home screen, `isTag` "1"); registration shows it with neither set. The
// window owns it; it removes itself when any button is tapped.
#include <QPointer>
#include <QString>
#include <QWidget>

namespace platform {
class Button;
class ViewController;
}  // namespace platform

class MemberInfoView : public QWidget {
  Q_OBJECT
 public:
  // Opened by the order button, acknowledging stores this: the order button
  // then goes straight to writing a shipment.
  static constexpr const char* kAcknowledgedKey = "xiadanshow";
  // Acknowledging with `write` set but another `isTag` stores this and places
  // the order of `write`; no opener uses that form today.
  static constexpr const char* kShownKey = "memberinfoshow";

  explicit MemberInfoView(QWidget* parent = nullptr);

  // Lays a new notice over the key window, framed to the whole screen; the
  // window owns it. Null when there is no window.
  static MemberInfoView* showOnWindow(platform::ViewController* write, const QString& isTag);

  void setWrite(platform::ViewController* write) { write_ = write; }
  void setIsTag(const QString& isTag) { isTag_ = isTag; }

  // Buy: a signed-in member goes to the membership status.
  void goumaiClick();
  // Acknowledge.
  void liaoJieClick();
  void closeSelfClick();

  platform::Button* buyButton() const { return buy_; }
  platform::Button* acknowledgeButton() const { return acknowledge_; }
  platform::Button* closeButton() const { return close_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void removeSelf();

  QPointer<platform::ViewController> write_;
  QString isTag_;
  QWidget* card_ = nullptr;
  platform::Button* buy_ = nullptr;
  platform::Button* acknowledge_ = nullptr;
  platform::Button* close_ = nullptr;
};
