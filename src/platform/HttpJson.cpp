#include "platform/HttpJson.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace platform {

namespace {
bool acceptedType(const QByteArray& contentType, QByteArray* charset) {
  const QList<QByteArray> parts = contentType.split(';');
  const QByteArray mime = parts.value(0).trimmed().toLower();
  for (int i = 1; i < parts.size(); ++i) {
    const QByteArray p = parts[i].trimmed();
    if (p.toLower().startsWith("charset=")) *charset = p.mid(8).trimmed().replace("\"", "");
  }
  static const std::array<QByteArray, 5> ok = {"application/json", "text/json", "text/javascript", "text/plain",
                                               "text/html"};
  return std::find(ok.begin(), ok.end(), mime) != ok.end();
}
}  // namespace

JsonBody decodeJsonBody(const HttpReply& reply) {
  JsonBody out;
  if (!reply.transportOk) return out;
  QByteArray charset;
  // An empty body carries nothing to judge by its label.
  if (!reply.body.isEmpty() && !acceptedType(reply.contentType, &charset)) return out;

  QString text;
  if (charset.isEmpty() || charset.toLower() == "utf-8" || charset.toLower() == "utf8") {
    QStringDecoder dec(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    text = dec.decode(reply.body);
    if (dec.hasError()) return out;
  } else {
    QStringDecoder dec(charset.constData());
    if (!dec.isValid()) return out;
    text = dec.decode(reply.body);
    if (dec.hasError()) return out;
  }
  out.text = text.toStdString();
  if (text == QStringLiteral(" ")) {
    out.kind = JsonBody::Kind::NoReply;
    return out;
  }
  std::string cleaned;
  cleaned.reserve(out.text.size());
  for (char c : out.text)
    if (c != '\r' && c != '\n' && c != '\t') cleaned.push_back(c);
  if (cleaned.empty()) {
    out.kind = JsonBody::Kind::NoReply;
    return out;
  }
  auto parsed = json::parse(cleaned);
  if (!parsed) return out;
  out.kind = JsonBody::Kind::Value;
  out.value = std::move(*parsed);
  return out;
}

}  // namespace platform
