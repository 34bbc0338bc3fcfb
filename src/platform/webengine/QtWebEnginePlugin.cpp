#include "QtWebEnginePlugin.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace platform {

namespace {

// One in-memory profile for every page: cookies and cache live as long as
// the process, and tests never touch a real profile on disk.
QWebEngineProfile* sharedProfile() {
  static QPointer<QWebEngineProfile> profile;
  if (!profile) profile = new QWebEngineProfile(QCoreApplication::instance());
  return profile;
}

class Page : public QWebEnginePage {
 public:
  Page(QObject* parent, WebEnginePageEvents& events) : QWebEnginePage(sharedProfile(), parent), events_(events) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    return !isMainFrame || events_.engineAllowsNavigation(url);
  }

 private:
  WebEnginePageEvents& events_;
};

class EnginePage : public WebEnginePage {
 public:
  EnginePage(QWidget* parent, WebEnginePageEvents& events) : view_(new QWebEngineView(parent)) {
    auto* page = new Page(view_, events);
    view_->setPage(page);
    QObject::connect(page, &QWebEnginePage::loadingChanged, view_, [&events](const QWebEngineLoadingInfo& info) {
      switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus: events.engineLoadStarted(); return;
        case QWebEngineLoadingInfo::LoadSucceededStatus: events.engineLoadFinished(); return;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
        case QWebEngineLoadingInfo::LoadFailedStatus:
          events.engineLoadFailed(info.url(), info.errorCode(), info.errorString());
          return;
      }
    });
  }
  // The page goes before the view that shows it, as the engine expects.
  ~EnginePage() override {
    delete view_->page();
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
};

}  // namespace

std::unique_ptr<WebEnginePage> QtWebEnginePlugin::createPage(QWidget* parent, WebEnginePageEvents& events) {
  return std::make_unique<EnginePage>(parent, events);
}

}  // namespace platform
