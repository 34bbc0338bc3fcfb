#pragma once
// A general toolbox offered beside the screens' own helpers: one alert at a
// time, plain white-on-clear view factories, a no-data layer over a view,
// relative time texts, a short toast over the window, a reachability test and
// a mobile-number pattern. No screen needs it; it stands ready.
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace platform {
class AlertView;
class AlertViewDelegate;
class Button;
class ProgressHud;
}  // namespace platform

namespace util {

class CommonUtils {
 public:
  // Tags of the no-data layer and of its button.
  static constexpr int kTipLayerTag = 2917;
  static constexpr int kTipButtonTag = 3918;

  static CommonUtils& sharedCommonUtils();

  // "提示" / message / "确定", after dismissing the one this showed before,
  // so two of its alerts are never on screen together.
  void showAlert(const QString& message, platform::AlertViewDelegate* delegate);
  platform::AlertView* alertView() const { return alertView_; }

  // The application's version.
  static QString devicesVersion();

  // White text on clear, the system font at 15 points (the button: a white title).
  static QLabel* createLabelWithText(const QString& text, const QRect& frame, QWidget* parent = nullptr);
  static QPlainTextEdit* createTextViewWithText(const QString& text, const QRect& frame, QWidget* parent = nullptr);
  static QLineEdit* createTextFieldWithText(const QString& text, const QRect& frame, QWidget* parent = nullptr);
  static platform::Button* createButtonWithText(const QString& text, const QRect& frame, QWidget* parent = nullptr);

  // The no-data layer over view below its bar: made once (then only shown,
  // raised and retitled), its whole area a button that calls action.
  static QWidget* showTipOnView(QWidget* view, std::function<void()> action, const QString& title);
  static void hideTipOnView(QWidget* view);

  // "N分钟前", "N小时前", "N天前" or the date, for a moment in seconds since
  // 1970 (text or number) or, for the detail form, "yyyy-MM-dd HH:mm:ss" in
  // Shanghai time; the message form gives "HH:mm", "昨天" or "MM-dd".
  static QString communityTimeWithDate(const QVariant& seconds, const QDateTime& now = QDateTime::currentDateTime());
  static QString detailTimeWithDate(const QString& text, const QDateTime& now = QDateTime::currentDateTime());
  static QString messageTimeWithDate(const QVariant& seconds, const QDateTime& now = QDateTime::currentDateTime());

  // A text-only overlay over the window, gone 1.5 seconds later.
  static platform::ProgressHud* showToast(const QString& text);
  static void delayMethod();

  // Whether the machine is online as far as the system can tell; false when
  // it cannot tell.
  static bool isNetworkEnabled();
  // The whole text matches the mobile-number pattern of old.
  static bool isValidateMobile(const QString& text);

 private:
  CommonUtils() = default;
  QPointer<platform::AlertView> alertView_;
};

// Hides the keyboard on a tap anywhere in screen's view while one of its
// fields has it: the tap target is there only while the keyboard is.
void setupForDismissKeyboard(QWidget* view);

}  // namespace util
