#include "platform/TextField.h"

namespace platform {

TextField::TextField(QWidget* parent) : TextField(QString(), parent) {}

TextField::TextField(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
  setCursorPosition(0);
  // An edit (typing, a paste, insert()) says so before the text changes; from
  // then on the field's cursor is the member's.
  connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
  connect(this, &QLineEdit::textChanged, this, [this] {
    if (!edited_ && !hasFocus()) setCursorPosition(0);
  });
}

}  // namespace platform
