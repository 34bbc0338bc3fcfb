/*
 * Reads the JSON configuration into a Config. The text is parsed, nested objects are flattened
 * into dotted keys, and three settings are lifted into their own fields and checked; each failure
 * throws ConfigError naming the origin. locate picks the file from the arguments, the environment
 * or the user folder. A single function-local Config holds the process-wide copy that setCurrent
 * replaces.
 */
#include "platform/Config.h"

#include "platform/Json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
Config& currentStorage() {
  static Config c;
  return c;
}

void flatten(const Json& obj, const std::string& prefix, std::map<std::string, std::string>& out) {
  for (auto it = obj.begin(); it != obj.end(); ++it) {
    const std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
    if (it->is_object()) flatten(*it, key, out);
    else if (it->is_string()) out[key] = it->get<std::string>();
    else if (it->is_number() || it->is_boolean()) out[key] = it->dump();
  }
}
}  // namespace

const Config& Config::current() { return currentStorage(); }
void Config::setCurrent(Config c) { currentStorage() = std::move(c); }

std::string Config::value(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

void Config::set(const std::string& key, const std::string& v) { values_[key] = v; }

void Config::setServiceBase(std::string base) {
  while (!base.empty() && base.back() == '/') base.pop_back();
  serviceBase_ = std::move(base);
}

Config Config::fromJsonText(const std::string& text, const std::string& origin) {
  auto parsed = json::parse(text);
  if (!parsed || !parsed->is_object()) throw ConfigError(origin + ": not a JSON object");
  Config c;
  flatten(*parsed, "", c.values_);
  c.setServiceBase(c.value("serviceBase"));
  c.envelopeKey_ = c.value("envelopeKey");
  c.signingConstant_ = c.value("signingConstant");
  // Checked after the slashes are stripped; a missing serviceBase reads as "" and fails here.
  if (c.serviceBase_.rfind("http://", 0) != 0 && c.serviceBase_.rfind("https://", 0) != 0)
    throw ConfigError(origin + ": \"serviceBase\" must be an http:// or https:// address");
  // size() counts bytes, so the key must be 8 bytes long.
  if (c.envelopeKey_.size() != 8)
    throw ConfigError(origin + ": \"envelopeKey\" must be exactly 8 characters");
  if (c.signingConstant_.empty()) throw ConfigError(origin + ": \"signingConstant\" is missing");
  return c;
}

Config Config::load(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) throw ConfigError(path + ": cannot be read");
  const QByteArray bytes = f.readAll();
  return fromJsonText(bytes.toStdString(), path);
}

std::optional<std::string> Config::locate(const QStringList& arguments) {
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& a = arguments[i];
    // A --config with nothing after it is ignored. The first match in the arguments wins over the
    // environment variable and the user file.
    if (a == "--config" && i + 1 < arguments.size()) return arguments[i + 1].toStdString();
    // mid(9) drops the nine characters of "--config=".
    if (a.startsWith("--config=")) return a.mid(9).toStdString();
  }
  const QString env = qEnvironmentVariable("VELKO_CONFIG");
  if (!env.isEmpty()) return env.toStdString();
  const QString user = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/velko/velko.json";
  if (QFileInfo::exists(user)) return user.toStdString();
  return std::nullopt;
}

}  // namespace platform
