#pragma once
// Every label the application makes. Its text is plain text: what a service
// reply holds or a member typed ("<b>99</b>元", "<img src=…>") shows as the
// characters it is, never as markup. A label that shows markup the application
// itself wrote turns rich text on for itself (setTextFormat(Qt::RichText)).
#include <QLabel>

namespace platform {

class Label : public QLabel {
 public:
  explicit Label(QWidget* parent = nullptr);
  explicit Label(const QString& text, QWidget* parent = nullptr);
};

}  // namespace platform
