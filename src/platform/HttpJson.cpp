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
  // Only a body without any label is let through unjudged: an empty body
  // labelled as something else is as unaccepted as a full one.
  const bool unlabelled = reply.body.isEmpty() && reply.contentType.trimmed().isEmpty();
  if (!unlabelled && !acceptedType(reply.contentType, &charset)) return out;

  const bool utf8 = charset.isEmpty() || charset.toLower() == "utf-8" || charset.toLower() == "utf8";
  if (utf8) {
    // The common case stays in bytes: check the encoding without a round trip through UTF-16.
    if (!json::isValidUtf8(std::string_view(reply.body.constData(), static_cast<std::size_t>(reply.body.size())))) return out;
    out.text.assign(reply.body.constData(), static_cast<std::size_t>(reply.body.size()));
  } else {
    QStringDecoder dec(charset.constData());
    if (!dec.isValid()) return out;
    const QString text = dec.decode(reply.body);
    if (dec.hasError()) return out;
    out.text = text.toStdString();
  }
  if (out.text == " ") {
    out.kind = JsonBody::Kind::NoReply;
    return out;
  }
  std::string cleaned;
  // One pass (find_first_of would search the three characters once per byte).
  const bool hasBreaks = std::any_of(out.text.begin(), out.text.end(),
                                     [](char c) { return c == '\r' || c == '\n' || c == '\t'; });
  if (hasBreaks) {
    cleaned.reserve(out.text.size());
    for (char c : out.text)
      if (c != '\r' && c != '\n' && c != '\t') cleaned.push_back(c);
  }
  const std::string& body = hasBreaks ? cleaned : out.text;
  if (body.empty()) {
    out.kind = JsonBody::Kind::NoReply;
    return out;
  }
  auto parsed = json::parse(body);
  if (!parsed) return out;
  out.kind = JsonBody::Kind::Value;
  out.value = std::move(*parsed);
  return out;
}

}  // namespace platform
