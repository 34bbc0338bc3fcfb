/*
 * Registers this object as the QDesktopServices handler of each given scheme, so its open slot
 * records the address in `opened`, and unsets those schemes when destroyed.
 */
#include "support/DesktopOpener.h"

#include <QDesktopServices>

namespace testsupport {

DesktopOpener::DesktopOpener(QStringList schemes) : schemes_(std::move(schemes)) {
  for (const QString& scheme : schemes_) QDesktopServices::setUrlHandler(scheme, this, "open");
}

DesktopOpener::~DesktopOpener() {
  for (const QString& scheme : schemes_) QDesktopServices::unsetUrlHandler(scheme);
}

void DesktopOpener::open(const QUrl& url) { opened.push_back(url); }

}  // namespace testsupport
