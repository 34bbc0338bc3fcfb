/*
 * Bridges a widget to an engine page made by the loaded module. The view passes itself as the
 * page's events, so the engine's start, finish, fail and dialog calls land in the private
 * overrides; these track loading state and forward to the weakly held delegate. Without an engine,
 * a centred label takes the page's place and every load fails later through a queued call. A
 * single-shot timer bounds each load, and timedOut_ makes the failure that follows carry
 * timedOutText(). Page dialogs are limited per document and shown through AlertPresenter under one
 * tag.
 */
#include "platform/WebView.h"

#include "platform/AlertPresenter.h"
#include "platform/AppStyle.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/WebEngineModule.h"

#include <QLabel>
#include <QPointer>
#include <QResizeEvent>
#include <QTimer>

namespace platform {

WebView::WebView(QWidget* parent, WebEngineModule* module) : QWidget(parent) {
  if (!module) module = &WebEngineModule::shared();
  // The factory is null when the module could not be loaded.
  if (WebEngineFactory* engine = module->factory()) {
    page_ = engine->createPage(this, *this);
    return;
  }
  unavailable_ = new Label(unavailableText(), this);
  unavailable_->setAlignment(Qt::AlignCenter);
  unavailable_->setWordWrap(true);
  unavailable_->setFont(style::font(15));
  QPalette pal = unavailable_->palette();
  pal.setColor(QPalette::WindowText, style::textSecondary());
  unavailable_->setPalette(pal);
}

// The page (and its widget) goes before the view's other children; a dialog
// of the page still showing goes with it.
WebView::~WebView() {
  if (dialogShowing_) AlertPresenter::instance().dismiss(kDialogTag);
  // Set before the page goes, so script answers delivered while it is deleted are dropped in
  // evaluateJavaScript's callback.
  going_ = true;
  // Deleted explicitly so the page, and the widget it parents to this view, go while the view's
  // members are still intact.
  page_.reset();
}

QString WebView::unavailableText() { return QStringLiteral("网页无法显示：浏览器组件未能载入"); }

QString WebView::timedOutText() { return QStringLiteral("网页加载超时"); }

void WebView::loadRequest(const QUrl& url, std::chrono::milliseconds timeout) {
  if (!url.isValid() || url.isEmpty()) {
    qCInfo(lcPlatform) << "web view: not an address, nothing loaded";
    return;
  }
  if (!page_) return failWithoutEngine();
  // A timeout left over from an earlier load must not label this one.
  endTimeOut();
  if (timeout > std::chrono::milliseconds::zero()) {
    // The timer and its connection are made once and reused by every later load.
    if (!timeOut_) {
      timeOut_ = new QTimer(this);
      timeOut_->setSingleShot(true);
      connect(timeOut_, &QTimer::timeout, this, [this] {
        // A server that accepts and never answers would hold the page for ever.
        qCInfo(lcPlatform) << "web page timed out";
        // Set before stop(), so a failure the engine reports for the stopped load carries
        // timedOutText().
        timedOut_ = true;
        const bool begun = begun_;
        page_->stop();
        // On a busy machine the time can run out before the engine has
        // begun the load: stopping then drops it without a word from the
        // engine, and the view says it failed itself.
        if (!begun && timedOut_) engineLoadFailed(requested_, 0, QString());
      });
    }
    // start() restarts a running timer. A zero or negative timeout starts none, and the earlier
    // timer was already stopped.
    timeOut_->start(timeout);
  }
  requested_ = url;
  // Cleared before load() so the timer can tell whether engineLoadStarted came for this address.
  begun_ = false;
  page_->load(url);
}

void WebView::endTimeOut() {
  if (timeOut_) timeOut_->stop();
  timedOut_ = false;
}

void WebView::loadHTMLString(const QString& html, const QUrl& baseUrl) {
  // An HTML load has no timeout of its own and cancels any pending one.
  endTimeOut();
  if (page_) page_->setHtml(html, baseUrl);
  else failWithoutEngine();
}

QUrl WebView::url() const { return page_ ? page_->url() : QUrl(); }

void WebView::evaluateJavaScript(const QString& script, std::function<void(const QString&)> done) {
  QPointer<WebView> self = this;
  if (!page_) {
    // Queued on this view, so `done` never runs inside the call, matching the engine's behaviour.
    QMetaObject::invokeMethod(
        this, [done = std::move(done)] { if (done) done(QString()); }, Qt::QueuedConnection);
    return;
  }
  page_->runJavaScript(script, [self, done = std::move(done)](const QVariant& value) {
    // Non-text results become an empty string.
    if (self && !self->going_ && done) done(value.typeId() == QMetaType::QString ? value.toString() : QString());
  });
}

// As an engine would: the failure arrives later, never inside the call.
void WebView::failWithoutEngine() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        // The delegate is read when the queued call runs, not when the failure was scheduled.
        if (WebViewDelegate* d = delegate_.get()) d->didFailLoadWithError(*this, unavailableText());
      },
      Qt::QueuedConnection);
}

