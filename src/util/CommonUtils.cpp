/*
 * Holds the app's shared UI helpers: white text controls on a clear background, a "no data" tip
 * layer, short relative time texts, and one alert and one toast at a time. A new alert or toast
 * first removes the current one. The tip layer is found again through its "tag" property, so a
 * repeat call reuses it. The times are measured as seconds from a given moment to now. A keyboard
 * dismisser attached to a view clears text focus when that view is tapped, but only while one of
 * its editors has focus.
 */
#include "util/CommonUtils.h"

#include "platform/AlertView.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Json.h"
#include "platform/Label.h"
#include "platform/NetworkModule.h"
#include "platform/ProgressHud.h"
#include "platform/Scheduler.h"
#include "platform/TextField.h"
#include "platform/Window.h"
#include "util/GlobalMethod.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimeZone>


namespace util {

namespace {

QFont systemFont() { return platform::style::font(15); }

void whiteOnClear(QWidget* w, const QRect& frame) {
  w->setGeometry(frame);
  w->setFont(systemFont());
  w->setStyleSheet(QStringLiteral("background: transparent; color: white;"));
}

// The integer part of a number as "%f" prints it, cut before the point.
// (so half a minute ahead reads "-0").
QString integerPart(double value) {
  const QString printed = QString::number(value, 'f', 6);
  // Example: 90 seconds divided by 60 prints as "1.500000", which is cut to "1".
  return printed.left(printed.indexOf(QLatin1Char('.')));
}

// d is positive for past moments. The bounds are inclusive: 3600 s gives "60分钟前" and 3601 s gives
// "1小时前". A future moment falls into the minutes case, and anything beyond a week shows as a date.
QString relative(const QDateTime& t, const QDateTime& now) {
  const double d = static_cast<double>(t.secsTo(now));
  if (d <= 3600) return QStringLiteral("%1分钟前").arg(integerPart(d / 60));
  if (d <= 86400) return QStringLiteral("%1小时前").arg(integerPart(d / 3600));
  if (d <= 604800) return QStringLiteral("%1天前").arg(integerPart(d / 86400));
  return t.toLocalTime().toString(QStringLiteral("yyyy-MM-dd"));
}

// The whole seconds a number or a text holds: "1699999700.5" is 1699999700,
// as the integer value of the text; what holds no number is 0.
QDateTime fromSeconds(const QVariant& seconds) {
  const Json value = seconds.typeId() == QMetaType::Double || seconds.typeId() == QMetaType::Float
                         ? Json(seconds.toDouble())
                         : Json(seconds.toString().toStdString());
  return QDateTime::fromSecsSinceEpoch(json::toInt(value).value_or(0));
}

// The toast pointer lives in a function-local static. QPointer resets it to null once that HUD is
// deleted.
QPointer<platform::ProgressHud>& toast() {
  static QPointer<platform::ProgressHud> current;
  return current;
}

// The dismisser is parented to the view, so it is deleted with the view. It listens to focus
// changes across the whole application.
class KeyboardDismisser final : public QObject {
 public:
  explicit KeyboardDismisser(QWidget* view) : QObject(view), view_(view) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      const bool editing = now && view_->isAncestorOf(now) &&
                           (qobject_cast<QLineEdit*>(now) || qobject_cast<QPlainTextEdit*>(now));
      // The tap target is there only while the keyboard is.
      if (editing && !watching_) view_->installEventFilter(this);
      if (!editing && watching_) view_->removeEventFilter(this);
      // watching_ records whether the filter is installed, so each install and each removal
      // happens only once.
      watching_ = editing;
    });
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Sees only the events delivered to the view itself. On a release it clears the focus of the
    // editor inside the view, and that focus change removes the filter again. Returning false lets
    // the view still handle the release.
    if (event->type() == QEvent::MouseButtonRelease)
      if (QWidget* focused = QApplication::focusWidget(); focused && view_->isAncestorOf(focused)) focused->clearFocus();
    return false;
  }

 private:
  QWidget* view_;
  bool watching_ = false;
};

}  // namespace

CommonUtils& CommonUtils::sharedCommonUtils() {
  static CommonUtils instance;
  return instance;
}

void CommonUtils::showAlert(const QString& message, platform::AlertViewDelegate* delegate) {
  // Any alert still showing is dismissed without animation before the new one replaces it.
  if (alertView_) alertView_->dismissWithClickedButtonIndex(0, false);
  alertView_ = new platform::AlertView(QStringLiteral("提示"), message, delegate, QStringLiteral("确定"));
  alertView_->show();
}

QString CommonUtils::devicesVersion() { return QCoreApplication::applicationVersion(); }

QLabel* CommonUtils::createLabelWithText(const QString& text, const QRect& frame, QWidget* parent) {
  auto* label = new platform::Label(text, parent);
  label->setWordWrap(true);
  whiteOnClear(label, frame);
  return label;
}

QPlainTextEdit* CommonUtils::createTextViewWithText(const QString& text, const QRect& frame, QWidget* parent) {
  auto* view = new QPlainTextEdit(text, parent);
  view->setFrameShape(QFrame::NoFrame);
  whiteOnClear(view, frame);
  return view;
}

