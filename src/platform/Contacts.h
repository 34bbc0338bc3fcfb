#pragma once
// The device's contacts, as the address form's person picker shows them. On
// the desktop they come from a vCard file that the configuration names
// ("contacts.vcard"); without one the book is empty and the picker says so.
#include <QString>

#include <vector>

namespace platform {

struct ContactProperty {
  enum class Kind { Phone, Email };
  Kind kind = Kind::Phone;
  QString label;  // the vCard's TYPE ("CELL", "WORK"...), may be empty
  QString value;
};

struct Contact {
  QString name;
  std::vector<ContactProperty> properties;
};

// The people of vCard text (3.0 or 4.0: FN or N, TEL, EMAIL; folded lines
// joined). Anything it cannot read is skipped; text that is no vCard at all
// gives none.
std::vector<Contact> contactsFromVCard(const QByteArray& text);

struct ContactBook {
  std::vector<Contact> contacts;
  // Why the book is empty, when it is, in words for the member (the log
  // says which setting or file).
  QString problem;
};
// The configured vCard file's people.
ContactBook loadContacts();

}  // namespace platform
