#include "platform/RequestInFlight.h"

#include "platform/ProgressHud.h"

namespace platform {

namespace {
int inFlight = 0;  // the main thread's: requests are made and answered there
}  // namespace

RequestInFlight::RequestInFlight() { ++inFlight; }

RequestInFlight::~RequestInFlight() { end(); }

void RequestInFlight::end() {
  if (ended_) return;
  ended_ = true;
  // The callbacks have run, so a request they made in turn is counted already.
  if (--inFlight == 0) ProgressHud::hideEveryBlockingHud();
}

int RequestInFlight::count() { return inFlight; }

}  // namespace platform
