#include "platform/PreferencesFile.h"

#include <QFile>
#include <QIODevice>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace platform::preferences_file {

namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The control characters written as a letter after a backslash.
constexpr struct {
  char code;
  char letter;
} kNamedEscapes[] = {{'\a', 'a'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'}, {'\r', 'r'}, {'\t', 't'}, {'\v', 'v'}};

std::optional<char> letterFor(char16_t c) {
  for (const auto& e : kNamedEscapes)
    if (c == char16_t(e.code)) return e.letter;
  return std::nullopt;
}

std::optional<char> codeFor(char letter) {
  for (const auto& e : kNamedEscapes)
    if (letter == e.letter) return e.code;
  return std::nullopt;
}

bool isHexDigit(char32_t c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// --- writing, escaped as QSettings escapes INI keys and values ---

QByteArray escapedKey(const QString& key) {
  QByteArray out;
  for (const QChar ch : key) {
    const char16_t c = ch.unicode();
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
        c == '.') {
      out += char(c);
    } else if (c <= 0xFF) {
      out += '%';
      out += kHex[c / 16];
      out += kHex[c % 16];
    } else {
      out += "%U";
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
    }
  }
  return out;
}

QByteArray escapedValue(const QString& text) {
  QByteArray out;
  bool needsQuotes = false;
  bool escapeNextIfDigit = false;
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    if (c == ';' || c == ',' || c == '=') needsQuotes = true;
    // A digit after a numeric escape would be read as part of it.
    if (escapeNextIfDigit && isHexDigit(c)) {
      out += "\\x" + QByteArray::number(c, 16);
      continue;
    }
    escapeNextIfDigit = false;
    if (const auto letter = letterFor(c)) {
      out += '\\';
      out += *letter;
    } else if (c == '"' || c == '\\') {
      out += '\\';
      out += char(c);
    } else if (c == '\0') {
      out += "\\0";
      escapeNextIfDigit = true;
    } else if (c <= 0x1F) {
      out += "\\x" + QByteArray::number(c, 16);
      escapeNextIfDigit = true;
    } else {
      out += QString(ch).toUtf8();
    }
  }
  if (needsQuotes || out.startsWith(' ') || out.endsWith(' ')) out = '"' + out + '"';
  return out;
}

// The text a stored value is written as; nullopt for a kind the store never keeps.
std::optional<QString> plainText(const QVariant& value) {
  switch (value.metaType().id()) {
    case QMetaType::QString: {
      const QString s = value.toString();
      // A leading "@" marks QSettings' described objects; a text's own is doubled.
      return s.startsWith(QLatin1Char('@')) ? QLatin1Char('@') + s : s;
    }
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: return value.toString();
    default: return std::nullopt;
  }
}

// --- reading ---

std::optional<QString> unescapedKey(const QByteArray& raw) {
  QString out;
  const QString text = QString::fromUtf8(raw);
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (ch == QLatin1Char('%')) {
      const bool wide = i + 1 < text.size() && text[i + 1] == QLatin1Char('U');
      const qsizetype digits = wide ? 4 : 2;
      const qsizetype from = i + (wide ? 2 : 1);
      if (from + digits > text.size()) return std::nullopt;
      int code = 0;
      for (qsizetype j = from; j < from + digits; ++j) {
        const int v = text[j].unicode() < 0x80 ? hexValue(char(text[j].unicode())) : -1;
        if (v < 0) return std::nullopt;
        code = code * 16 + v;
      }
      out += QChar(char16_t(code));
      i = from + digits - 1;
    } else if (ch == QLatin1Char('\\') || ch == QLatin1Char('/')) {
      return std::nullopt;  // a group: the store keeps none
    } else {
      out += ch;
    }
  }
  if (out.isEmpty()) return std::nullopt;
  return out;
}

