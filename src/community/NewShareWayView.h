#pragma once
// The share panel, laid over its opener's view on a dimmed layer: the QR code
// of the member's share link and four buttons that share through the social
// sharing client to Sina Weibo, a WeChat chat, the WeChat timeline or QQ.
// Opened with a share summary, every share carries the member's own link;
// opened by the reward pop-up (strTag "1") with a bill message, the shares
// carry that bill's reward link while the QR code still shows the member
// link. The result of each share is told in an alert; the panel stays open
// until closed. A share address that is not http or https is neither drawn
// nor shared.
#include "outside/SharingClient.h"
#include "platform/Json.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace platform {
class Button;
class ImageView;
}  // namespace platform

class NewShareWayView : public QWidget {
  Q_OBJECT
 public:
  // The dimming layer's tag (a property "tag" of the view).
  static constexpr int kDimmingTag = 10010;
  static constexpr const char* kShareFailed = "分享失败";
  // The share buttons' tags.
  enum Tag : int { SinaWeibo = 10, WeChatSession = 11, WeChatTimeline = 12, QQ = 13 };

  explicit NewShareWayView(QWidget* parent = nullptr);

  // Lays a panel over the whole of `over` (following its size) with the share
  // record, and draws the QR code: what the share-to-earn screen does.
  static NewShareWayView* showOver(QWidget* over, const Json& dataDic);

  QString strTag() const { return strTag_; }
  void setStrTag(const QString& tag) { strTag_ = tag; }
  const Json& dataDic() const { return dataDic_; }
  void setDataDic(const Json& record) { dataDic_ = record; }
  // When set, closing the panel removes that widget (the reward pop-up
  // holding the panel) along with it.
  void setClosesWith(QWidget* host) { closesWith_ = host; }

  // Draws the QR code of the member link into qrCodeIV; no picture without one.
  void showQrCode();
  // One of the four buttons, by tag.
  void shareBtnClick(int tag);
  void disMissSelf();

  platform::ImageView* qrCodeIV() const { return qrCodeIV_; }
  QWidget* dimming() const { return dimming_; }
  platform::Button* shareButton(int tag) const;
  platform::Button* closeButton() const { return closeButton_; }
  // The link the share buttons hand on ("" when there is none).
  QString sharedLink() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void buildViews();
  void layoutViews();
  // The alert for a share's result ("分享成功", "分享失败", "分享已取消"; nothing
  // for the start); target names the platform when it cannot be reached.
  static void tellResultOf(outside::ResponseState state, const std::optional<outside::Error>& error,
                           const QString& target);

  QString strTag_;
  Json dataDic_ = Json::object();
  QPointer<QWidget> closesWith_;

  QPointer<QWidget> dimming_;
  QWidget* card_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  platform::ImageView* qrCodeIV_ = nullptr;
  QLabel* qrCaption_ = nullptr;
  platform::Button* buttons_[4] = {};
  QLabel* captions_[4] = {};
  platform::Button* closeButton_ = nullptr;
};
