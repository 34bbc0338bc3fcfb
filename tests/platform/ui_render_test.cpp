// Draws a sample window (a stack with a pushed screen, its back button and an
// alert over it) and checks what a member would see. With VELKO_UI_SHOTS set
// to a folder, the pictures are saved there to be looked at.
#include "UiTestSupport.h"
#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/Animator.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/PageControl.h"
#include "platform/ProgressHud.h"
#include "platform/Scheduler.h"
#include "platform/ScrollView.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>

using namespace platform;

namespace {

// Does nothing unless VELKO_UI_SHOTS names a folder; it creates that folder and saves the widget's
// grab there as name.png.
void save(QWidget& w, const char* name) {
  const QByteArray dir = qgetenv("VELKO_UI_SHOTS");
  if (dir.isEmpty()) return;
  QDir().mkpath(QString::fromLocal8Bit(dir));
  w.grab().save(QString::fromLocal8Bit(dir) + "/" + name + ".png");
}

// The label is owned by parent. The text colour is set through the WindowText palette role, which
// QLabel paints its text with.
QLabel* renderedLabel(QWidget* parent, const QString& text, int size, QColor color, QRect geometry,
              QFont::Weight weight = QFont::Normal) {
  auto* l = new QLabel(text, parent);
  l->setFont(style::font(size, weight));
  QPalette pal = l->palette();
  pal.setColor(QPalette::WindowText, color);
  l->setPalette(pal);
  l->setGeometry(geometry);
  return l;
}

// A generic content screen: a few labelled rows on a grouped card.
class SampleScreen : public ViewController {
 public:
  // Builds a white card of three 52-high rows starting 12 below the top of a view in the group
  // background colour. Each row has a secondary-coloured caption at x 16 and a right-aligned value
  // ending at x 359.
  void viewDidLoad() override {
    setTitle(QStringLiteral("订单详情"));
    QWidget* v = view();
    QPalette pal = v->palette();
    pal.setColor(QPalette::Window, style::groupBackground());
    v->setPalette(pal);
    auto* card = new QWidget(v);
    // autoFillBackground is needed for the palette's Window colour to be painted behind the card.
    card->setAutoFillBackground(true);
    QPalette white = card->palette();
    white.setColor(QPalette::Window, Qt::white);
    card->setPalette(white);
    card->setGeometry(0, 12, 375, 3 * 52);
    const char* rows[][2] = {{"运单号", "VK2024061800123"}, {"快递公司", "顺丰速运"}, {"状态", "运输中"}};
    for (int i = 0; i < 3; ++i) {
      renderedLabel(card, QString::fromUtf8(rows[i][0]), 15, style::textSecondary(), QRect(16, i * 52, 120, 52));
      renderedLabel(card, QString::fromUtf8(rows[i][1]), 15, style::textPrimary(), QRect(130, i * 52, 229, 52))
          ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Separators go only between rows, at the top of rows 1 and 2. They are inset 16 and run 359
      // wide to the card's right edge.
      if (i > 0) {
        auto* line = new QWidget(card);
        line->setAutoFillBackground(true);
        QPalette lp = line->palette();
        lp.setColor(QPalette::Window, style::separator());
        line->setPalette(lp);
        line->setGeometry(16, i * 52, 359, 1);
      }
    }
  }
};

class RenderTest : public ::testing::Test {
 protected:
  // The app style is installed once for the whole suite, before any widget is built.
  static void SetUpTestSuite() { installAppStyle(*qApp); }
  // Any alert or sheet still showing is dismissed without animation and pending events run, so
  // nothing carries over to the next test.
  void TearDown() override {
    for (auto* a : AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(0, false);
    for (auto* s : ActionSheet::visibleSheets()) s->dismissWithClickedButtonIndex(0, false);
    uitest::runPendingEvents();
  }
  // The home screen has a title and two image bar buttons. The bar is made opaque with the navbg
  // picture so pixel checks see the picture itself.
  NavigationController* buildStack() {
    auto* home = new ViewController();
    home->navigationItem().setTitle(QStringLiteral("Velko快递"));
    home->navigationItem().setLeftBarButtonItem(
        std::make_unique<BarButtonItem>(Button::withImage("icon_sy_grzx", nullptr)));
    home->navigationItem().setRightBarButtonItem(
        std::make_unique<BarButtonItem>(Button::withImage("icon_sy_xxzx_yxx", nullptr)));
    auto* nav = new NavigationController(home);
    nav->navigationBar()->setTranslucent(false);
    nav->navigationBar()->setBackgroundImage("navbg");
    window.setRootViewController(nav);
    return nav;
  }
  static QColor pixel(const QImage& img, int x, int y) { return img.pixelColor(x, y); }

  ScopedInstantAnimations instant;
  ManualScheduler clock;
  ScopedScheduler scopedClock{clock};
  Window window;
};

TEST_F(RenderTest, PushedScreenWithBackButtonAndAlert) {
  NavigationController* nav = buildStack();
  save(window, "home");
  nav->pushViewController(new SampleScreen(), true);
  ASSERT_NE(nav->navigationBar()->backButton(), nullptr);
  save(window, "pushed");

  const QImage plain = window.grab().toImage();
  // The point (300, 40) lies in the navigation bar; its colour must be strongly blue and low in
  // red.
  const QColor bar = pixel(plain, 300, 40);
  EXPECT_GT(bar.blue(), 180);  // the blue bar
  EXPECT_LT(bar.red(), 90);
  // The point (200, 400) lies below the card, which ends 168 down the view, so it shows the plain
  // group background.
  EXPECT_EQ(pixel(plain, 200, 400), style::groupBackground());

  auto* alert = new AlertView("提示", "确定要取消这个订单吗？", nullptr, "取消", {"确定"});
  alert->show();
  const QImage dimmed = window.grab().toImage();
  save(window, "alert");
  // Behind the alert the same area must come out at least 40 lightness darker than the group
  // background.
  EXPECT_LT(pixel(dimmed, 200, 600).lightness(), style::groupBackground().lightness() - 40);  // dimmed around
  // Eight points right of and eight above the first button's top-left corner lies inside the alert
  // panel, which stays pure white.
  const QPoint panelEdge = alert->buttonWidget(0)->mapTo(&window, QPoint(8, -8));
  EXPECT_EQ(pixel(dimmed, panelEdge.x(), panelEdge.y()), QColor(Qt::white));  // the panel itself is not
}

TEST_F(RenderTest, SheetHudHintAndGuidePage) {
  NavigationController* nav = buildStack();
  nav->pushViewController(new SampleScreen(), false);
  auto* sheet = new ActionSheet("选择性别", nullptr, "取消", "", {"男", "女"});
  sheet->showInView(nav->view());
  save(window, "sheet");
  sheet->dismissWithClickedButtonIndex(2, false);

  ViewController* top = nav->topViewController();
  top->showHudInView(top->view(), "正在加载");
  top->showHint("密码修改成功");
  save(window, "hud");
  top->hideHud();
  // Advancing the manual clock two seconds removes the hint, so the guide page starts from a clean
  // window.
  clock.advance(std::chrono::seconds(2));  // the hint goes

  auto* guide = new ViewController();
  auto* scroll = new ScrollView(guide->view());
  scroll->setGeometry(0, 0, 375, 667);
  scroll->setContentSize(QSizeF(4 * 375, 0));
  scroll->setPagingEnabled(true);
  // The four guide pictures sit side by side at x 0, 375, 750 and 1125 across the paged content.
  for (int i = 0; i < 4; ++i) {
    auto* page = new ImageView(QStringLiteral("guide%1").arg(i + 1));
    page->setGeometry(i * 375, 0, 375, 667);
    scroll->addSubview(page);
  }
  auto* dots = new PageControl(guide->view());
  dots->setNumberOfPages(4);
  dots->setPageIndicatorTintColor(QColor(0, 0, 0, 40));
  dots->setCurrentPageIndicatorTintColor(style::brandBlue());
  dots->setGeometry(0, 560, 375, 37);
  auto* skip = Button::withTitle("跳过", nullptr, guide->view());
  skip->setContentAlignment(Qt::AlignCenter);
  skip->setTitleColor(style::textSecondary());
  skip->setCornerRadius(10);
  skip->setBorder(1, QColor(222, 222, 222));
  skip->setGeometry(295, 30, 64, 28);
  window.setRootViewController(guide);
  // For each page the offset and the dots are set by hand, because setting the offset alone does
  // not move this page control.
  for (int i = 0; i < 4; ++i) {
    scroll->setContentOffset(QPointF(375 * i, 0));
    dots->setCurrentPage(i);
    const QImage img = window.grab().toImage();
    // The point (60, 262) must differ in colour from (60, 620), which the test expects to be plain
    // page background.
    EXPECT_NE(pixel(img, 60, 262), pixel(img, 60, 620)) << i;  // the illustration's disc over the page
    save(window, QStringLiteral("guide%1").arg(i + 1).toUtf8().constData());
  }
}

}  // namespace
