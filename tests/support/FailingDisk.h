#pragma once
// The preferences file's disk made to refuse writes while a scope lives: Full
// refuses every new file (so every write, which makes one), Unwritable also
// every change in place.
#include "platform/PreferencesFile.h"

namespace testsupport {

class FailingDisk {
 public:
  explicit FailingDisk(platform::preferences_file::Disk disk) { platform::preferences_file::setDiskForTesting(disk); }
  ~FailingDisk() { platform::preferences_file::setDiskForTesting(platform::preferences_file::Disk::Writable); }
  FailingDisk(const FailingDisk&) = delete;
  FailingDisk& operator=(const FailingDisk&) = delete;
};

}  // namespace testsupport
