#pragma once
// One service request from the moment a screen makes it until its reply has
// been handled, whatever the reply called back (the finish callback, the
// failure callback, or neither, as a reply that is no success and no failure
// does). A blocking progress overlay stands for a request on its way, so when
// the last request in flight ends, every blocking overlay still up is hidden:
// none can outlive the requests it waited for, however they overlapped or
// whatever their callbacks forgot.
namespace platform {

class RequestInFlight {
 public:
  RequestInFlight();
  // Ends the request if end() was not called (its reply will never come).
  ~RequestInFlight();
  RequestInFlight(const RequestInFlight&) = delete;
  RequestInFlight& operator=(const RequestInFlight&) = delete;

  // The reply has been handled; once only.
  void end();

  // The requests on their way now.
  static int count();

 private:
  bool ended_ = false;
};

}  // namespace platform