QLineEdit* CommonUtils::createTextFieldWithText(const QString& text, const QRect& frame, QWidget* parent) {
  auto* field =
      platform::makeTextField(platform::TextFieldLook().text(text).font(systemFont()).textColour(Qt::white), parent);
  field->setGeometry(frame);
  return field;
}

platform::Button* CommonUtils::createButtonWithText(const QString& text, const QRect& frame, QWidget* parent) {
  auto* button = new platform::Button(parent);
  button->setGeometry(frame);
  button->setTitle(text);
  button->setTitleColor(Qt::white);
  return button;
}

QWidget* CommonUtils::showTipOnView(QWidget* view, std::function<void()> action, const QString& title) {
  for (QWidget* child : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // An existing layer is shown, raised and given the new title. Its button keeps the action from
    // the first call, because addTarget runs only when the layer is created.
    if (child->property("tag").toInt() != kTipLayerTag) continue;
    child->show();
    child->raise();
    for (auto* b : child->findChildren<platform::Button*>(Qt::FindDirectChildrenOnly))
      if (b->property("tag").toInt() == kTipButtonTag) b->setTitle(title);
    return child;
  }
  auto* layer = new QWidget(view);
  layer->setProperty("tag", kTipLayerTag);
  // The layer starts 64 points below the top of the view and covers the rest of it.
  layer->setGeometry(0, 64, view->width(), view->height() - 64);
  layer->setAutoFillBackground(true);
  QPalette pal = layer->palette();
  pal.setColor(QPalette::Window, Qt::white);
  layer->setPalette(pal);
  auto* button = new platform::Button(layer);
  button->setProperty("tag", kTipButtonTag);
  button->setGeometry(layer->rect());
  button->setTitle(title);
  button->setTitleFont(platform::style::font(18, QFont::Bold));
  button->setTitleColor(QColor(160, 160, 160));
  button->addTarget(std::move(action));
  auto* picture = new platform::ImageView(QStringLiteral("noData"), layer);
  picture->setGeometry((layer->width() - 150) / 2, (layer->height() - 35) / 2, 150, 35);
  // The centred picture ignores the mouse, so a tap anywhere on the layer reaches the full-size
  // button beneath it.
  picture->setAttribute(Qt::WA_TransparentForMouseEvents);
  layer->show();
  return layer;
}

void CommonUtils::hideTipOnView(QWidget* view) {
  // Only hides the layer, so showTipOnView can show it again later.
  for (QWidget* child : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (child->property("tag").toInt() == kTipLayerTag) child->hide();
}

QString CommonUtils::communityTimeWithDate(const QVariant& seconds, const QDateTime& now) {
  return relative(fromSeconds(seconds), now);
}

QString CommonUtils::detailTimeWithDate(const QString& text, const QDateTime& now) {
  QDateTime t = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  // The text is parsed as a wall time, then given the Asia/Shanghai zone with the same date and
  // time before the distance to now is measured.
  t.setTimeZone(QTimeZone("Asia/Shanghai"));
  return relative(t, now);
}

QString CommonUtils::messageTimeWithDate(const QVariant& seconds, const QDateTime& now) {
  const QDateTime t = fromSeconds(seconds);
  // Within a day it shows HH:mm, within two days "昨天", otherwise MM-dd. For example, d = 90000
  // gives "昨天".
  const qint64 d = t.secsTo(now);
  if (d <= 86400) return t.toLocalTime().toString(QStringLiteral("HH:mm"));
  if (d <= 172800) return QStringLiteral("昨天");
  return t.toLocalTime().toString(QStringLiteral("MM-dd"));
}

platform::ProgressHud* CommonUtils::showToast(const QString& text) {
  platform::Window* window = platform::Window::current();
  if (!window) return nullptr;
  // The previous toast hides at once without animation. The new one removes itself from the window
  // when it hides.
  if (toast()) toast()->hide(false);
  auto* hud = new platform::ProgressHud(window);
  hud->setRemoveFromSuperViewOnHide(true);
  hud->setMode(platform::ProgressHud::Mode::Text);
  hud->setLabelText(text);
  hud->show(true);
  toast() = hud;
  // After 1.5 s, delayMethod hides whichever toast is current at that moment, which may be a later
  // one.
  platform::Scheduler::instance().after(platform::Millis(1500), [] { delayMethod(); }, hud);
  return hud;
}

void CommonUtils::delayMethod() {
  if (toast()) toast()->hide(true);
}

bool CommonUtils::isNetworkEnabled() {
  platform::NetworkAccess* network = platform::NetworkModule::shared().access();
  // Reports offline when the network module has no access object.
  return network && network->online();
}

bool CommonUtils::isValidateMobile(const QString& text) {
  // The whole text must match: a prefix of 13, 14, 15, 17 or 18, then one more character, then
  // eight digits. After 15, that character may not be 4.
  return wholeMatch("^((13[0-9])|(15[^4,\\D])|(14[0,0-9])|(18[0,0-9])|(17[0,0-9]))\\d{8}$", text);
}

// Each call attaches one more dismisser, and each one lives until the view is deleted.
void setupForDismissKeyboard(QWidget* view) { new KeyboardDismisser(view); }

}  // namespace util
