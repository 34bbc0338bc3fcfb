/*
 * viewDidLoad draws the code card as one painted view centred 120 points down the screen; the
 * other two methods close the screen, one by dismissal and one by detaching its view.
 */
#include "community/ShareCodeViewController.h"

#include "shell/PaintedView.h"

#include <QPainter>

ShareCodeViewController::ShareCodeViewController() = default;
ShareCodeViewController::~ShareCodeViewController() = default;

void ShareCodeViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  // White, clipped, corner 4, a 0.5-point border, and six thin lines that
  // divide it into one 40-point box per character.
  topBackView_ = new PaintedView(
      [](QPainter& p, const QRect& r) {
        p.setRenderHint(QPainter::Antialiasing);
        const QColor line(217, 217, 217);
        p.setPen(QPen(line, 0.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(r).adjusted(0.25, 0.25, -0.25, -0.25), 4, 4);
        // The lines fall at x = 0, 40, … 200 of the 240-wide card, so the first lies on the left
        // border.
        for (int i = 0; i < kBoxes; ++i) p.fillRect(QRectF(i * kBoxWidth, 0, 0.5, kBoxHeight), line);
      },
      view());
  topBackView_->setGeometry((view()->width() - kBoxes * kBoxWidth) / 2, 120, kBoxes * kBoxWidth, kBoxHeight);
}

void ShareCodeViewController::dismissClick() { dismissViewController(true); }

void ShareCodeViewController::closeMySelf() {
  // Nothing happens for a view not yet loaded.
  if (isViewLoaded()) view()->setParent(nullptr);
}
