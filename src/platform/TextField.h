#pragma once
// The text field of the forms and search boxes. A text put in by the program (a
// stored name or address on a form that opens to edit it, a picked region)
// shows from its start, as a phone's field shows it, not scrolled to its end:
// until the member first edits the field, a text the program puts in moves
// the cursor to the start (unless the member is in the field); after that
// the cursor is the member's.
#include <QColor>
#include <QFont>
#include <QLineEdit>
#include <QString>

#include "platform/AppStyle.h"

namespace platform {

class TextField : public QLineEdit {
 public:
  explicit TextField(QWidget* parent = nullptr);
  explicit TextField(const QString& text, QWidget* parent = nullptr);

 private:
  bool edited_ = false;
};

// What sets one field apart from another, said in a chain
// (TextFieldLook().placeholder(...).font(...)); everything left out is the
// usual field: frameless, clear, left-aligned, the 15-point font, the
// palette's colours, plain text, no clear button.
class TextFieldLook {
 public:
  TextFieldLook& placeholder(const QString& text) { placeholder_ = text; return *this; }
  // A text the field starts with.
  TextFieldLook& text(const QString& text) { text_ = text; return *this; }
  TextFieldLook& font(const QFont& font) { font_ = font; return *this; }
  TextFieldLook& textColour(const QColor& colour) { textColour_ = colour; return *this; }
  TextFieldLook& placeholderColour(const QColor& colour) { placeholderColour_ = colour; return *this; }
  // The field's box as style-sheet declarations (background, border, corner
  // radius, padding) in place of the clear background.
  TextFieldLook& box(const QString& declarations) { box_ = declarations; return *this; }
  // Further style-sheet rules (a disabled look, say).
  TextFieldLook& moreStyle(const QString& rules) { moreStyle_ = rules; return *this; }
  // The style's own frame around the field.
  TextFieldLook& framed() { frame_ = true; return *this; }
  // Dots in place of what is typed.
  TextFieldLook& secure() { secure_ = true; return *this; }
  TextFieldLook& clearButton() { clearButton_ = true; return *this; }
  // The kind of keyboard the field asks for.
  TextFieldLook& keyboard(Qt::InputMethodHints hints) { keyboard_ = hints; return *this; }
  TextFieldLook& alignment(Qt::Alignment alignment) { alignment_ = alignment; return *this; }

 private:
  friend TextField* makeTextField(const TextFieldLook& look, QWidget* parent);
  QString placeholder_;
  QString text_;
  QFont font_ = style::font(15);
  QColor textColour_;         // invalid: the palette's
  QColor placeholderColour_;  // invalid: the palette's
  QString box_ = QStringLiteral("background: transparent;");
  QString moreStyle_;
  bool frame_ = false;
  bool secure_ = false;
  bool clearButton_ = false;
  Qt::InputMethodHints keyboard_ = Qt::ImhNone;
  Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

// The one place a field is made: a TextField dressed as look says.
TextField* makeTextField(const TextFieldLook& look, QWidget* parent = nullptr);

}  // namespace platform