// The text of one value: optionally quoted as a whole, with C-like escapes.
std::optional<QString> unescapedValue(const QByteArray& raw) {
  QByteArray utf8;
  qsizetype i = 0;
  const bool quoted = !raw.isEmpty() && raw[0] == '"';
  if (quoted) ++i;
  bool closed = false;
  while (i < raw.size()) {
    const char c = raw[i++];
    if (c == '"') {
      if (!quoted) return std::nullopt;
      closed = true;
      break;
    }
    // Unquoted, these start a comment or a list in QSettings' reading.
    if (!quoted && (c == ';' || c == ',')) return std::nullopt;
    if (c != '\\') {
      utf8 += c;
      continue;
    }
    if (i >= raw.size()) return std::nullopt;
    const char e = raw[i++];
    if (const auto code = codeFor(e)) {
      utf8 += *code;
      continue;
    }
    char32_t code = 0;
    switch (e) {
      case '"':
      case '\'':
      case '?':
      case '\\':
      case ';':
      case ',':
        utf8 += e;
        continue;
      case 'x':
        if (i >= raw.size() || hexValue(raw[i]) < 0) return std::nullopt;
        while (i < raw.size() && hexValue(raw[i]) >= 0) {
          code = code * 16 + hexValue(raw[i++]);
          if (code > 0xFFFF) return std::nullopt;
        }
        break;
      default:
        if (e < '0' || e > '7') return std::nullopt;
        code = e - '0';
        while (i < raw.size() && raw[i] >= '0' && raw[i] <= '7') {
          code = code * 8 + (raw[i++] - '0');
          if (code > 0xFFFF) return std::nullopt;
        }
    }
    utf8 += QString(QChar(char16_t(code))).toUtf8();
  }
  if (quoted && (!closed || !raw.sliced(i).trimmed().isEmpty())) return std::nullopt;
  QString text = QString::fromUtf8(utf8);
  if (text.startsWith(QLatin1Char('@'))) {
    // "@@" is a text of the store's own beginning with "@"; anything else
    // after a lone "@" describes an object, which the store never writes.
    if (!text.startsWith(QLatin1String("@@"))) return std::nullopt;
    text.remove(0, 1);
  }
  return text;
}

// A line trimmed of blanks that says nothing: blank, or a comment.
bool saysNothing(const QByteArray& line) { return line.isEmpty() || line.startsWith(';') || line.startsWith('#'); }

// The key of a line that holds one; nullopt for a comment, a section or a
// blank line.
std::optional<QString> keyOf(const QByteArray& raw) {
  const QByteArray line = raw.trimmed();
  if (saysNothing(line) || line.startsWith('[')) return std::nullopt;
  const qsizetype equals = line.indexOf('=');
  if (equals < 0) return std::nullopt;
  return unescapedKey(line.first(equals).trimmed());
}

std::atomic<Disk> g_disk = Disk::Writable;

bool readAll(int fd, QByteArray& content) {
  char chunk[4096];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) return true;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    content.append(chunk, n);
  }
}

bool writeAt(int fd, const QByteArray& bytes, qsizetype offset) {
  if (g_disk == Disk::Unwritable) return false;
  return ::pwrite(fd, bytes.constData(), size_t(bytes.size()), off_t(offset)) == bytes.size();
}

}  // namespace

void setDiskForTesting(Disk disk) { g_disk = disk; }

bool eraseInPlace(const QString& path, const QStringList& keys) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return errno == ENOENT;
  QByteArray content;
  bool erased = readAll(fd, content);
  bool changed = false;
  for (qsizetype start = 0; erased && start < content.size();) {
    qsizetype end = content.indexOf('\n', start);
    if (end < 0) end = content.size();
    const std::optional<QString> key = keyOf(content.sliced(start, end - start));
    if (key && keys.contains(*key)) {
      // One write, beginning with the comment mark: whatever part of it
      // lands, the line is no longer read.
      QByteArray comment(end - start, ' ');
      comment[0] = ';';
      erased = writeAt(fd, comment, start);
      changed = true;
    }
    start = end + 1;
  }
  if (erased && changed) erased = ::fdatasync(fd) == 0;
  ::close(fd);
  return erased;
}

QSettings::Format format() {
  static const QSettings::Format registered = QSettings::registerFormat(QStringLiteral("ini"), &read, &write);
  return registered;
}

bool read(QIODevice& device, QSettings::SettingsMap& map) {
  QSettings::SettingsMap values;
  for (QByteArray line : device.readAll().split('\n')) {
    line = line.trimmed();
    if (saysNothing(line)) continue;
    if (line.startsWith('[')) {
      // The store keeps no groups: [General] holds every key.
      if (line != "[General]") return false;
      continue;
    }
    const qsizetype equals = line.indexOf('=');
    if (equals < 0) return false;
    const auto key = unescapedKey(line.first(equals).trimmed());
    const auto value = unescapedValue(line.sliced(equals + 1).trimmed());
    if (!key || !value) return false;
    values.insert(*key, *value);
  }
  map = std::move(values);
  return true;
}

bool write(QIODevice& device, const QSettings::SettingsMap& map) {
  if (g_disk != Disk::Writable) return false;  // as a full disk refuses the new file's bytes
  if (map.isEmpty()) return true;
  QByteArray out = "[General]\n";
  for (auto it = map.cbegin(); it != map.cend(); ++it) {
    const std::optional<QString> text = plainText(it.value());
    if (!text) return false;
    out += escapedKey(it.key()) + '=' + escapedValue(*text) + '\n';
  }
  return device.write(out) == out.size();
}

}  // namespace platform::preferences_file
