#pragma once
// The chat's localised string table: texts looked up by key, the key itself
// where the table has none.
#include <string>

namespace chat {

std::string localized(const std::string& key);
// Fills each "%@" of a format, in order, with the values given.
std::string format(std::string pattern, std::initializer_list<std::string> values);

}  // namespace chat
