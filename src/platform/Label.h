#pragma once
// Every label the application makes. Its text is plain text: what a service
// reply holds or a member typed ("<b>99</b>元", "<img src=…>") shows as the
// characters it is, never as markup. A label that shows markup the application
// itself wrote turns rich text on for itself (setTextFormat(Qt::RichText)).
//
// A plain text longer than the label ends in "…" where it is cut: a name, an
// address or a title from the service can be any length, and a text cut
// mid-character reads as a different text. A wrapped label ends its last
// line that fits with "…". A text to select (a number to copy) stays whole.
//
// A wrapped label breaks its lines between words, and inside a word only when
// the word alone is wider than the label (a long link, a waybill number, a
// run of letters from a peer): such a word never runs past the label's edge.
#include <QLabel>

namespace platform {

class Label : public QLabel {
 public:
  explicit Label(QWidget* parent = nullptr);
  explicit Label(const QString& text, QWidget* parent = nullptr);

  // The text as drawn: text() itself when it fits, else shortened with "…"
  // or, wrapped, broken into lines where a word is wider than the label.
  QString shownText() const;

  // The room a plain text takes in a wrapped label of this font at most
  // width wide, as the label draws it.
  static QSize wrappedSize(const QString& text, const QFont& font, int width);

  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect textRect() const;
  // Whether the text is plain text this class draws (not markup, a picture
  // or a text to select).
  bool drawsPlainText() const;
};

}  // namespace platform
