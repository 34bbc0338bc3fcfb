#pragma once
// Diagnostics of the outside-service clients. Nothing logged here may carry a
// password, key, secret, authorisation code or access token.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcOutside)
