#pragma once
// One row of a TableView, in the manner of the phone's table cell: a content
// view that subclasses fill, a reuse identifier under which the table keeps
// the cell for another row once it scrolls out of sight, a highlighted and a
// selected look, an accessory mark at the right edge and a hairline below.
//
// Subclasses lay out their content in layoutSubviews (the cell's width is
// the table's) and clear per-row state in prepareForReuse.
#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

namespace platform {

class Button;
class TableView;

class TableViewCell : public QWidget {
  Q_OBJECT
 public:
  enum class SelectionStyle { None, Default };
  enum class AccessoryType { None, Checkmark, DisclosureIndicator };
  enum class EditingStyle { None, Delete, Insert, MultipleSelection };

  explicit TableViewCell(const QString& reuseIdentifier = {}, QWidget* parent = nullptr);
  ~TableViewCell() override;

  QString reuseIdentifier() const { return reuseIdentifier_; }
  // What the row shows goes here; it moves aside while a delete button shows.
  QWidget* contentView() const { return content_; }
  // A plain title label at the left of the content, made on first use.
  QLabel* textLabel();

  SelectionStyle selectionStyle() const { return selectionStyle_; }
  void setSelectionStyle(SelectionStyle style);
  AccessoryType accessoryType() const { return accessory_; }
  void setAccessoryType(AccessoryType type);
  void setBackgroundColor(const QColor& color);
  // The hairline below the row: its left inset, or hidden.
  void setSeparatorInset(double left);
  void setSeparatorHidden(bool hidden);
  bool isSeparatorHidden() const;

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected, bool animated = false);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted, bool animated = false);

  // The table showing this cell, null while it waits for reuse.
  TableView* tableView() const;

  // How far the content is moved left to show the delete button (0: closed).
  double editingReveal() const { return reveal_; }
  Button* deleteButton() const { return deleteButton_; }

 protected:
  // Called by the table before it hands the cell out again.
  virtual void prepareForReuse();
  // After the cell's size changed; the default lays out the text label.
  virtual void layoutSubviews();

  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  friend class TableView;
  void setTableView(TableView* table);
  // Shows the delete button (reveal > 0) with `title`, moving the content left.
  void setEditingReveal(double reveal, const QString& title);
  void layoutChrome();

  QString reuseIdentifier_;
  QWidget* content_ = nullptr;
  QWidget* separator_ = nullptr;
  QLabel* textLabel_ = nullptr;
  Button* deleteButton_ = nullptr;
  QPointer<QObject> table_;  // a TableView
  SelectionStyle selectionStyle_ = SelectionStyle::Default;
  AccessoryType accessory_ = AccessoryType::None;
  QColor background_{Qt::white};
  double separatorInset_ = 15;
  bool selected_ = false;
  bool highlighted_ = false;
  double reveal_ = 0;
};

}  // namespace platform
