// The pinyin tables and the letters, syllables and sections read from them.
#include "util/FirstLetterArray.h"
#include "util/HTFirstLetter.h"
#include "util/POAPinyin.h"
#include "util/PinyinTables.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(PinyinTables, FirstLettersCoverTheRangeWithLettersOtherThanIUV) {
  // 20902 entries cover U+4E00 through U+9FA5. 0x4E00 + 20902 is 0x9FA6, the first code point past
  // the table.
  ASSERT_EQ(pinyin::kFirstLetterCount, 20902u);
  // strlen matching the count means no entry is a NUL and the table ends right after the last
  // letter.
  ASSERT_EQ(std::strlen(pinyin::kFirstLetters), 20902u);
  std::size_t unlettered = 0;
  for (std::size_t i = 0; i < pinyin::kFirstLetterCount; ++i) {
    const char letter = pinyin::kFirstLetters[i];
    if (letter == '#') {
      ++unlettered;  // the few characters Unihan reads in no Mandarin syllable
      continue;
    }
    // Mandarin pinyin syllables never begin with i, u or v, so no such letter may appear.
    ASSERT_TRUE(letter >= 'a' && letter <= 'z' && letter != 'i' && letter != 'u' && letter != 'v')
        << "U+" << std::hex << (0x4E00 + i) << " has " << letter;
  }
  EXPECT_LE(unlettered, 10u);
}

TEST(PinyinTables, SyllablesAreAlphabeticalCapitalisedAndEachListsCharacters) {
  // Unihan's Mandarin readings of the basic multilingual plane hold 419
  // toneless syllables.
  ASSERT_EQ(pinyin::kSyllableCount, 419u);
  EXPECT_STREQ(pinyin::kSyllables[0].name, "A");
  EXPECT_STREQ(pinyin::kSyllables[pinyin::kSyllableCount - 1].name, "Zuo");
  for (std::size_t i = 0; i < pinyin::kSyllableCount; ++i) {
    const std::string name = pinyin::kSyllables[i].name;
    ASSERT_TRUE(name[0] >= 'A' && name[0] <= 'Z') << name;
    for (std::size_t k = 1; k < name.size(); ++k) ASSERT_TRUE(name[k] >= 'a' && name[k] <= 'z') << name;
    // characters is a char16_t string, and each syllable lists at least one.
    ASSERT_NE(pinyin::kSyllables[i].characters[0], u'\0') << name;
    if (i > 0) {
      // Strictly ascending names also rule out duplicate syllables.
      ASSERT_LT(std::string(pinyin::kSyllables[i - 1].name), name);
    }
  }
}

TEST(PinyinFirstLetter, KnownCharactersAndTheRangesEdges) {
  const struct {
    char16_t unit;
    char letter;
  } cases[] = {{u'中', 'z'}, {u'国', 'g'}, {u'北', 'b'}, {u'京', 'j'}, {u'上', 's'}, {u'海', 'h'},
               {u'安', 'a'}, {u'鹅', 'e'}, {u'欧', 'o'}, {u'顺', 's'}, {u'韵', 'y'}, {u'龥', 'y'},
               {0x4DFF, '#'}, {0x9FA6, '#'}, {u'A', '#'}, {u'1', '#'}};
  for (const auto& c : cases) EXPECT_EQ(hanFirstLetter(c.unit), c.letter) << "U+" << std::hex << int(c.unit);
  // Index 0 of the table is U+4E00.
  EXPECT_EQ(hanFirstLetter(0x4E00), pinyin::kFirstLetters[0]);
  EXPECT_EQ(hanFirstLetter(0x4E00), 'y');  // 一
}

