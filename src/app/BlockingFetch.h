#pragma once
// Some answers are waited for on the main thread before anything else happens
// (the store's version lookup at start-up, the WeChat token exchange). They
// keep that order of effects, but a silent server may hold the window only so
// long.
#include "platform/Json.h"

#include <chrono>
#include <optional>
#include <string>

inline constexpr std::chrono::milliseconds kBlockingFetchBound{8000};

// Posts to address (its values in the query, an empty body) and waits for the
// answer at most kBlockingFetchBound; the answer's JSON object, or nullopt for
// no connection, a time-out, a failing status or a body that is no JSON object.
std::optional<Json> fetchJsonObjectBlocking(const std::string& address);
