#pragma once
// What the web view asks of the browser engine, and what the engine tells it.
// The engine (Chromium, through Qt WebEngine, with Qt Quick and QML behind it)
// lives in a module of its own that WebEngineModule loads when the first page
// opens, so that a start without web pages never loads it. Only this header
// is shared between the program and the module: keep it free of code.
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QtPlugin>

#include <functional>
#include <memory>

class QWidget;

namespace platform {

// A dialog the page's script opened (alert, confirm, prompt).
struct WebEngineDialog {
  enum class Kind { Alert, Confirm, Prompt };
  Kind kind = Kind::Alert;
  QString message;
  // What a prompt offers to be typed.
  QString defaultText;
  // The document that asked: every document the page shows in its own
  // place (not its frames'; a move within a document is none) has a number
  // of its own, counting up.
  quint64 document = 0;
};

// The page's side of the conversation, implemented by the web view.
class WebEnginePageEvents {
 public:
  virtual ~WebEnginePageEvents() = default;
  // Asked before any frame of the page goes to url; false refuses.
  virtual bool engineAllowsNavigation(const QUrl& url) = 0;
  virtual void engineLoadStarted() = 0;
  // A page arrived and shows: also an HTTP error's page (a 404 page).
  virtual void engineLoadFinished() = 0;
  // Nothing arrived (no connection, a server that hung up, a move refused,
  // a load stopped): the page shown before stays.
  virtual void engineLoadFailed(const QUrl& url, int code, const QString& error) = 0;
  // The page's script waits on a dialog until answer is called (accepted, and
  // for a prompt the text). Answered inside the call, the script goes on at
  // once; otherwise the engine waits, the program running meanwhile, until
  // the answer comes or the page is deleted (which answers "cancelled").
  virtual void engineDialog(const WebEngineDialog& dialog,
                            std::function<void(bool accepted, const QString& text)> answer) = 0;
};

// One page of the engine, shown in its widget. Deleting it deletes the widget.
class WebEnginePage {
 public:
  virtual ~WebEnginePage() = default;
  virtual QWidget* widget() const = 0;
  virtual void load(const QUrl& url) = 0;
  // Stops the load under way; the engine then reports it failed.
  virtual void stop() = 0;
  virtual void setHtml(const QString& html, const QUrl& baseUrl) = 0;
  virtual QUrl url() const = 0;
  // done runs on the main thread; the caller guards against its own death.
  virtual void runJavaScript(const QString& script, std::function<void(const QVariant&)> done) = 0;
};

// The module's entry: makes pages. Its events outlive the page it makes.
class WebEngineFactory {
 public:
  virtual ~WebEngineFactory() = default;
  virtual std::unique_ptr<WebEnginePage> createPage(QWidget* parent, WebEnginePageEvents& events) = 0;
};

}  // namespace platform

#define VelkoWebEngineFactory_iid "org.velko.WebEngineFactory/3"
Q_DECLARE_INTERFACE(platform::WebEngineFactory, VelkoWebEngineFactory_iid)