TEST(PinyinFirstLetter, FirstLettersKeepBToYAndMarkTheRest) {
  // Letters are joined by spaces. Latin letters B–Y keep their case, while A, Z, z and digits
  // become '#'.
  EXPECT_EQ(HTFirstLetter::firstLetters(QStringLiteral("北京BA")), QStringLiteral("b j B #"));
  EXPECT_EQ(HTFirstLetter::firstLetters(QStringLiteral("yZz9")), QStringLiteral("y # # #"));
  EXPECT_EQ(HTFirstLetter::firstLetterUsingSeperate(QStringLiteral("-"), QStringLiteral("上海")),
            QStringLiteral("s h"));
  // Only the first character's letter is returned, and empty input gives a null QString.
  EXPECT_EQ(HTFirstLetter::firstLetter(QStringLiteral("顺丰")), QStringLiteral("s"));
  EXPECT_EQ(HTFirstLetter::firstLetter(QString()), QString());
  EXPECT_EQ(firstletter::firstLetters(QStringLiteral("中国")), QStringLiteral("z g"));
}

TEST(PinyinFirstLetter, EnumerationStopsAfterTheCallThatSetsTheFlag) {
  QString seen;
  // Setting *stop ends the walk once the current call returns, so "c" and "d" are never seen.
  enumerateCharaterUsingBlock(QStringLiteral("abcd"), [&](char16_t unit, bool* stop) {
    seen += QChar(unit);
    if (unit == u'b') *stop = true;
  });
  EXPECT_EQ(seen, QStringLiteral("ab"));
  seen.clear();
  enumerateCharaterUsingBlock(QStringLiteral("xy"), [&](char16_t unit, bool* stop) {
    // The flag reaches every call as false until a callback sets it.
    EXPECT_FALSE(*stop);
    seen += QChar(unit);
  });
  EXPECT_EQ(seen, QStringLiteral("xy"));
}

TEST(PinyinSyllables, ConvertWritesSyllablesAndKeepsTheRest) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {"你好", " Ni Hao"},
      {"", ""},
      {"a1 Z", " a 1   Z"},
      {"行", " Hang"},   // xing and hang: the alphabetically first
      {"重", " Chong"},  // zhong, chong and tong
      {"京A", " Jing A"},
      {"丂", " 丂"},     // a Han character outside GB2312's Han rows stays itself
      {"，", " ，"},     // punctuation of GB2312 stays itself
  };
  // Each character gets a leading space. Han characters become capitalised syllables, and
  // everything else stays itself, so the space in "a1 Z" becomes "  ".
  for (const auto& c : cases)
    EXPECT_EQ(POAPinyin::Convert(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
  // allLetters gives the same output as Convert.
  EXPECT_EQ(firstletter::allLetters(QStringLiteral("上海")), QStringLiteral(" Shang Hai"));
  const QString loneHalf(QChar(0xD83D));
  // An unpaired high surrogate passes through like any other non-Han unit.
  EXPECT_EQ(POAPinyin::Convert(loneHalf), QStringLiteral(" ") + loneHalf);
}

TEST(PinyinSections, GroupingByFirstLetter) {
  const Json array = Json::array({"bee", "Apple", "9lives", "中通", "北京", "百世", "", 7, Json::object(), "Ben"});
  // Only string elements are kept; 7 and the object are dropped. Each is filed under its first
  // letter in upper case, and "Apple", "9lives" and "" go under "#".
  const QMap<QString, QStringList> sections = firstletter::sortedArrayUsingFirstLetter(array);
  // Within a section, strings sort by UTF-16 code unit: 'B' 0x42 < 'b' 0x62 < U+5317 < U+767E.
  EXPECT_EQ(sections.value("B"), (QStringList{"Ben", "bee", "北京", "百世"}));  // code-unit order
  EXPECT_EQ(sections.value("#"), (QStringList{"", "9lives", "Apple"}));
  EXPECT_EQ(sections.value("Z"), QStringList{"中通"});
  // Only letters that hold at least one string get a section.
  EXPECT_EQ(sections.size(), 3);
  // Input that is not an array gives an empty map.
  EXPECT_TRUE(firstletter::sortedArrayUsingFirstLetter(Json("not an array")).isEmpty());
}

}  // namespace
