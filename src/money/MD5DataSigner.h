#pragma once
// The MD5 member of the signer family, which signs nothing: every text gets
// the empty signature.
#include "money/DataSigner.h"

class MD5DataSigner : public DataSigner {
 public:
  std::string algorithmName() const override { return "MD5"; }
  std::optional<std::string> signString(const std::string&) const override { return std::string(); }
};
