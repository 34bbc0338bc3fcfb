#pragma once
// Folders a module of ours cannot be loaded from: one without it, and one
// holding a file of its name that is no module.
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <vector>

namespace testsupport {

class AbsentModuleFolders {
 public:
  struct Case {
    bool missing;  // no file at all, rather than one that is no module
    QString folder;
    const char* what() const { return missing ? "missing" : "broken"; }
  };

  explicit AbsentModuleFolders(const QString& fileName) {
    QFile f(QDir(broken_.path()).filePath(fileName));
    if (f.open(QIODevice::WriteOnly)) f.write("not a module");
  }
  std::vector<Case> cases() const { return {{true, missing_.path()}, {false, broken_.path()}}; }

 private:
  QTemporaryDir missing_;
  QTemporaryDir broken_;
};

}  // namespace testsupport
