#pragma once
// The browser-engine module: web pages over Qt WebEngine. It uses nothing of
// the program but platform/WebEngine.h, so it carries no second copy of the
// platform library's state.
#include "platform/WebEngine.h"

#include <QObject>

namespace platform {

class QtWebEnginePlugin : public QObject, public WebEngineFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VelkoWebEngineFactory_iid)
  Q_INTERFACES(platform::WebEngineFactory)
 public:
  std::unique_ptr<WebEnginePage> createPage(QWidget* parent, WebEnginePageEvents& events) override;
};

}  // namespace platform
