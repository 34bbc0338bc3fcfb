#pragma once
// Stands in for the desktop's opener (xdg-open and the programs behind it)
// for the schemes given: every address handed to it through
// QDesktopServices::openUrl, by the application or by the browser engine
// inside it, is recorded instead of leaving the program. The desktop's own
// opener comes back when it goes.
//
//   testsupport::DesktopOpener desktop({"mailto", "vlk"});
//   ...tap a link...
//   EXPECT_TRUE(desktop.opened.isEmpty());
#include <QList>
#include <QObject>
#include <QStringList>
#include <QUrl>

namespace testsupport {

class DesktopOpener : public QObject {
  Q_OBJECT
 public:
  explicit DesktopOpener(QStringList schemes);
  ~DesktopOpener() override;

  QList<QUrl> opened;

 public slots:
  void open(const QUrl& url);

 private:
  QStringList schemes_;
};

}  // namespace testsupport
