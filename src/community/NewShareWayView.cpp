/*
 * Builds and runs the share panel. showOver creates it over a widget, stores the share record,
 * draws the QR code and follows the host's size through an event filter. A button tag from
 * SinaWeibo to QQ indexes kTargets and buttons_ after subtracting SinaWeibo, so the enum and the
 * table must keep the same order. A share picks its link by strTag_ and fills the client's
 * parameters from the record. Its result is reported by a static callback that touches no panel
 * state.
 */
#include "community/NewShareWayView.h"

#include "community/ShareRecord.h"
#include "outside/Clients.h"
#include "platform/AlertPresenter.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/ModalLayer.h"
#include "platform/QrCodeImage.h"
#include "service/NetWork.h"

#include <QEvent>

using outside::ResponseState;
using outside::ShareContentType;
using outside::SharePlatform;

namespace {

struct Target {
  SharePlatform platform;
  ShareContentType type;
  const char* name;
};

// By tag - NewShareWayView::SinaWeibo.
const Target kTargets[4] = {
    {SharePlatform::SinaWeibo, ShareContentType::Image, "新浪微博"},
    {SharePlatform::WeChatSession, ShareContentType::WebPage, "微信"},
    {SharePlatform::WeChatTimeline, ShareContentType::WebPage, "微信"},
    {SharePlatform::QQ, ShareContentType::WebPage, "QQ"},
};

// Tags 10 to 13 are valid; 12 maps to index 2, the WeChat timeline.
bool validTag(int tag) { return tag >= NewShareWayView::SinaWeibo && tag <= NewShareWayView::QQ; }

}  // namespace

NewShareWayView::NewShareWayView(QWidget* parent) : QWidget(parent) {
  buildViews();
  // Escape on the modal layer closes the panel through disMissSelf.
  platform::makeModal(this, {.escape = [this] { disMissSelf(); }});
}

NewShareWayView* NewShareWayView::showOver(QWidget* over, const Json& dataDic) {
  auto* panel = new NewShareWayView(over);
  panel->setDataDic(dataDic);
  // The QR code is drawn only after the record is set, because it reads the member link from that
  // record.
  panel->showQrCode();
  panel->setGeometry(over->rect());
  // The panel watches its host so it can follow the host's resizes.
  over->installEventFilter(panel);
  panel->show();
  // Raised so it sits above any sibling added after the host's own views.
  panel->raise();
  return panel;
}

platform::Button* NewShareWayView::shareButton(int tag) const { return validTag(tag) ? buttons_[tag - SinaWeibo] : nullptr; }

QString NewShareWayView::sharedLink() const {
  // A strTag of "1" shares the reward link. Any other value, including empty, shares the member
  // link built with the member id.
  return strTag_ == QStringLiteral("1") ? community::rewardLink(dataDic_)
                                        : community::memberLink(dataDic_, NetWork::getNetWork().memberId());
}

void NewShareWayView::showQrCode() {
  // Always the member's own link, also when the buttons share a reward.
  const QString link = community::memberLink(dataDic_, NetWork::getNetWork().memberId());
  layoutViews();
  // layoutViews runs first because qrCodeIV_'s current width sets the size of the generated image.
  qrCodeIV_->setImage(QPixmap::fromImage(platform::qrCodeImage(link, qrCodeIV_->width())));
}

void NewShareWayView::shareBtnClick(int tag) {
  if (!validTag(tag)) return;
  const Target& target = kTargets[tag - SinaWeibo];
  const QString link = sharedLink();
  const QString name = QString::fromUtf8(target.name);
  // An empty link is logged and reported as a failure, and nothing reaches the sharing client.
  if (link.isEmpty()) {
    qCWarning(lcApp) << "share refused: the share address is not an http(s) address";
    platform::showTipAlert(kShareFailed);
    return;
  }
  const QString describe = community::text(dataDic_, "shareDescribe");
  outside::ShareParams params;
  // Only Sina Weibo gets " @value(url)" after the description; the others get the description
  // alone.
  params.text = (target.platform == SharePlatform::SinaWeibo ? QStringLiteral("%1 @value(url)").arg(describe) : describe)
                    .toStdString();
  // An image is added only when the record names one.
  if (const QString image = community::text(dataDic_, "shareImage"); !image.isEmpty())
    params.images.push_back(image.toStdString());
  params.url = link.toStdString();
  params.title = community::text(dataDic_, "shareTitle").toStdString();
  params.type = target.type;
  // The alert needs nothing of the panel, which may be closed by then.
  outside::Clients::sharing().share(target.platform, params,
                                    [name](ResponseState state, const std::optional<outside::Error>& error) {
                                      // Only the platform name is captured, by value.
                                      tellResultOf(state, error, name);
                                    });
}

void NewShareWayView::tellResultOf(ResponseState state, const std::optional<outside::Error>& error, const QString& target) {
  switch (state) {
    case ResponseState::Success:
      platform::showTipAlert("分享成功");
      break;
    case ResponseState::Fail:
      // The member is told only that it failed; why goes to the log.
      if (error && error->code == outside::kSharingNotAvailable)
        qCWarning(lcApp).noquote() << QStringLiteral("share failed: %1 cannot be used on this device").arg(target);
      else if (error)
        qCWarning(lcApp).noquote() << QStringLiteral("share to %1 failed: %2 %3")
                                          .arg(target)
                                          .arg(error->code)
                                          .arg(QString::fromStdString(error->description));
      platform::showTipAlert(kShareFailed);
      break;
    case ResponseState::Cancel:
      platform::showTipAlert("分享已取消");
      break;
    // Begin shows nothing; only the final states raise an alert.
    case ResponseState::Begin:
      break;
  }
}

void NewShareWayView::disMissSelf() {
  // A host set through setClosesWith is closed instead of the panel, and the panel itself is
  // closed when the host is unset or already deleted.
  QWidget* gone = closesWith_ ? closesWith_.data() : this;
  gone->hide();
  // deleteLater defers the deletion, so a call from within one of the widget's own handlers does
  // not destroy it mid-event.
  gone->deleteLater();
}

bool NewShareWayView::eventFilter(QObject* watched, QEvent* event) {
  // Matching the host's size triggers resizeEvent, which lays the contents out again.
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void NewShareWayView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutViews();
}
