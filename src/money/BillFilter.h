#pragma once
// The bill list's filter: a panel that slides in from the right over the
// whole window, behind it the window dimmed, listing the seven kinds of bill
// with a check mark on the current one. A tap on a kind hands its value to
// the list and slides the panel out; a tap on the dimmed part slides it out
// with no choice. A new panel is made for each opening.
#include <QPointer>
#include <QStringList>

#include "platform/TableView.h"

class MyBillViewController;

class BillFilter : public QWidget, public platform::TableViewDataSource, public platform::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kPanelWidth = 250;
  static constexpr int kRowHeight = 44;
  static constexpr double kSlideSeconds = 0.45;

  // The captions, rows 0 to 6; row 0 ("全部") stands for the empty value.
  static const QStringList& kinds();

  explicit BillFilter(QWidget* parent = nullptr);

  // Lays a new panel over the whole window and slides it in.
  static BillFilter* showOverWindow(MyBillViewController* list, const QString& searchString);

  const QStringList& dataArray() const { return dataArray_; }
  QString searchString() const { return searchString_; }
  void setSearchString(const QString& value) { searchString_ = value; }
  void setList(MyBillViewController* list);
  platform::TableView* tableview() const { return tableview_; }
  // Right offsets of the panel: -250 hidden, 0 shown.
  int tableviewRightLayout() const { return rightLayout_; }

  void animationShow();
  void disMissSelfClick();

  int numberOfRowsInSection(platform::TableView&, int) override { return static_cast<int>(dataArray_.size()); }
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override { return kRowHeight; }
  void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void placePanel();

  QStringList dataArray_;
  QString searchString_;
  QPointer<QObject> list_;  // weak: the list may go first
  int rightLayout_ = -kPanelWidth;
  bool dismissing_ = false;
  bool slidingIn_ = false;
  QWidget* dim_ = nullptr;
  QWidget* panel_ = nullptr;
  platform::TableView* tableview_ = nullptr;
};
