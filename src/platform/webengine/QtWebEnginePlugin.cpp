#include "QtWebEnginePlugin.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QUuid>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <memory>

namespace platform {

namespace {

// One in-memory profile for every page: cookies and cache live as long as
// the process, and tests never touch a real profile on disk.
QWebEngineProfile* sharedProfile() {
  static QPointer<QWebEngineProfile> profile;
  if (!profile) profile = new QWebEngineProfile(QCoreApplication::instance());
  return profile;
}

// The engine asks for a page's dialog (alert, confirm, prompt) inside a call
// that must return the answer: the page's script waits on it. The engine's
// own dialog is a modal box that holds the whole window, back button too, so
// a page that opens dialog after dialog keeps the member there. Here the web
// view shows the dialog the application's way and the call waits in an
// event loop, the program running meanwhile; when the page is deleted then,
// the wait ends at once and the page goes once the engine's call has returned.
class Page : public QWebEnginePage {
 public:
  Page(QObject* parent, WebEnginePageEvents& events) : QWebEnginePage(sharedProfile(), parent), events_(&events) {
    // A load that brings nothing leaves the view as it was; the engine's own
    // error page (English, with a button that reloads) is none of ours.
    settings()->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
    // An address the engine cannot show itself (mail, the application's own
    // return scheme, a network share) would go to the desktop's opener: a
    // page never hands anything to another program.
    settings()->setUnknownUrlSchemePolicy(QWebEngineSettings::DisallowUnknownUrlSchemes);
    // Every new document of the page says so before any script of its own
    // runs, from a script world of the application's that the page can
    // neither see nor imitate; its dialogs, which come after, are then known
    // to be its own.
    QWebEngineScript marker;
    marker.setInjectionPoint(QWebEngineScript::DocumentCreation);
    marker.setWorldId(QWebEngineScript::ApplicationWorld);
    marker.setRunsOnSubFrames(false);
    marker.setSourceCode(QStringLiteral("console.debug('%1');").arg(newDocumentWord_));
    scripts().insert(marker);
  }

  bool waitingForAnswer() const { return wait_ != nullptr; }
  // The page's owner goes while its script waits on a dialog: the wait ends,
  // and the view (with this page) is deleted once the engine's call returns.
  void abandon(QWebEngineView* view) {
    events_ = nullptr;
    abandonedView_ = view;
    wait_->quit();
  }

 protected:
  // Every frame's move, the page's own and its frames' alike: a frame is as
  // much the page as the page itself.
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool) override {
    return events_ && events_->engineAllowsNavigation(url);
  }
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override {
    if (message == newDocumentWord_) ++document_;
    else QWebEnginePage::javaScriptConsoleMessage(level, message, line, source);
  }
  void javaScriptAlert(const QUrl&, const QString& message) override {
    ask({WebEngineDialog::Kind::Alert, message, {}, document_}, nullptr);
  }
  bool javaScriptConfirm(const QUrl&, const QString& message) override {
    return ask({WebEngineDialog::Kind::Confirm, message, {}, document_}, nullptr);
  }
  bool javaScriptPrompt(const QUrl&, const QString& message, const QString& defaultText, QString* text) override {
    return ask({WebEngineDialog::Kind::Prompt, message, defaultText, document_}, text);
  }

 private:
  struct Answer {
    bool given = false;
    bool accepted = false;
    QString text;
    QPointer<QEventLoop> wait;
  };

  bool ask(const WebEngineDialog& dialog, QString* text) {
    // One wait at a time in the whole program: a second one would nest inside
    // the first, which could then not end before it. A page asking meanwhile
    // (another frame, another view) is answered "cancelled".
    static bool someoneWaits = false;
    if (!events_ || someoneWaits) return false;
    auto answer = std::make_shared<Answer>();
    events_->engineDialog(dialog, [answer](bool accepted, const QString& typed) {
      if (answer->given) return;
      answer->given = true;
      answer->accepted = accepted;
      answer->text = typed;
      if (answer->wait) answer->wait->quit();
    });
    if (!answer->given) {
      QEventLoop wait;
      answer->wait = &wait;
      wait_ = &wait;
      someoneWaits = true;
      wait.exec();
      someoneWaits = false;
      wait_ = nullptr;
      if (QWebEngineView* view = abandonedView_) {
        // After the engine's call has unwound: the page under it must outlive it.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [view = QPointer<QWebEngineView>(view)] {
              if (!view) return;
              delete view->page();
              delete view.data();
            },
            Qt::QueuedConnection);
        return false;
      }
    }
    if (text && answer->accepted) *text = answer->text;
    return answer->given && answer->accepted;
  }

  WebEnginePageEvents* events_;
  // Known to this page alone.
  const QString newDocumentWord_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
  quint64 document_ = 0;
  QEventLoop* wait_ = nullptr;
  QWebEngineView* abandonedView_ = nullptr;
};

class EnginePage : public WebEnginePage {
 public:
  EnginePage(QWidget* parent, WebEnginePageEvents& events) : view_(new QWebEngineView(parent)) {
    auto* page = new Page(view_, events);
    view_->setPage(page);
    loading_ = QObject::connect(page, &QWebEnginePage::loadingChanged, view_, [&events](const QWebEngineLoadingInfo& info) {
      switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus: events.engineLoadStarted(); return;
        case QWebEngineLoadingInfo::LoadSucceededStatus: events.engineLoadFinished(); return;
        case QWebEngineLoadingInfo::LoadFailedStatus:
          // The server answered with an error and a page of its own (a 404
          // page, or an empty one): it is shown, as any page that arrives.
          if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
            events.engineLoadFinished();
            return;
          }
          [[fallthrough]];
        case QWebEngineLoadingInfo::LoadStoppedStatus:
          events.engineLoadFailed(info.url(), info.errorCode(), info.errorString());
          return;
      }
    });
  }
  // The page goes before the view that shows it, as the engine expects.
  ~EnginePage() override {
    auto* page = static_cast<Page*>(view_->page());
    if (page->waitingForAnswer()) {
      // Its script waits on a dialog, inside a call of the engine's below us.
      QObject::disconnect(loading_);
      view_->hide();
      view_->setParent(nullptr);
      page->abandon(view_);
      return;
    }
    delete page;
    delete view_;
  }

  QWidget* widget() const override { return view_; }
  void load(const QUrl& url) override { view_->load(url); }
  void stop() override { view_->stop(); }
  void setHtml(const QString& html, const QUrl& baseUrl) override { view_->setHtml(html, baseUrl); }
  QUrl url() const override { return view_->url(); }
  void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) override {
    view_->page()->runJavaScript(script, std::move(done));
  }

 private:
  QWebEngineView* view_;
  QMetaObject::Connection loading_;
};

}  // namespace

std::unique_ptr<WebEnginePage> QtWebEnginePlugin::createPage(QWidget* parent, WebEnginePageEvents& events) {
  return std::make_unique<EnginePage>(parent, events);
}

}  // namespace platform
