#pragma once
// Diagnostics go to Qt's logging. Nothing logged may carry a password, key,
// check code or token: pass service dictionaries through redacted() first.
#include "platform/Json.h"

#include <QLoggingCategory>

#include <string>

Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
Q_DECLARE_LOGGING_CATEGORY(lcNet)
Q_DECLARE_LOGGING_CATEGORY(lcApp)

namespace platform {

// True for keys whose values must never reach a log.
bool isSecretKey(std::string_view key);
// A copy with every secret value (at any depth) replaced by "***".
Json redacted(const Json& value);
// For text that may be JSON: the redacted JSON text, or the text unchanged
// when it does not parse (cipher text, plain messages).
std::string redactedText(const std::string& text);

}  // namespace platform
