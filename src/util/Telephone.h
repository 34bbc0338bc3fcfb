#pragma once
// Telephone numbers that come from the service are dialled through one
// place: only the characters of a telephone number may reach the system's
// dialler, so a number that carries a scheme, a path or a query opens nothing.
#include <QString>

namespace util {

// True when text is not empty and holds only digits, "+", "-", spaces, "#",
// "*" and ",".
bool isTelephoneText(const QString& text);
// Asks the system to call number (it lets the member confirm first). A number
// that is not telephone text opens nothing, is logged and answers false.
bool dialTelephone(const QString& number);

}  // namespace util
