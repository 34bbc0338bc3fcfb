#pragma once
// The cryptography under the order signer and verifier, over OpenSSL's EVP
// interface in the cryptography module: RSA PKCS #1 v1.5 signatures over
// SHA-1, and the Base64 form of the signature bytes. Keys are PEM text held in memory; nothing is written
// to a file. Every buffer is sized from the key itself.
#include <optional>
#include <string>
#include <string_view>

// The signature of message with the PEM private key; nullopt (and a log line
// saying why, never the key) when the key cannot be read, is not RSA or fails
// its consistency check, or the signing fails.
std::optional<std::string> signSha1RsaWithKey(std::string_view message, std::string_view pemPrivateKey);
// True exactly when signature is a valid signature of message under the PEM
// public key; an unreadable key answers false.
bool verifySha1RsaWithKey(std::string_view message, std::string_view signature, std::string_view pemPublicKey);
// Checks a Base64 signature of text (its UTF-8 bytes); false when the Base64
// does not decode.
bool verifySignedStringWithKey(std::string_view text, std::string_view signatureBase64, std::string_view pemPublicKey);

// PEM text of a key given as one line of Base64: the header line, the key's
// characters without line breaks with a newline after every `width` of them,
// a newline and the footer (no newline after it).
std::string pemText(const std::string& header, const std::string& oneLineKey, int width, const std::string& footer);

// Standard Base64 of the bytes on one line.
std::string base64StringFromData(std::string_view bytes);
// The bytes a Base64 text stands for; nullopt when it is not Base64.
std::optional<std::string> dataFromSignatureBase64(std::string_view text);
