/*
 * Drives the share-to-earn screen. viewDidLoad builds the views and requests the share summary
 * (1012), and the banner, rule and code field are filled from it once it arrives. Focus events on
 * the code field, routed through eventFilter, lift the content when editing begins. When editing
 * ends they scroll it back and then send the code (1008) if it has exactly six characters. Network
 * and animation callbacks hold the screen through QPointer, so a late answer does nothing to a
 * screen that is gone.
 */
#include "community/NewShareViewController.h"

#include "community/NewShareWayView.h"
#include "community/ShareRecord.h"
#include "platform/AlertPresenter.h"
#include "platform/Animator.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/ScrollView.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenLinks.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

// The text is escaped inside a span of the given pixel size, so service values cannot inject
// markup into the rich-text banner; run("5", 32) gives a 32 px "5".
QString run(const QString& text, int points) {
  return QStringLiteral("<span style=\"font-size:%1px\">%2</span>").arg(points).arg(text.toHtmlEscaped());
}

}  // namespace

NewShareViewController::NewShareViewController() = default;
NewShareViewController::~NewShareViewController() = default;

void NewShareViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  buildViews();
  loadSummary();
  addViewClickHidKeyBorad();
  layoutViews();
}

void NewShareViewController::viewDidLayoutSubviews() {
  // Skipped until buildViews has created the scroll view and its contents.
  if (scrollView_) layoutViews();
}

void NewShareViewController::loadSummary() {
  // Set before the request so gotoShareClick does not start a second one, and cleared on success
  // and on failure so a failed load can be retried.
  loadingSummary_ = true;
  QPointer<NewShareViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1012"}, {"memberId", NetWork::getNetWork().memberId()}},
      [self](const Json& payload) {
        // The screen may be gone by the time the answer arrives.
        if (!self) return;
        self->loadingSummary_ = false;
        self->dataDic_ = payload;
        self->loadDataWithDic();
      },
      [self](const Json&) {
        if (self) self->loadingSummary_ = false;
      });
}

void NewShareViewController::loadDataWithDic() {
  using community::text;
  // The invited count is drawn large between two small runs, and the total reward goes on a second
  // line.
  topLabel_->setText(run(QStringLiteral("已成功邀请"), 12) + run(text(dataDic_, "buddyTotal"), 32) +
                     run(QStringLiteral("人加入Velko"), 12) + QStringLiteral("<br>") +
                     run(QStringLiteral("共获得%1元奖励").arg(text(dataDic_, "amuonts")), 12));
  infoLabel_->setText(QStringLiteral("邀请好友成功立得%1元返现补贴\n好友分享成功您还可以获得三级返现")
                          .arg(text(dataDic_, "cashBack")));
  shareNoTF_->setText(text(dataDic_, "shareNo"));
}

void NewShareViewController::textFieldValueChange() {
  const QString typed = shareNoTF_->text();
  // Keeps at most the first eight characters, upper cased: "abc123xyz" becomes "ABC123XY". The
  // text is set only when it differs, so an unchanged field keeps its cursor.
  const QString wanted = typed.left(kMaxTyped).toUpper();
  if (wanted != typed) shareNoTF_->setText(wanted);
}

bool NewShareViewController::textFieldShouldBeginEditing() {
  textFieldValueChange();
  // Scrolls the content up to kLift (246) for as long as editing lasts.
  scrollTo(kLift, scrollView_);
  return true;
}

void NewShareViewController::textFieldDidEndEditing() {
  // An emptied field falls back to the code held in the summary.
  if (shareNoTF_->text().isEmpty()) shareNoTF_->setText(community::text(dataDic_, "shareNo"));
  textFieldValueChange();
  // Every end of editing sets the code once the content is back down, also
  // when the member left the screen meanwhile: leaving does not take back
  // what was typed. The field is read then, as long as it is there.
  QPointer<NewShareViewController> self = this;
  QPointer<QLineEdit> field = shareNoTF_;
  const QString ended = shareNoTF_->text();
  // The application owns this animation, so it still finishes and sends the code after the screen
  // has been destroyed.
  scrollTo(0, QCoreApplication::instance(), [self, field, ended] {
    // When the field is gone, the text it held at the end of editing is used instead.
    const QString code = field ? field->text() : ended;
    // A five-character "ABC12", like any length other than six, shows the tip and sends nothing.
    if (code.size() != kCodeLength) {
      platform::showTipAlert(kWrongLength);
      return;
    }
    sendCode(self, code);
  });
}

void NewShareViewController::sendCode(QPointer<NewShareViewController> self, const QString& code) {
  if (self) self->showHudInView(self->view(), QString());
  // Converted once, so the request and the stored user info carry the same text.
  const std::string sent = code.toStdString();
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1008"}, {"memberId", NetWork::getNetWork().memberId()}, {"shareNo", sent}},
      [self, sent](const Json&) {
        if (self) self->hideHud();
        // The stored shareNo follows the accepted code even when the screen has closed meanwhile.
        NetWork::getNetWork().userInfoValueChange("shareNo", Json(sent));
      },
      // The service's refusal has been shown; the field keeps what was typed.
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

void NewShareViewController::scrollTo(double y, QObject* owner, std::function<void()> then) {
  // Each step sets from + (to - from) * k; scrolling from 0 to 246 at k = 0.5 puts the offset at
  // 123.
  const QPointF from = scrollView_->contentOffset();
  const QPointF to(0, y);
  // Guards the steps against a deleted scroll view when owner outlives the screen.
  QPointer<platform::ScrollView> scroll = scrollView_;
  platform::Animator::animateValue(
      owner, kScrollSeconds, platform::AnimationCurve::EaseInOut,
      [scroll, from, to](double k) {
        if (scroll) scroll->setContentOffset(from + (to - from) * k);
      },
      [then = std::move(then)](bool) {
        // then runs once the animation ends, whatever the flag it reports.
        if (then) then();
      });
}

void NewShareViewController::gotoShareClick() {
  baseKeyBoradAllHidClick();
  // Covers a summary that has not arrived, failed, or came back as an empty object.
  if (!dataDic_.is_object() || dataDic_.empty()) {
    // Nothing to share before the summary has arrived: ask for it again.
    showHint(QStringLiteral("正在获取分享信息，请稍后再试"));
    if (!loadingSummary_) loadSummary();
    return;
  }
  NewShareWayView::showOver(view(), dataDic_);
}

void NewShareViewController::gotoXiangqingClick() {
  push(links::servicePage(QStringLiteral("shareHelp")));
}

void NewShareViewController::itemBackClick() {
  // Pops straight to the root screen, however deep this screen sits.
  if (platform::NavigationController* nav = navigationController()) nav->popToRootViewController(true);
}

bool NewShareViewController::eventFilter(QObject* watched, QEvent* event) {
  // Switching to another window leaves the field its keyboard: only a real
  // beginning or end of editing counts.
  if (watched == shareNoTF_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
      static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
    // Focus in starts editing and lifts the content; focus out ends editing and may send the code.
    if (event->type() == QEvent::FocusIn) textFieldShouldBeginEditing();
    else textFieldDidEndEditing();
  }
  // The event is always passed on, so the field still receives its focus.
  return BaseViewController::eventFilter(watched, event);
}
