#pragma once
// The process's memory as /proc reports it, for the benchmarks' counters.
#include <QByteArray>
#include <QFile>

namespace bench {

// A "kB" field of /proc/self/status ("VmRSS:", "VmHWM:"); 0 when unreadable.
inline long statusKb(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ').first().toLong();
  return 0;
}

}  // namespace bench
