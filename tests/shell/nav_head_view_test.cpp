/*
 * Checks NavHeadView, the navigation-bar title that measures its text in the title font and
 * scrolls as a marquee when the text is wider than 190. A title up to 190 wide keeps its measured
 * width at height 40 and stands still. A wider title is clipped to 190 × 40 and its label animates
 * from x 190 to minus its rounded-up width. The constructor taking an icon and a callback places a
 * 30 × 30 button right after the text.
 */
#include "ShellTestSupport.h"
#include "platform/AppStyle.h"
#include "shell/NavHeadView.h"

#include <QAbstractAnimation>
#include <QAbstractButton>
#include <QLabel>
#include <QVariantAnimation>

using namespace shelltest;

namespace {

class NavHeadViewTest : public ShellTest {};

struct WidthCase {
  double width;
  bool scrolls;
  QSize viewSize;
};

class NavHeadViewWidth : public NavHeadViewTest, public ::testing::WithParamInterface<WidthCase> {};

// 190 stands still and 190.5 scrolls, so scrolling starts only above 190.
TEST_P(NavHeadViewWidth, ScrollsOnlyWhenWiderThan190) {
  const WidthCase c = GetParam();
  NavHeadView view(QStringLiteral("标题"), c.width);
  EXPECT_EQ(view.isScrolling(), c.scrolls);
  EXPECT_EQ(view.size(), c.viewSize);
  // The label text is white at every width.
  EXPECT_TRUE(view.label()->palette().color(QPalette::WindowText) == Qt::white);
}

INSTANTIATE_TEST_SUITE_P(Boundary, NavHeadViewWidth,
                         ::testing::Values(WidthCase{0, false, QSize(0, 40)}, WidthCase{120, false, QSize(120, 40)},
                                           WidthCase{190, false, QSize(190, 40)},
                                           WidthCase{190.5, true, QSize(190, 40)},
                                           WidthCase{400, true, QSize(190, 40)}));

TEST_F(NavHeadViewTest, NoTitleMeasuresZeroAndStandsStill) {
  EXPECT_EQ(NavHeadView::widthWithText(QString(), NavHeadView::titleFont()), 0.0);
  NavHeadView view{QString()};
  EXPECT_EQ(view.width(), 0);
  EXPECT_FALSE(view.isScrolling());
}

TEST_F(NavHeadViewTest, MeasuresOneLineWithoutWrapping) {
  const QFont font = NavHeadView::titleFont();
  const double one = NavHeadView::widthWithText(QStringLiteral("快递"), font);
  EXPECT_GT(one, 0.0);
  // Twice the text is nearly twice as wide; the factor 1.9 allows for rounding.
  EXPECT_GT(NavHeadView::widthWithText(QStringLiteral("快递快递"), font), one * 1.9);
  // A line break does not start a second line: the text stays as wide as both words.
  EXPECT_GE(NavHeadView::widthWithText(QStringLiteral("快递\n快递"), font), one * 2);
}

TEST_F(NavHeadViewTest, ALongTitleRunsThroughAsAMarquee) {
  const QString text = QStringLiteral("这是一个非常非常长的标题需要滚动显示");
  const double w = NavHeadView::widthWithText(text, NavHeadView::titleFont());
  ASSERT_GT(w, 190.0);

  // Real animations are switched on so the marquee is built with its settings. They are switched
  // back to instant at the end.
  platform::Animator::setInstant(false);
  NavHeadView view(text);
  EXPECT_TRUE(view.isScrolling());
  EXPECT_EQ(view.size(), QSize(190, 40));
  auto* marquee = qobject_cast<QVariantAnimation*>(view.marquee());
  ASSERT_NE(marquee, nullptr);
  EXPECT_EQ(marquee->objectName(), QStringLiteral("testAnimation"));
  EXPECT_EQ(marquee->duration(), 8800);
  EXPECT_EQ(marquee->loopCount(), 999999);
  EXPECT_EQ(marquee->easingCurve().type(), QEasingCurve::Linear);
  EXPECT_EQ(marquee->startValue().toRect().x(), 190);
  // The end x is minus the width rounded up, so the whole text leaves on the left.
  EXPECT_EQ(marquee->endValue().toRect().x(), -static_cast<int>(std::ceil(w)));
  platform::Animator::setInstant(true);
}

TEST_F(NavHeadViewTest, AShortTitleKeepsItsMeasuredWidth) {
  NavHeadView view(QStringLiteral("Velko"));
  const double w = NavHeadView::widthWithText(QStringLiteral("Velko"), NavHeadView::titleFont());
  EXPECT_FALSE(view.isScrolling());
  EXPECT_EQ(view.marquee(), nullptr);
  // The view width is the measured width rounded up; for example, 41.3 gives 42.
  EXPECT_EQ(view.width(), static_cast<int>(std::ceil(w)));
  EXPECT_EQ(view.label()->geometry().topLeft(), QPoint(0, 0));
}

TEST_F(NavHeadViewTest, TitleWithButtonPlacesTheButtonBehindTheText) {
  int clicks = 0;
  NavHeadView view(QStringLiteral("地址"), QStringLiteral("icon_db_fanhui"), [&] { ++clicks; });
  const int w = static_cast<int>(std::ceil(NavHeadView::widthWithText(QStringLiteral("地址"), platform::style::font(18))));
  // The button sits at x = w, right after the text, and 5 down, centred in the 40-point height.
  // The view is w + 35 wide, leaving 5 past the 30-point button.
  EXPECT_EQ(view.size(), QSize(w + 35, 40));
  auto* button = view.findChild<QAbstractButton*>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->geometry(), QRect(w, 5, 30, 30));
  button->click();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
