/*
 * Serves files under one root folder for GETs of "/static/" and "/Frontweb/" paths. staticFile
 * resolves the request against the root and refuses anything that ends up outside the root or is
 * not a regular file. It reads the whole file in binary and pairs it with the content type that
 * contentTypeFor picks from the extension.
 */
#include "support/devservice/StaticFiles.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace devservice {

namespace fs = std::filesystem;

std::string contentTypeFor(const std::string& fileName) {
  static const std::map<std::string, std::string> types{
      {".html", "text/html; charset=utf-8"}, {".css", "text/css; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"}, {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"}, {".png", "image/png"},
      {".svg", "image/svg+xml"}, {".txt", "text/plain; charset=utf-8"}};
  // The extension must match exactly as written, so "banner.JPG" and names without an extension
  // get application/octet-stream.
  const auto it = types.find(fs::path(fileName).extension().string());
  return it == types.end() ? "application/octet-stream" : it->second;
}

std::optional<WireAnswer> staticFile(const std::string& root, const std::string& requestPath) {
  // An empty root turns static serving off.
  if (root.empty()) return std::nullopt;
  const bool page = requestPath.rfind("/Frontweb/", 0) == 0;
  if (!page && requestPath.rfind("/static/", 0) != 0) return std::nullopt;
  std::error_code ec;
  const fs::path base = fs::weakly_canonical(fs::path(root), ec);
  if (ec) return std::nullopt;
  // relative_path drops the leading "/", so "/static/a.png" is appended under base rather than
  // replacing it; weakly_canonical folds "..", which the inside-the-root check below relies on.
  fs::path file = fs::weakly_canonical(base / fs::path(requestPath).relative_path(), ec);
  if (ec) return std::nullopt;
  // ".html" is added after canonicalising, so "/Frontweb/regeditHelp" reads regeditHelp.html,
  // while a page named with any extension is used as it is.
  if (page && !file.has_extension()) file += ".html";
  // Only what lies inside the folder: "/static/../../etc/passwd" finds nothing.
  const auto [rootEnd, fileAt] = std::mismatch(base.begin(), base.end(), file.begin(), file.end());
  if (rootEnd != base.end() || !fs::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream body;
  body << in.rdbuf();
  return WireAnswer{200, contentTypeFor(file.filename().string()), body.str()};
}

}  // namespace devservice
