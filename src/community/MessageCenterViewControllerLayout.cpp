// The message centre's entries: one white card of four rows, each a round
// coloured mark, a caption with a line under it, the unread badge and a
// chevron.
#include "community/MessageCenterViewController.h"

#include "community/MessageLook.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QPainter>

namespace {

// Height of one entry row. The card is 4 * 72 + 4 = 292 high.
constexpr int kRowHeight = 72;

struct Entry {
  const char* mark;
  QColor colour;
  const char* title;
  const char* line;
};

// The order here must match the actions and badges in buildEntries. The first three rows get
// badges and the fourth does not.
const Entry kEntries[] = {
    {"件", QColor(45, 140, 240), "快件消息", "寄出的快件动态"},
    {"系", QColor(255, 153, 0), "系统消息", "活动与平台通知"},
    {"账", QColor(25, 190, 107), "账单消息", "奖励、返现与支付"},
    {"客", QColor(150, 100, 230), "在线客服", "有问题，随时问我们"},
};

// A button that paints its own row: the coloured circle with one character, the caption, the line
// under it, the chevron and the separator.
class EntryRow : public platform::Button {
 public:
  EntryRow(const Entry& entry, bool last, QWidget* parent) : platform::Button(parent), entry_(entry), last_(last) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    using platform::style::font;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The pressed row turns light grey.
    if (isDown()) p.fillRect(rect(), QColor(245, 245, 245));
    // The 40 px circle starts 16 px from the left, centred vertically.
    const QRectF mark(16, (height() - 40) / 2.0, 40, 40);
    p.setPen(Qt::NoPen);
    p.setBrush(entry_.colour);
    p.drawEllipse(mark);
    p.setPen(Qt::white);
    p.setFont(font(17, QFont::Bold));
    p.drawText(mark, Qt::AlignCenter, QString::fromUtf8(entry_.mark));
    p.setPen(platform::style::textPrimary());
    p.setFont(font(16, QFont::Medium));
    // Caption and line both start at x 70 and stop 70 px short of the right edge, leaving room for
    // the badge and the chevron.
    p.drawText(QRectF(70, height() / 2.0 - 22, width() - 140, 22), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(entry_.title));
    p.setPen(platform::style::textSecondary());
    p.setFont(font(12));
    p.drawText(QRectF(70, height() / 2.0 + 2, width() - 140, 18), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(entry_.line));
    p.setPen(QPen(QColor(190, 190, 190), 1.6));
    // The chevron's point sits 22 px from the right edge, at mid-height.
    const double x = width() - 22, y = height() / 2.0;
    p.drawLine(QPointF(x - 5, y - 6), QPointF(x, y));
    p.drawLine(QPointF(x, y), QPointF(x - 5, y + 6));
    // Every row but the last gets a separator, starting at x 70 under the text.
    if (!last_) p.fillRect(QRectF(70, height() - 1, width() - 70, 1), platform::style::separator());
  }

 private:
  Entry entry_;
  bool last_;
};

}  // namespace

void MessageCenterViewController::buildEntries() {
  fillScreenGrey(view());
  card_ = cardView(view(), 12);
  const std::function<void()> actions[] = {[this] { kuaijianClick(); }, [this] { xitongClick(); },
                                           [this] { paymentClick(); }, [this] { kefuClick(); }};
  for (int i = 0; i < 4; ++i) {
    // Only the fourth row (i == 3) is built as last, so only it lacks a separator.
    entries_[i] = new EntryRow(kEntries[i], i == 3, card_);
    entries_[i]->addTarget(actions[i]);
  }
  // Pointers to the fields let one loop fill all three members. The customer-service row gets no
  // badge.
  QLabel** badges[] = {&orderNumLabel_, &sysNumLabel_, &paymentNum_};
  for (int i = 0; i < 3; ++i) {
    *badges[i] = messagelook::countBadge(entries_[i]);
    (*badges[i])->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // Lays the entries out once, as soon as they exist.
  viewDidLayoutSubviews();
}

void MessageCenterViewController::viewDidLayoutSubviews() {
  if (!card_) return;
  const int w = view()->width();
  // The card leaves 2 px above the first row and 2 px below the last.
  card_->setGeometry(12, 14, w - 24, 4 * kRowHeight + 4);
  for (int i = 0; i < 4; ++i) entries_[i]->setGeometry(0, 2 + i * kRowHeight, card_->width(), kRowHeight);
  for (QLabel* badge : {orderNumLabel_, sysNumLabel_, paymentNum_}) {
    // A badge is at least 18 px wide and grows with its text. Its right edge sits 36 px from the
    // card's edge, left of the chevron.
    const int bw = std::max(18, badge->sizeHint().width());
    badge->setGeometry(card_->width() - 36 - bw, (kRowHeight - 18) / 2, bw, 18);
  }
}
