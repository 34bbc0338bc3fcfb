#pragma once
// The development service's answers without a server, for screen tests: it
// stands in as the HTTP transport while it lives, reads each request back as
// the operation dictionary it carries, and answers when the test says so,
// with a Reply enciphered as the service would. Everything happens on the
// calling thread, so a test needs no waiting.
//
//   devservice::ScriptedTransport service;
//   screen->startRequest();
//   EXPECT_EQ(service.operations("1024").back()["pageIndex"], "1");
//   service.answer("1024", Reply::success(page));
//   service.answerAll(sample.handler());   // SampleShipping and the like
#include "platform/HttpTransport.h"
#include "support/devservice/DevService.h"

#include <string>
#include <vector>

namespace devservice {

class ScriptedTransport {
 public:
  // Installs itself as the process-wide transport; the destructor restores the default.
  ScriptedTransport();
  ~ScriptedTransport();
  ScriptedTransport(const ScriptedTransport&) = delete;
  ScriptedTransport& operator=(const ScriptedTransport&) = delete;

  // The operations sent, oldest first (of one businessType, or all).
  std::vector<Json> operations(const std::string& businessType = {}) const;
  // Requests not answered yet (of one businessType, or all).
  std::size_t pendingCount(const std::string& businessType = {}) const;

  // Answers the oldest unanswered request of businessType (any when empty);
  // false when there is none.
  bool answer(const std::string& businessType, const Reply& reply);
  // Answers the newest unanswered request of businessType instead: a reply
  // that overtakes an older one still on its way.
  bool answerNewest(const std::string& businessType, const Reply& reply);
  // Answers that request with a raw body (a reply that is not JSON, an empty one).
  bool answerRaw(const std::string& businessType, const std::string& body);
  // Lets that request fail as a dead network does.
  bool failNetwork(const std::string& businessType = {});
  // Answers every unanswered request through handler, also those the
  // answers cause, until none is left; an operation the handler does not
  // know is answered "未知业务". Returns how many were answered.
  int answerAll(const Handler& handler);

 private:
  Json operationAt(std::size_t index) const;
  int pendingIndex(const std::string& businessType, bool newest = false) const;
  void respond(int index, const std::string& body);
  bool answerAt(int index, const Reply& reply);

  platform::FakeHttpTransport fake_;
};

}  // namespace devservice
