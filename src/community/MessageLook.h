#pragma once
// What the message screens draw alike: the red unread dot (also the centre's
// count badge) and a thin separator line.
#include <QString>

class QLabel;
class QWidget;

namespace messagelook {

QWidget* unreadDot(QWidget* parent);
QWidget* separator(QWidget* parent);
// A red rounded badge showing a count; hidden until given one.
QLabel* countBadge(QWidget* parent);

}  // namespace messagelook
