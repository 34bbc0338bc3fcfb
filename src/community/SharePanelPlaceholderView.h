#pragma once
// Stands in for the share panel inside the reward pop-up until the panel is
// built: a card that says plainly sharing is coming, and a close button that
// does what the panel's will (closing the pop-up too). It keeps what the
// pop-up handed over, so the panel can take the same values and tests see them.
#include "platform/Json.h"

#include <QString>
#include <QWidget>

#include <functional>

namespace platform {
class Button;
}

class SharePanelPlaceholderView : public QWidget {
  Q_OBJECT
 public:
  SharePanelPlaceholderView(Json dataDic, QString strTag, std::function<void()> closed, QWidget* parent);

  const Json& dataDic() const { return dataDic_; }
  const QString& strTag() const { return strTag_; }
  platform::Button* closeButton() const { return close_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  Json dataDic_;
  QString strTag_;
  std::function<void()> closed_;
  QWidget* card_ = nullptr;
  platform::Button* close_ = nullptr;
};
