#pragma once
// The files the development service hands out as they are: the pictures
// under "/static/" (banners, avatars) and the service's web pages under
// "/Frontweb/", read from one folder that has a "static" and a "Frontweb"
// subfolder.
#include "support/devservice/Reply.h"

#include <optional>
#include <string>

namespace devservice {

// The answer for a GET of requestPath ("/static/banner-1.jpg",
// "/Frontweb/regeditHelp"), or nullopt when no such file lies under root. A
// page named without an extension is its ".html" file. Paths that climb out
// of root find nothing.
std::optional<WireAnswer> staticFile(const std::string& root, const std::string& requestPath);

// The content type sent for a file name.
std::string contentTypeFor(const std::string& fileName);

}  // namespace devservice
