/*
 * Turns vCard text into contacts and loads the configured file into a ContactBook.
 * contactsFromVCard first joins folded lines. It then walks the properties between BEGIN:VCARD and
 * END, taking FN or the joined N parts as the name, and each non-empty TEL or EMAIL with its type.
 * loadContacts reads at most kMaxFileBytes of the file named by contacts.vcard. When nothing can
 * be shown, it sets problem to a message for the member.
 */
#include "platform/Contacts.h"

#include "platform/Config.h"
#include "platform/Log.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace platform {

namespace {

// Bigger than any real address book; a larger file is not read whole.
constexpr qint64 kMaxFileBytes = 8 * 1024 * 1024;

// vCard's escapes in a value: "\," "\;" "\\" "\n".
QString unescaped(const QString& value) {
  QString out;
  for (qsizetype i = 0; i < value.size(); ++i) {
    // A backslash takes the next character as it is, except n or N, which become a space; a lone
    // backslash at the end is kept. "a\,b\nc" gives "a,b c".
    if (value[i] == u'\\' && i + 1 < value.size()) {
      const QChar next = value[++i];
      out += (next == u'n' || next == u'N') ? QChar(u' ') : next;
    } else {
      out += value[i];
    }
  }
  return out.trimmed();
}

// The first TYPE= parameter gives its first comma-separated value, upper-cased and unquoted, so
// TYPE="cell,voice" gives CELL. A bare parameter is itself the type, and no parameter gives an
// empty label.
QString typeOf(const QStringList& params) {
  for (const QString& p : params) {
    const QString upper = p.toUpper();
    if (upper.startsWith(QStringLiteral("TYPE="))) return upper.mid(5).section(u',', 0, 0).remove(u'"');
    if (!upper.contains(u'=')) return upper;  // vCard 2.1: TEL;CELL:
  }
  return {};
}

}  // namespace

std::vector<Contact> contactsFromVCard(const QByteArray& text) {
  // Unfold: a line starting with a space or tab continues the one before.
  QStringList lines;
  // Splits on CRLF, LF or CR alike.
  for (const QString& raw : QString::fromUtf8(text).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    // A continuation line that comes before any other line is kept as a line of its own, leading
    // space included.
    if ((raw.startsWith(u' ') || raw.startsWith(u'\t')) && !lines.isEmpty())
      lines.last() += raw.mid(1);
    else
      lines.append(raw);
  }
  std::vector<Contact> people;
  bool inside = false;
  Contact current;
  QString structuredName;
  for (const QString& line : lines) {
    const qsizetype colon = line.indexOf(u':');
    // A line with no colon, or one that starts with a colon, has no property name and is skipped.
    if (colon <= 0) continue;
    QStringList params = line.left(colon).split(u';');
    const QString name = params.takeFirst().section(u'.', -1).toUpper();  // "item1.TEL" is TEL
    const QString value = line.mid(colon + 1);
    // A BEGIN inside a card starts over and drops what that card had gathered.
    if (name == QStringLiteral("BEGIN") && value.trimmed().compare(QStringLiteral("VCARD"), Qt::CaseInsensitive) == 0) {
      inside = true;
      current = Contact();
      structuredName.clear();
    } else if (!inside) {
      continue;
    } else if (name == QStringLiteral("END")) {
      inside = false;
      if (current.name.isEmpty()) current.name = structuredName;
      // A card with neither a name nor any phone or email is dropped.
      if (!current.name.isEmpty() || !current.properties.empty()) people.push_back(current);
    } else if (name == QStringLiteral("FN")) {
      current.name = unescaped(value);
    } else if (name == QStringLiteral("N")) {
      const QStringList parts = value.split(u';');
      // Family and given names are joined with no space between them.
      structuredName = unescaped(parts.value(0) + parts.value(1));  // family name first, as Chinese names are written
    } else if (name == QStringLiteral("TEL") || name == QStringLiteral("EMAIL")) {
      QString v = unescaped(value);
      // A tel: URI, as vCard 4.0 writes it, is reduced to the bare number.
      if (v.startsWith(QStringLiteral("tel:"), Qt::CaseInsensitive)) v = v.mid(4);
      if (v.isEmpty()) continue;
      current.properties.push_back({name == QStringLiteral("TEL") ? ContactProperty::Kind::Phone : ContactProperty::Kind::Email,
                                    typeOf(params), v});
    }
  }
  return people;
}

ContactBook loadContacts() {
  ContactBook book;
  const QString path = QString::fromStdString(Config::current().value("contacts.vcard"));
  // The member is told what the book holds; which setting or file it comes
  // from is for the log.
  if (path.isEmpty()) {
    qCInfo(lcPlatform).noquote() << "contacts: no vCard file configured (contacts.vcard)";
    book.problem = QStringLiteral("没有可用的通讯录");
    return book;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    qCWarning(lcPlatform).noquote() << "contacts: cannot read" << path << file.errorString();
    book.problem = QStringLiteral("通讯录无法读取");
    return book;
  }
  // Only the first kMaxFileBytes are read. A card cut off at that point never reaches its END and
  // is dropped.
  book.contacts = contactsFromVCard(file.read(kMaxFileBytes));
  if (book.contacts.empty()) {
    qCInfo(lcPlatform).noquote() << "contacts: no person in" << path;
    book.problem = QStringLiteral("通讯录中没有联系人");
  }
  return book;
}

}  // namespace platform
