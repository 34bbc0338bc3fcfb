#pragma once
// Base64 of RFC 4648 (standard alphabet, "=" padding) in two forms: text to
// text over UTF-8, and bytes with a lenient decoder and an encoder that can
// break lines.
#include <QByteArray>
#include <QString>

#include <optional>

namespace util {

// The UTF-8 bytes of text, encoded.
QString encodeBase64(const QString& text);
// The decoded bytes read as UTF-8; nullopt when they are not valid UTF-8.
std::optional<QString> decodeBase64(const QString& text);

// Decodes the ASCII bytes of text: characters outside the alphabet (line
// breaks, spaces) are skipped; the first "=" ends it (after three pending
// characters two bytes, after one or two one byte, with none it just stops).
QByteArray dataWithBase64EncodedString(const QString& text);
// Standard encoding; with a line length above 0, "\n" follows each
// four-character group that brings the line to that length or beyond.
QByteArray base64EncodingWithLineLength(const QByteArray& data, unsigned lineLength = 0);

}  // namespace util
