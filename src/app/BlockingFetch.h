#pragma once
// Some answers are waited for on the main thread before anything else happens
// (the store's version lookup at start-up, the WeChat token exchange). They
// keep that order of effects, but a silent server may hold the window only so
// long.
//
// The wait runs a nested event loop, so timers, replies and incoming calls
// are served during it. What would start another such wait (an incoming
// address) must not run inside it: it is put off with afterBlockingFetch
// until the wait has ended, and a wait is never started inside another.
#include "platform/HttpTransport.h"
#include "platform/Json.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

inline constexpr std::chrono::milliseconds kBlockingFetchBound{8000};

// Asks address (its values in the query, no body) with method and waits for
// the answer at most kBlockingFetchBound; the answer's JSON object, or nullopt
// for no connection, a time-out, a failing status or a body that is no JSON
// object, or when called while another blocking fetch waits.
std::optional<Json> fetchJsonObjectBlocking(platform::HttpMethod method, const std::string& address);

// True while a blocking fetch waits for its answer.
bool blockingFetchWaiting();

// Runs task now when no blocking fetch waits; else queues it, to run after
// the wait has ended and its caller has returned to the event loop. Queued
// tasks run one after another, in the order given, each only while no
// blocking fetch waits.
void afterBlockingFetch(std::function<void()> task);
