#pragma once
// The two roles of the order-signing family: a signer turns a text into its
// signature text, a verifier checks a Base64 signature of a text.
#include <optional>
#include <string>

class DataSigner {
 public:
  virtual ~DataSigner() = default;
  virtual std::string algorithmName() const = 0;
  // The signature text; nullopt when no signature could be made.
  virtual std::optional<std::string> signString(const std::string& text) const = 0;
};

class DataVerifier {
 public:
  virtual ~DataVerifier() = default;
  virtual std::string algorithmName() const = 0;
  virtual bool verifyString(const std::string& text, const std::string& signBase64) const = 0;
};
