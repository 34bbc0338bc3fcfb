/*
 * Implements the Base64 helpers; the text forms convert through UTF-8 and call the byte forms. The
 * decoder turns each character into six bits with sextet, packs every four into three bytes and
 * flushes any remainder at the end. The encoder reads three bytes at a time, uses zero bits past
 * the end and writes "=" where bytes are missing.
 */
#include "util/Base64Util.h"

#include <QStringDecoder>

namespace util {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Returns the character's index in kAlphabet, or -1 for anything else, which the decoder skips.
int sextet(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

QString encodeBase64(const QString& text) {
  return QString::fromLatin1(base64EncodingWithLineLength(text.toUtf8()));
}

std::optional<QString> decodeBase64(const QString& text) {
  const QByteArray bytes = dataWithBase64EncodedString(text);
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString decoded = utf8.decode(bytes);
  // hasError after a stateless decode means the bytes were not valid UTF-8.
  if (utf8.hasError()) return std::nullopt;
  return decoded;
}

QByteArray dataWithBase64EncodedString(const QString& text) {
  QByteArray out;
  int pending[4];
  int count = 0;
  // toLatin1 turns characters it cannot represent into '?', which sextet rejects, so they are
  // skipped.
  for (const char c : text.toLatin1()) {
    if (c == '=') break;
    const int v = sextet(c);
    if (v < 0) continue;
    pending[count++] = v;
    if (count == 4) {
      // Example: "TWFu" gives the values 19, 22, 5 and 46, which pack into the bytes 77, 97 and
      // 110 ("Man").
      out.append(static_cast<char>((pending[0] << 2) | (pending[1] >> 4)));
      out.append(static_cast<char>(((pending[1] & 0xF) << 4) | (pending[2] >> 2)));
      out.append(static_cast<char>(((pending[2] & 0x3) << 6) | pending[3]));
      count = 0;
    }
  }
  // Example: "TWE=" stops with 19, 22 and 4 pending, which gives the two bytes 77 and 97 ("Ma").
  if (count == 3) {
    out.append(static_cast<char>((pending[0] << 2) | (pending[1] >> 4)));
    out.append(static_cast<char>(((pending[1] & 0xF) << 4) | (pending[2] >> 2)));
  } else if (count >= 1) {
    // One pending character carries only six bits; the byte is what they give.
    out.append(static_cast<char>((pending[0] << 2) | (count == 2 ? pending[1] >> 4 : 0)));
  }
  return out;
}

QByteArray base64EncodingWithLineLength(const QByteArray& data, unsigned lineLength) {
  QByteArray out;
  unsigned line = 0;
  for (qsizetype i = 0; i < data.size(); i += 3) {
    // Positions past the end read as zero bits.
    const auto b = [&](qsizetype k) { return k < data.size() ? static_cast<unsigned char>(data[k]) : 0u; };
    const unsigned triple = (b(i) << 16) | (b(i + 1) << 8) | b(i + 2);
    const qsizetype left = data.size() - i;
    out.append(kAlphabet[(triple >> 18) & 63]);
    out.append(kAlphabet[(triple >> 12) & 63]);
    // Example: the one byte "M" (77) leaves left = 1, so it encodes as "TQ==".
    out.append(left > 1 ? kAlphabet[(triple >> 6) & 63] : '=');
    out.append(left > 2 ? kAlphabet[triple & 63] : '=');
    line += 4;
    // The line count resets after each break, so every line holds at least lineLength characters
    // before its "\n".
    if (lineLength > 0 && line >= lineLength) {
      out.append('\n');
      line = 0;
    }
  }
  return out;
}

}  // namespace util
