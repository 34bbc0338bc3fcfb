#pragma once
// Diagnostics go to Qt's logging. Nothing logged may carry a password, key,
// check code, token or sign-in id: pass service dictionaries through
// redacted() first, and a secret logged on its own through masked().
#include "platform/Json.h"

#include <QLoggingCategory>

#include <string>
#include <string_view>

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcNet)
Q_DECLARE_LOGGING_CATEGORY(lcApp)

namespace platform {

// What a log shows in place of a secret value.
inline constexpr const char* kMasked = "***";
// The mask for a secret value, or nothing when there is none (so that a log
// still tells whether a value came).
const char* masked(std::string_view secret);

// True for keys whose values must never reach a log.
bool isSecretKey(std::string_view key);
// A copy with every secret value (at any depth) replaced by "***"; containers
// nested deeper than json::kMaxDepth are cut to "...".
Json redacted(const Json& value);
// For text that may be JSON: the redacted JSON text, or the text unchanged
// when it does not parse (cipher text, plain messages).
std::string redactedText(const std::string& text);

}  // namespace platform
