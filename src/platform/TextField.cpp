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

TextField* makeTextField(const TextFieldLook& look, QWidget* parent) {
  auto* field = new TextField(look.text_, parent);
  field->setFrame(look.frame_);
  field->setFont(look.font_);
  field->setPlaceholderText(look.placeholder_);
  field->setAlignment(look.alignment_);
  if (look.secure_) field->setEchoMode(QLineEdit::Password);
  if (look.keyboard_ != Qt::ImhNone) field->setInputMethodHints(look.keyboard_);
  if (look.clearButton_) field->setClearButtonEnabled(true);
  QString rule = look.box_;
  if (look.textColour_.isValid()) rule += QStringLiteral(" color: %1;").arg(look.textColour_.name());
  field->setStyleSheet(QStringLiteral("QLineEdit { %1 }").arg(rule) + look.moreStyle_);
  // After the style sheet, which polishes the palette anew.
  if (look.placeholderColour_.isValid()) {
    QPalette pal = field->palette();
    pal.setColor(QPalette::PlaceholderText, look.placeholderColour_);
    field->setPalette(pal);
  }
  return field;
}

}  // namespace platform
