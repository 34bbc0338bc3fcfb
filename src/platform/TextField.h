#pragma once
// The text field of the forms and search boxes. A text put in by the program (a
// stored name or address on a form that opens to edit it, a picked region)
// shows from its start, as a phone's field shows it, not scrolled to its end:
// until the member first edits the field, a text the program puts in moves
// the cursor to the start (unless the member is in the field); after that
// the cursor is the member's.
#include <QLineEdit>

namespace platform {

class TextField : public QLineEdit {
 public:
  explicit TextField(QWidget* parent = nullptr);
  explicit TextField(const QString& text, QWidget* parent = nullptr);

 private:
  bool edited_ = false;
};

}  // namespace platform
