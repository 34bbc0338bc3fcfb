// Labels shorten a text that does not fit with "…" instead of cutting it.
#include "platform/AppStyle.h"
#include "platform/Label.h"

#include <QFontMetrics>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace {

using platform::Label;

// The cases below expect these texts to be wider than the labels they are put in, so each of them
// must be shortened.
const QString kLongName = QStringLiteral("欧阳娜娜娜娜娜娜娜娜娜娜娜娜娜娜娜娜娜娜");
const QString kLongAddress = QStringLiteral("广东省深圳市南山区科技园南区高新南七道数字技术园B3栋7楼701室前台转交");

// Builds a label with the style's size-15 font and sets its alignment, its wrapping and finally
// its size, the width that shownText is checked against. The label comes back as a unique_ptr
// because no parent owns it.
std::unique_ptr<Label> makeLabel(const QString& text, QSize size, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter,
                             bool wrap = false) {
  auto l = std::make_unique<Label>(text);
  l->setFont(platform::style::font(15));
  l->setAlignment(align);
  l->setWordWrap(wrap);
  l->resize(size);
  return l;
}

// Measures each '\n'-separated line with the label's own font and returns the largest advance. An
// empty text splits into one empty line and gives 0.
int widestLine(const Label& l, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split(u'\n')) widest = std::max(widest, QFontMetrics(l.font()).horizontalAdvance(line));
  return widest;
}

// For each case the label keeps its text and shows a shortened copy. That copy ends in "…", has
// the expected number of lines, is no wider than the label, and begins the way the text begins.
TEST(LabelElision, TextsThatDoNotFitEndInAnEllipsisWithinTheLabel) {
  struct Case {
    const char* what;
    QString text;
    QSize size;
    Qt::Alignment align;
    bool wrap;
    // The number of lines the shown text must have. A newline count of 0 means 1 line.
    int lines;
  };
  const Case cases[] = {
      {"a name, left", kLongName, QSize(150, 24), Qt::AlignLeft | Qt::AlignVCenter, false, 1},
      {"a title, centred", kLongAddress, QSize(200, 24), Qt::AlignCenter, false, 1},
      {"a number, right", QStringLiteral("13800138000138001380001380"), QSize(120, 24), Qt::AlignRight | Qt::AlignVCenter,
       false, 1},
      {"two lines of their own", kLongName + "\n" + kLongAddress, QSize(160, 44), Qt::AlignLeft, false, 2},
      {"a wrapped address two lines high", kLongAddress + kLongAddress, QSize(200, 44), Qt::AlignLeft | Qt::AlignTop, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto l = makeLabel(c.text, c.size, c.align, c.wrap);
    const QString shown = l->shownText();
    EXPECT_EQ(l->text(), c.text) << "the text itself is kept";
    EXPECT_TRUE(shown.endsWith(QStringLiteral("…"))) << shown.toStdString();
    // The newlines plus one give the shown lines. The two-line case, for example, must show
    // exactly one '\n', so neither line may be dropped or wrapped further.
    EXPECT_EQ(shown.count(u'\n') + 1, c.lines) << shown.toStdString();
    EXPECT_LE(widestLine(*l, shown), c.size.width()) << shown.toStdString();
    const QString firstLine = shown.section(u'\n', 0, 0);
    // Drops a trailing "…" from the first shown line and checks that what is left is how the text
    // starts, so shortening cuts the end and never the start. In the two-line case the first line
    // may fit whole and end in no "…"; then chopped(0) leaves it as it is.
    EXPECT_TRUE(c.text.startsWith(firstLine.chopped(firstLine.endsWith(QStringLiteral("…")) ? 1 : 0)));
  }
}

// Five kinds of label are drawn unchanged: text that fits, wrapped text with room enough, rich
// text, empty text, and selectable text.
TEST(LabelElision, TextsThatFitMarkupAndTextsToSelectAreLeftAsTheyAre) {
  EXPECT_EQ(makeLabel(QStringLiteral("张小明"), QSize(150, 24))->shownText(), QStringLiteral("张小明"));
  EXPECT_EQ(makeLabel(kLongAddress, QSize(200, 200), Qt::AlignLeft, true)->shownText(), kLongAddress) << "wrapped, room enough";
  auto rich = makeLabel(QStringLiteral("<b>") + kLongAddress + QStringLiteral("</b>"), QSize(100, 24));
  // The format is set after the label has been built, so shownText must follow the label's current
  // format, not the one it had when made.
  rich->setTextFormat(Qt::RichText);
  EXPECT_EQ(rich->shownText(), rich->text());
  EXPECT_EQ(makeLabel(QString(), QSize(10, 24))->shownText(), QString());
  auto selectable = makeLabel(kLongAddress, QSize(100, 24));
  selectable->setTextInteractionFlags(Qt::TextSelectableByMouse);
  EXPECT_EQ(selectable->shownText(), kLongAddress) << "a text to select is drawn whole, as QLabel selects it";
}

// With wrapping on and the height that heightForWidth gives, a word wider than the label is broken
// inside it. Nothing is shortened or lost, and the static wrappedSize agrees with the label's
// height.
TEST(LabelWrapping, AWordWiderThanAWrappedLabelBreaksInsideTheLabel) {
  const QString word = QString(64, u'w');
  const QString link = QStringLiteral("https://velko.example.com/track/VL2024120500041234567890?from=chat");
  struct Case {
    const char* what;
    QString text;
    int width;
  };
  const Case cases[] = {{"a 64-letter word", word, 200},
                        {"a link", link, 160},
                        {"a link after words", QStringLiteral("请点击 ") + link + QStringLiteral(" 查看"), 160}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // As high as the makeLabel asks for at that width: the whole text shows.
    auto l = makeLabel(c.text, QSize(c.width, 20), Qt::AlignLeft | Qt::AlignTop, true);
    // Resizes to the height the label asks for at this width, so any "…" would mean the measuring
    // and the drawing disagree.
    l->resize(c.width, l->heightForWidth(c.width));
    const QString shown = l->shownText();
    EXPECT_FALSE(shown.contains(QStringLiteral("…"))) << shown.toStdString();
    // Spaces are removed from both texts because a break may take the place of a space. What is
    // left must match letter for letter.
    EXPECT_EQ(QString(shown).remove(u'\n').remove(u' '), QString(c.text).remove(u' ')) << "nothing lost";
    EXPECT_GT(shown.count(u'\n'), 0);
    EXPECT_LE(widestLine(*l, shown), c.width) << shown.toStdString();
    EXPECT_EQ(Label::wrappedSize(c.text, l->font(), c.width).height(), l->height());
    EXPECT_LE(Label::wrappedSize(c.text, l->font(), c.width).width(), c.width);
  }
  // Text whose words fit is measured and drawn as before.
  auto plain = makeLabel(kLongAddress, QSize(200, 200), Qt::AlignLeft, true);
  // Where every word fits, the height must equal QLabel's own heightForWidth.
  EXPECT_EQ(plain->heightForWidth(200), plain->QLabel::heightForWidth(200));
  EXPECT_EQ(plain->shownText(), kLongAddress);
}

// The pixels drawn by the shortened label must equal those of a plain label that holds the
// shortened text. This shows shownText is what is painted and not just a computed value.
TEST(LabelElision, WhatIsDrawnIsTheShortenedText) {
  auto cut = makeLabel(kLongName, QSize(150, 24));
  auto plain = makeLabel(cut->shownText(), QSize(150, 24));
  ASSERT_NE(cut->shownText(), kLongName);
  EXPECT_EQ(cut->grab().toImage(), plain->grab().toImage());
}

}  // namespace
