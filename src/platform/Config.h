#pragma once
// Addresses, keys, ids and secrets are settings, never literals in code. They
// come from a JSON file: --config PATH on the command line, else $VELKO_CONFIG,
// else velko.json in the user's config folder. Nested objects read as dotted
// keys ("wechat.appId").
#include <QStringList>

#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

struct ConfigError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class Config {
 public:
  // Reads and checks a file; throws ConfigError with a readable reason.
  static Config load(const std::string& path);
  static Config fromJsonText(const std::string& text, const std::string& origin = "configuration");
  // Where the configuration is looked for, given the program's arguments.
  static std::optional<std::string> locate(const QStringList& arguments);

  // The process-wide configuration (empty until installed).
  static const Config& current();
  static void setCurrent(Config c);

  // Plain-HTTP address of the service host, no trailing slash.
  const std::string& serviceBase() const { return serviceBase_; }
  // 8 ASCII characters: DES key and initialisation vector of the envelope.
  const std::string& envelopeKey() const { return envelopeKey_; }
  // Constant whose MD5 text is appended to the cipher text before signing.
  const std::string& signingConstant() const { return signingConstant_; }

  // Any other setting; "" when absent.
  std::string value(const std::string& key) const;
  bool has(const std::string& key) const { return values_.count(key) != 0; }
  void set(const std::string& key, const std::string& v);

  void setServiceBase(std::string base);
  void setEnvelopeKey(std::string key) { envelopeKey_ = std::move(key); }
  void setSigningConstant(std::string c) { signingConstant_ = std::move(c); }

 private:
  std::string serviceBase_;
  std::string envelopeKey_;
  std::string signingConstant_;
  std::map<std::string, std::string> values_;
};

}  // namespace platform
