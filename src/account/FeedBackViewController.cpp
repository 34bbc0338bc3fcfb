/*
 * Behaviour of the feedback screen. The placeholder is kept as the text itself: eventFilter
 * watches the text view's focus, clearing the placeholder on focus-in and restoring it on
 * focus-out when the text is empty. textViewDidChange cuts the text to kLimit and updates the
 * counter. sendBtnClick posts the 1051 request and pops the screen on success and on failure
 * alike.
 */
#include "account/FeedBackViewController.h"

#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"

#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

// The grey is only for display; the placeholder is recognised by comparing the text with
// kPlaceholder.
const QColor kPlaceholderColour(214, 214, 214);
const QColor kTypingColour(50, 50, 50);

}  // namespace

FeedBackViewController::FeedBackViewController() = default;
FeedBackViewController::~FeedBackViewController() = default;

void FeedBackViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QStringLiteral("意见反馈")));
  buildControls();
  // The placeholder is the text itself, in grey, until the member types.
  textView_->setPlainText(QString::fromUtf8(kPlaceholder));
  setTextColour(kPlaceholderColour);
  // The filter delivers the text view's focus events to eventFilter.
  textView_->installEventFilter(this);
  connect(textView_, &QPlainTextEdit::textChanged, this, [this] { textViewDidChange(); });
  addViewClickHidKeyBorad();
}

bool FeedBackViewController::eventFilter(QObject* watched, QEvent* event) {
  if (watched == textView_ && event->type() == QEvent::FocusIn) textViewShouldBeginEditing();
  if (watched == textView_ && event->type() == QEvent::FocusOut) textViewShouldEndEditing();
  // The event is still handed to the base class, so its own filtering keeps working.
  return BaseViewController::eventFilter(watched, event);
}

QColor FeedBackViewController::textColour() const { return textView_->palette().color(QPalette::Text); }

void FeedBackViewController::setTextColour(const QColor& colour) {
  QPalette pal = textView_->palette();
  pal.setColor(QPalette::Text, colour);
  textView_->setPalette(pal);
}

void FeedBackViewController::textViewShouldBeginEditing() {
  if (textView_->toPlainText() != QString::fromUtf8(kPlaceholder)) return;
  textView_->clear();
  setTextColour(kTypingColour);
}

void FeedBackViewController::textViewShouldEndEditing() {
  if (!textView_->toPlainText().isEmpty()) return;
  textView_->setPlainText(QString::fromUtf8(kPlaceholder));
  setTextColour(kPlaceholderColour);
}

void FeedBackViewController::textViewDidChange() {
  // setPlainText below emits textChanged again; cutting_ stops that nested call from re-entering.
  if (cutting_) return;
  const QString text = textView_->toPlainText();
  // Pasting text that makes it 405 characters cuts it to 400, moves the cursor to the end and sets
  // the counter to 0.
  if (text.size() > kLimit) {
    cutting_ = true;
    textView_->setPlainText(text.left(kLimit));
    textView_->moveCursor(QTextCursor::End);
    cutting_ = false;
  }
  const QString now = textView_->toPlainText();
  // While the placeholder is shown, the counter shows the full 400 rather than 400 minus the
  // placeholder's length.
  numLabel_->setText(now == QString::fromUtf8(kPlaceholder) ? QString::number(kLimit)
                                                           : QString::number(kLimit - now.size()));
}

void FeedBackViewController::hidTxViewClick() { textView_->clearFocus(); }

void FeedBackViewController::sendBtnClick() {
  const QString text = textView_->toPlainText();
  // Empty text or the untouched placeholder gets an alert, and no request is sent.
  if (text.isEmpty() || text == QString::fromUtf8(kPlaceholder)) return platform::showTipAlert(kEmpty);
  Json request;
  request["businessType"] = "1051";
  const std::string memberId = NetWork::getNetWork().memberId();
  // memberId is added only when it is non-empty.
  if (!memberId.empty()) request["memberId"] = memberId;
  request["opinionContent"] = text.toStdString();
  showHudInView(view(), QString());
  // The QPointer makes an answer that arrives after the screen is gone do nothing.
  QPointer<FeedBackViewController> self = this;
  const auto close = [self](const Json&) {
    if (!self) return;
    self->hideHud();
    if (platform::NavigationController* nav = self->navigationController()) nav->popViewController(true);
  };
  // The same handler serves both answers, so a failed send also closes the screen.
  NetWork::getNetWork().startRequestWithParam(request, close, close);
}
