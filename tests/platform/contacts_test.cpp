// People read from vCard text: folded lines, both vCard versions, and text
// that is no vCard at all.
#include "platform/Contacts.h"

#include <gtest/gtest.h>

namespace {

using Kind = platform::ContactProperty::Kind;

TEST(Contacts, VCardPeopleWithTheirNumbersAndAddresses) {
  // Three cards cover CRLF line ends with version 3.0, LF with 4.0 and a TEL value folded onto a
  // line that starts with a space, and 2.1 with a bare WORK parameter and an escaped comma.
  const QByteArray text =
      "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:张三\r\nTEL;TYPE=CELL:138-0013-8000\r\nEMAIL;TYPE=INTERNET:zs@example.com\r\n"
      "END:VCARD\r\n"
      "BEGIN:VCARD\nVERSION:4.0\nN:李;四;;;\nitem1.TEL;VALUE=uri:tel:+86-139-\n 0000-1111\nEND:VCARD\n"
      "BEGIN:VCARD\nVERSION:2.1\nFN:王\\, 五\nTEL;WORK:010 1234\nNOTE:x\nEND:VCARD\n";
  const std::vector<platform::Contact> people = platform::contactsFromVCard(text);
  ASSERT_EQ(people.size(), 3u);
  EXPECT_EQ(people[0].name, "张三");
  // FN is not a property, so only the TEL and EMAIL lines count.
  ASSERT_EQ(people[0].properties.size(), 2u);
  EXPECT_EQ(people[0].properties[0].value, "138-0013-8000");
  EXPECT_EQ(people[0].properties[0].label, "CELL");
  EXPECT_EQ(people[0].properties[1].kind, Kind::Email);
  // With no FN, the name is built from N's first two parts joined without a space.
  EXPECT_EQ(people[1].name, "李四");
  ASSERT_EQ(people[1].properties.size(), 1u);
  EXPECT_EQ(people[1].properties[0].value, "+86-139-0000-1111");  // folded line joined, "tel:" dropped
  EXPECT_EQ(people[2].name, "王, 五");
  EXPECT_EQ(people[2].properties[0].label, "WORK");
}

TEST(Contacts, TextThatIsNoVCardGivesNobody) {
  // Empty input, binary bytes, an END with no BEGIN, and a BEGIN never closed all give no contact.
  for (const QByteArray& text : {QByteArray(), QByteArray("\x00\xff\xfe garbage", 12), QByteArray("TEL:123\nEND:VCARD\n"),
                                 QByteArray("BEGIN:VCARD\nTEL:;;\n")})
    EXPECT_TRUE(platform::contactsFromVCard(text).empty());
}

}  // namespace