bool WebView::engineAllowsNavigation(const QUrl& url) {
  WebViewDelegate* d = delegate_.get();
  // With no delegate, every navigation is allowed.
  return !d || d->shouldStartLoadWithRequest(*this, url);
}

void WebView::engineLoadStarted() {
  loading_ = true;
  // Tells the timeout handler that the engine has taken this load.
  begun_ = true;
  if (WebViewDelegate* d = delegate_.get()) d->webViewDidStartLoad(*this);
}

void WebView::engineLoadFinished() {
  loading_ = false;
  endTimeOut();
  if (WebViewDelegate* d = delegate_.get()) d->webViewDidFinishLoad(*this);
}

void WebView::engineLoadFailed(const QUrl& url, int code, const QString& error) {
  loading_ = false;
  // The reason is chosen before endTimeOut clears timedOut_. The numeric code goes only to the
  // log.
  const QString why = timedOut_ ? timedOutText() : error;
  endTimeOut();
  qCInfo(lcPlatform).noquote() << "web page failed to load:" << url.toString() << code;
  if (WebViewDelegate* d = delegate_.get()) d->didFailLoadWithError(*this, why);
}

void WebView::engineDialog(const WebEngineDialog& dialog, std::function<void(bool, const QString&)> answer) {
  // The rule belongs to the document that earned it, as in a browser: the
  // next page starts afresh.
  if (dialog.document != dialogDocument_) {
    dialogDocument_ = dialog.document;
    dialogRow_ = 0;
    dialogsRefused_ = false;
  }
  const auto now = std::chrono::steady_clock::now();
  // A dialog that comes more than kDialogRowGap after the last answer starts a new row.
  if (dialogRow_ > 0 && now - lastDialogAnswered_ > kDialogRowGap) dialogRow_ = 0;
  // With three in a row, dialogs one to three are shown. A fourth, arriving within the gap, finds
  // the row at 3 and refuses this and every later dialog of the document.
  if (!dialogsRefused_ && dialogRow_ >= kDialogsInARow) {
    dialogsRefused_ = true;
    qCInfo(lcPlatform) << "web page opens dialog after dialog: it gets no more of them";
  }
  // A dialog arriving while another is showing is answered cancelled and does not count toward the
  // row.
  if (dialogsRefused_ || dialogShowing_) return answer(false, QString());
  ++dialogRow_;
  dialogShowing_ = true;
  AlertRequest request;
  request.title = url().host().toStdString();
  request.message = dialog.message.toStdString();
  request.tag = kDialogTag;
  if (dialog.kind == WebEngineDialog::Kind::Alert) request.buttons = {"确定"};
  else request.buttons = {"取消", "确定"};
  QPointer<WebView> self = this;
  // The page's answer is delivered even if the view has gone; only the view's own bookkeeping is
  // guarded.
  auto answered = [self, answer = std::move(answer), kind = dialog.kind](int index, const QString& typed) {
    if (self) {
      self->dialogShowing_ = false;
      self->lastDialogAnswered_ = std::chrono::steady_clock::now();
    }
    // An alert is always accepted; for confirm and prompt only the second button, index 1,
    // accepts.
    const bool accepted = kind == WebEngineDialog::Kind::Alert || index == 1;
    answer(accepted, accepted ? typed : QString());
  };
  if (dialog.kind == WebEngineDialog::Kind::Prompt) {
    // The member's answer, typed over what the page offered.
    request.field = dialog.defaultText.toStdString();
    request.onAnswer = [answered](int index, const std::string& typed) {
      answered(index, QString::fromStdString(typed));
    };
  } else {
    request.onButton = [answered](int index) { answered(index, QString()); };
  }
  // The destructor dismisses this alert by kDialogTag.
  AlertPresenter::instance().present(std::move(request));
}

void WebView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (page_) page_->widget()->setGeometry(rect());
  // The label is inset 20 pixels on each side.
  if (unavailable_) unavailable_->setGeometry(rect().adjusted(20, 0, -20, 0));
}

}  // namespace platform
