#pragma once
// An entry of the home screen: a picture with a title and, in the card form,
// a line under the title. The card form lies on its own white card with the
// picture on the left; the tile form stands on a card it shares with its
// neighbours, the picture above the title.
#include "platform/Button.h"

#include <QPixmap>
#include <QString>

class HomeEntryButton : public platform::Button {
  Q_OBJECT
 public:
  enum class Form { Card, Tile };

  HomeEntryButton(Form form, const QString& imageName, const QString& title, const QString& subtitle = {},
                  QWidget* parent = nullptr);

  QString entryTitle() const { return entryTitle_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Form form_;
  QPixmap picture_;
  QString entryTitle_;
  QString subtitle_;
};
