// A pop-up owns the keyboard while it shows: keys typed on the window reach
// it and nothing under it; Return and Escape act on it as on a dialog; Tab
// stays inside it; the focus goes back where it was when it closes. And an
// alert always fits the window, however long its message.
#include "UiTestSupport.h"
#include "platform/ActionSheet.h"
#include "platform/AlertView.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ModalLayer.h"
#include "platform/Window.h"
#include "platform/WindowAlertPresenter.h"
#include "support/Focus.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>

using namespace platform;
using testsupport::pressKey;
using testsupport::pressKeys;

namespace {

class PopupKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    field->setGeometry(20, 100, 200, 30);
    other->setGeometry(20, 150, 200, 30);
    ASSERT_TRUE(testsupport::activate(window));
    field->setFocus(Qt::MouseFocusReason);
  }
  void TearDown() override {
    for (auto* a : AlertView::visibleAlerts()) a->dismissWithClickedButtonIndex(0, false);
    for (auto* s : ActionSheet::visibleSheets()) s->dismissWithClickedButtonIndex(0, false);
    uitest::runPendingEvents();
  }
  AlertView* alert(const QString& message, const QString& cancel = QStringLiteral("确定"),
                   const QStringList& others = {}) {
    auto* a = new AlertView(QStringLiteral("提示"), message, nullptr, cancel, others);
    a->setOnButton([this, a](int index) { taps.emplace_back(a->message(), index); });
    a->show();
    return a;
  }

  ScopedInstantAnimations instant;
  Window window;
  QLineEdit* field = new QLineEdit(&window);
  QLineEdit* other = new QLineEdit(&window);
  std::vector<std::pair<QString, int>> taps;
};

TEST_F(PopupKeyboardTest, NothingTypedReachesTheFieldUnderAnAlertAndTheFocusComesBack) {
  alert(QStringLiteral("请输入账号"));
  pressKeys(window, "abc123");
  pressKey(window, Qt::Key_Tab);
  pressKeys(window, "x");
  QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
  pressKey(window, Qt::Key_V, Qt::ControlModifier);
  // An input method committing its text to the field it last saw.
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("中文"));
  QCoreApplication::sendEvent(field, &commit);
  EXPECT_EQ(field->text(), QString());
  EXPECT_EQ(other->text(), QString()) << "nor to a field Tab would have reached";
  EXPECT_EQ(AlertView::visibleAlerts().size(), 1u);

  pressKey(window, Qt::Key_Return);  // as its one button
  EXPECT_EQ(taps, (std::vector<std::pair<QString, int>>{{QStringLiteral("请输入账号"), 0}}));
  EXPECT_TRUE(AlertView::visibleAlerts().empty());
  EXPECT_EQ(QApplication::focusWidget(), field);
  pressKeys(window, "ok");
  EXPECT_EQ(field->text(), QStringLiteral("ok"));
}

TEST_F(PopupKeyboardTest, ReturnAndEscapeMakeTheChoicesADialogsKeysWould) {
  struct Case {
    const char* name;
    QString cancel;
    QStringList others;
    Qt::Key key;
    int tapped;  // -1: the alert stays
  };
  const Case cases[] = {
      {"one button, Return", QStringLiteral("确定"), {}, Qt::Key_Return, 0},
      {"one button, Escape", QStringLiteral("确定"), {}, Qt::Key_Escape, 0},
      {"one button, keypad Enter", QStringLiteral("确定"), {}, Qt::Key_Enter, 0},
      {"cancel and other, Return", QStringLiteral("取消"), {QStringLiteral("确定")}, Qt::Key_Return, 1},
      {"cancel and other, Escape", QStringLiteral("取消"), {QStringLiteral("确定")}, Qt::Key_Escape, 0},
      {"no cancel, one other, Escape", QString(), {QStringLiteral("OK")}, Qt::Key_Escape, 0},
      {"cancel and two others, Return", QStringLiteral("取消"), {QStringLiteral("拍照"), QStringLiteral("相册")},
       Qt::Key_Return, -1},
      {"cancel and two others, Escape", QStringLiteral("取消"), {QStringLiteral("拍照"), QStringLiteral("相册")},
       Qt::Key_Escape, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    taps.clear();
    AlertView* a = alert(QString::fromUtf8(c.name), c.cancel, c.others);
    pressKey(window, c.key);
    if (c.tapped < 0) {
      EXPECT_TRUE(taps.empty());
      EXPECT_TRUE(a->isVisible());
      a->dismissWithClickedButtonIndex(0, false);
    } else {
      EXPECT_EQ(taps, (std::vector<std::pair<QString, int>>{{QString::fromUtf8(c.name), c.tapped}}));
      EXPECT_TRUE(AlertView::visibleAlerts().empty());
    }
    EXPECT_EQ(QApplication::focusWidget(), field);
    uitest::runPendingEvents();
  }

  // A sheet: Escape is its cancel button; Return chooses nothing.
  std::vector<int> picked;
  auto* sheet = new ActionSheet("", nullptr, "取消", "", {"男", "女"});
  sheet->setOnButton([&picked](int i) { picked.push_back(i); });
  sheet->showInView(&window);
  pressKey(window, Qt::Key_Return);
  pressKeys(window, "m");
  EXPECT_TRUE(picked.empty());
  pressKey(window, Qt::Key_Escape);
  EXPECT_EQ(picked, std::vector<int>{2});
  EXPECT_EQ(field->text(), QString());
  EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(PopupKeyboardTest, OnlyTheTopAlertHearsKeysAndTheFocusComesBackHoweverTheyClose) {
  for (bool topClosesFirst : {true, false}) {
    SCOPED_TRACE(topClosesFirst ? "top first" : "bottom first");
    taps.clear();
    QPointer<AlertView> first = alert(QStringLiteral("first"));
    QPointer<AlertView> second = alert(QStringLiteral("second"));
    pressKey(window, Qt::Key_Escape);
    EXPECT_EQ(taps, (std::vector<std::pair<QString, int>>{{QStringLiteral("second"), 0}}));
    // A closed alert deletes itself on a later turn, which the key press may already have run.
    EXPECT_TRUE(!second || !second->isVisible());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    pressKeys(window, "k");
    EXPECT_EQ(field->text(), QString()) << "the alert left showing still holds the keys";

    QPointer<AlertView> third = alert(QStringLiteral("third"));
    if (topClosesFirst) {
      third->tapButton(0);
      first->tapButton(0);
    } else {
      first->tapButton(0);
      EXPECT_NE(QApplication::focusWidget(), field) << "the third still shows";
      third->tapButton(0);
    }
    EXPECT_EQ(QApplication::focusWidget(), field);
    uitest::runPendingEvents();
  }
}

// A field that warns with an alert when editing begins, as the waybill
// number field does; the focus that comes back after the alert begins nothing.
struct WarnsOnEditing : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
      if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
        ++warnings;
        (new AlertView(QStringLiteral("提示"), QStringLiteral("请准确填写"), nullptr, QStringLiteral("确定")))->show();
      }
    }
    return false;
  }
  int warnings = 0;
};

TEST_F(PopupKeyboardTest, FocusComingBackToAFieldThatWarnsOnEditingWarnsNoMore) {
  WarnsOnEditing warns;
  other->installEventFilter(&warns);
  testsupport::tapField(other);
  ASSERT_EQ(AlertView::visibleAlerts().size(), 1u);
  EXPECT_NE(QApplication::focusWidget(), other) << "the warning took the keyboard";
  pressKeys(window, "X9");
  pressKey(window, Qt::Key_Return);
  uitest::runPendingEvents();
  EXPECT_TRUE(AlertView::visibleAlerts().empty());
  EXPECT_EQ(QApplication::focusWidget(), other);
  EXPECT_EQ(warns.warnings, 1);
  EXPECT_EQ(other->text(), QString());
  pressKeys(window, "X9");
  EXPECT_EQ(other->text(), QStringLiteral("X9"));
}

TEST_F(PopupKeyboardTest, FocusGivenUnderAPopupComesBackToThePopupAndTabStaysInside) {
  // A pop-up with fields of its own, laid over the window.
  auto* popup = new QWidget();
  auto* code = new QLineEdit(popup);
  auto* name = new QLineEdit(popup);
  code->setGeometry(10, 10, 100, 30);
  name->setGeometry(10, 50, 100, 30);
  int closed = 0;
  window.addOverlay(popup);
  popup->setGeometry(window.rect());
  makeModal(popup, {.escape = [&] { ++closed, popup->hide(); }});
  EXPECT_TRUE(popup->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == popup);

  std::vector<QWidget*> seen;
  for (int i = 0; i < 4; ++i) {
    pressKey(window, Qt::Key_Tab);
    seen.push_back(QApplication::focusWidget());
  }
  EXPECT_EQ(seen, (std::vector<QWidget*>{code, name, code, name}));
  pressKey(window, Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), code);
  pressKeys(window, "77");
  EXPECT_EQ(code->text(), QStringLiteral("77"));

  other->setFocus(Qt::OtherFocusReason);  // code that does not know of the pop-up
  EXPECT_EQ(QApplication::focusWidget(), popup);
  pressKeys(window, "8");
  EXPECT_EQ(other->text(), QString());

  pressKey(window, Qt::Key_Escape);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(QApplication::focusWidget(), other) << "the focus last given under it";
}

// A pop-up with two fields of its own laid over the window, as a check-code
// entry is: Escape closes it, Return confirms it.
struct FieldsPopup {
  explicit FieldsPopup(Window& window) {
    code->setGeometry(10, 10, 100, 30);
    name->setGeometry(10, 50, 100, 30);
    window.addOverlay(widget);
    widget->setGeometry(window.rect());
    makeModal(widget, {.escape = [this] { ++closed, widget->hide(); }, .enter = [this] { ++confirmed; }});
  }
  ~FieldsPopup() { delete widget.data(); }
  bool holdsTheFocus() const {
    QWidget* focused = QApplication::focusWidget();
    return focused && (focused == widget || widget->isAncestorOf(focused));
  }

  QPointer<QWidget> widget = new QWidget();
  QLineEdit* code = new QLineEdit(widget);
  QLineEdit* name = new QLineEdit(widget);
  int closed = 0;
  int confirmed = 0;
};

// A field of a pop-up lets go of the focus (a code field does on Return and
// on its hide-keyboard control) and nothing in the window has it: the keys
// the window hears then are the pop-up's.
TEST_F(PopupKeyboardTest, AKeyTheWindowHearsWhileNothingHasTheFocusGoesToTheTopPopup) {
  enum Focus { kFieldUnder, kCode, kName };
  struct Case {
    const char* what;
    QLineEdit* FieldsPopup::*letGo;  // the field that had the focus; null: the pop-up itself had it
    Qt::Key key;                     // or, when Qt::Key_unknown, `text` typed
    const char* text;
    int closed;
    int confirmed;
    const char* code;
    const char* name;
    Focus focus;  // after the key
  };
  const Case cases[] = {
      {"Escape closes it", &FieldsPopup::code, Qt::Key_Escape, "", 1, 0, "", "", kFieldUnder},
      {"Return confirms it", &FieldsPopup::code, Qt::Key_Return, "", 0, 1, "", "", kCode},
      {"text goes back into the field it was typed in", &FieldsPopup::name, Qt::Key_unknown, "56", 0, 0, "", "56", kName},
      {"text goes into its first field when none was typed in", nullptr, Qt::Key_unknown, "7", 0, 0, "7", "", kCode},
      {"Tab goes round its fields", &FieldsPopup::name, Qt::Key_Tab, "", 0, 0, "", "", kCode},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    uitest::runPendingEvents();
    FieldsPopup popup(window);
    ASSERT_TRUE(popup.holdsTheFocus());
    QWidget* letGo = c.letGo ? static_cast<QWidget*>(popup.*c.letGo) : popup.widget.data();
    testsupport::tapField(letGo);
    letGo->clearFocus();
    ASSERT_EQ(window.focusWidget(), nullptr) << "keys reach the window itself";
    if (c.key == Qt::Key_unknown) pressKeys(window, c.text);
    else pressKey(window, c.key);
    EXPECT_EQ(popup.closed, c.closed);
    EXPECT_EQ(popup.confirmed, c.confirmed);
    EXPECT_EQ(popup.code->text(), QString::fromUtf8(c.code));
    EXPECT_EQ(popup.name->text(), QString::fromUtf8(c.name));
    QWidget* const focusAfter[] = {field, popup.code, popup.name};
    if (c.focus == kCode && c.key == Qt::Key_Return) EXPECT_TRUE(popup.holdsTheFocus());
    else EXPECT_EQ(QApplication::focusWidget(), focusAfter[c.focus]);
    EXPECT_EQ(field->text(), QString()) << "nothing under it heard the key";
  }
}

TEST_F(PopupKeyboardTest, FocusLostOrGivenAwayComesBackIntoThePopup) {
  struct Case {
    const char* what;
    std::function<void(FieldsPopup&)> loseFocus;
    const char* code;  // what its fields hold after "1", the loss, and "2"
    const char* name;
  };
  const Case cases[] = {
      {"its field lets go", [](FieldsPopup& p) { p.code->clearFocus(); }, "12", ""},
      {"its field hides", [](FieldsPopup& p) { p.code->hide(); }, "1", "2"},
      {"code under it takes the focus", [this](FieldsPopup&) { other->setFocus(Qt::OtherFocusReason); }, "12", ""},
      {"the window comes back to the front with nothing focused",
       [this](FieldsPopup& p) {
         p.code->clearFocus();
         Window elsewhere;
         ASSERT_TRUE(testsupport::activate(elsewhere));
         ASSERT_TRUE(testsupport::activate(window));
       },
       "12", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FieldsPopup popup(window);
    testsupport::tapField(popup.code);
    pressKeys(window, "1");
    c.loseFocus(popup);
    uitest::runPendingEvents();
    EXPECT_TRUE(popup.holdsTheFocus());
    pressKeys(window, "2");
    EXPECT_EQ(popup.code->text(), QString::fromUtf8(c.code)) << "typing goes on in the pop-up";
    EXPECT_EQ(popup.name->text(), QString::fromUtf8(c.name));
    EXPECT_EQ(other->text(), QString());
    EXPECT_EQ(field->text(), QString());
  }
}

// The one below had the focus in its field when the one above showed; the one
// above goes (closed by its key, hidden, or deleted with what it showed for).
TEST_F(PopupKeyboardTest, APopupOverAnotherGivesTheFocusBackToTheFieldOfTheOneBelow) {
  struct Case {
    const char* what;
    std::function<void(Window&)> showAndClose;
  };
  const Case cases[] = {
      {"an alert closed with Escape",
       [](Window& w) {
         (new AlertView(QStringLiteral("提示"), QStringLiteral("请输入验证码"), nullptr, QStringLiteral("确定")))->show();
         pressKey(w, Qt::Key_Escape);
       }},
      {"a pop-up hidden by its own Escape",
       [](Window& w) {
         FieldsPopup above(w);
         pressKey(w, Qt::Key_Escape);
         EXPECT_EQ(above.closed, 1);
       }},
      {"a pop-up deleted", [](Window& w) { FieldsPopup above(w); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FieldsPopup below(window);
    testsupport::tapField(below.name);
    pressKeys(window, "ab");
    c.showAndClose(window);
    uitest::runPendingEvents();
    EXPECT_EQ(QApplication::focusWidget(), below.name);
    pressKeys(window, "c");
    EXPECT_EQ(below.name->text(), QStringLiteral("abc"));
    EXPECT_EQ(below.code->text(), QString());
    EXPECT_EQ(below.closed, 0);
  }
}

// A widget that, when it gets the focus, makes many more pop-ups (hidden, so
// they take nothing) while the pop-up layers are changing. What was known of
// the layer changing must not be read from storage the new ones moved
// (AddressSanitizer, as the sanitizer build runs the tests, tells).
struct MakesPopupsOnFocus : QObject {
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::FocusIn && armed) {
      armed = false;
      for (int i = 0; i < 64; ++i) makeModal(new QWidget(&made));
    }
    return false;
  }
  bool armed = false;
  QWidget made;
};

TEST_F(PopupKeyboardTest, PopupsMadeByAFocusHandlerWhileAPopupShowsOrHidesLeaveTheLayersWhole) {
  for (bool showing : {true, false}) {
    SCOPED_TRACE(showing ? "the pop-up takes the focus as it shows" : "the field gets it back as it hides");
    uitest::runPendingEvents();
    MakesPopupsOnFocus handler;
    FieldsPopup popup(window);
    if (showing) popup.widget->hide();
    QWidget* focusTaker = showing ? popup.widget.data() : static_cast<QWidget*>(field);
    focusTaker->installEventFilter(&handler);
    handler.armed = true;
    popup.widget->setVisible(showing);
    EXPECT_FALSE(handler.armed) << "the handler ran";
    EXPECT_EQ(topModalLayer(&window), showing ? popup.widget.data() : nullptr);
    EXPECT_EQ(QApplication::focusWidget(), showing ? popup.widget.data() : static_cast<QWidget*>(field));
    focusTaker->removeEventFilter(&handler);
  }
}

TEST_F(PopupKeyboardTest, APopupShownUnderAnotherWaitsAndBothGoWithTheirScreenLeavingNoFocusBehind) {
  auto* screen = new QWidget(&window);
  screen->setGeometry(window.rect());
  screen->show();
  auto* upper = new QWidget(screen);
  auto* under = new QWidget(screen);
  makeModal(upper);
  makeModal(under);
  upper->show();
  under->stackUnder(upper);
  under->show();
  EXPECT_EQ(QApplication::focusWidget(), upper) << "the pop-up drawn on top keeps the keyboard";
  EXPECT_EQ(topModalLayer(&window), upper);

  delete screen;  // a screen deleted with both pop-ups showing
  uitest::runPendingEvents();
  QWidget* focused = window.focusWidget();
  EXPECT_TRUE(focused == nullptr || focused == &window || focused == field) << "no focus on a deleted widget";
  delete other;  // clears its focus, walking the window's focus
  other = nullptr;
  EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(PopupKeyboardTest, AnAlertWithAVeryLongMessageFitsTheWindowScrollsAndClosesWithEscape) {
  // 1,248 characters: words, and a "word" far wider than the panel.
  QString message;
  while (message.size() < 1048) message += QStringLiteral("服务暂时不可用，请稍后再试。Service unavailable. ");
  message = message.left(1048) + QString(200, QLatin1Char('7'));
  ASSERT_EQ(message.size(), 1248);
  AlertView* a = alert(message);
  uitest::runPendingEvents();

  const QRect inWindow = window.rect();
  QWidget* button = a->buttonWidget(0);
  const QRect buttonRect(button->mapTo(&window, QPoint(0, 0)), button->size());
  EXPECT_TRUE(inWindow.contains(buttonRect)) << "its button shows";
  auto* box = window.findChild<QScrollArea*>(QStringLiteral("alertMessage"));
  ASSERT_NE(box, nullptr);
  const QRect boxRect(box->mapTo(&window, QPoint(0, 0)), box->size());
  EXPECT_TRUE(inWindow.contains(boxRect));
  EXPECT_GT(box->verticalScrollBar()->maximum(), 0) << "the rest of the message scrolls";
  auto* text = qobject_cast<QLabel*>(box->widget());
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(), message);
  EXPECT_EQ(text->textFormat(), Qt::PlainText);
  EXPECT_LE(text->width(), box->viewport()->width());

  pressKey(window, Qt::Key_Escape);
  EXPECT_TRUE(AlertView::visibleAlerts().empty());
  EXPECT_EQ(taps.size(), 1u);
  uitest::runPendingEvents();

  // A "word" wider than the panel breaks across lines rather than running
  // past its edge.
  alert(QString(200, QLatin1Char('7')));
  auto* digits = qobject_cast<QLabel*>(window.findChild<QScrollArea*>(QStringLiteral("alertMessage"))->widget());
  const int oneLine = digits->heightForWidth(100000);
  EXPECT_GE(digits->height(), 5 * oneLine);
  EXPECT_EQ(digits->heightForWidth(digits->width()), digits->height());
}

// A web page's prompt: the alert's field has the keyboard, with what the
// page offered selected, so typing replaces it; Return answers with what was
// typed and Escape cancels. Two alike are two alerts, each with its answer, and
// the one under takes the typing once the one above has gone.
TEST_F(PopupKeyboardTest, AnAlertWithAFieldTakesTheTypingAndAnswersWithIt) {
  WindowAlertPresenter presenter;
  ScopedAlertPresenter scoped(presenter);
  std::vector<std::pair<int, std::string>> answers;
  auto ask = [&] {
    AlertPresenter::instance().present(AlertRequest{"127.0.0.1", "收件人姓名", {"取消", "确定"}, 6400, nullptr,
                                                    std::string("张三"), [&](int index, const std::string& text) {
                                                      answers.emplace_back(index, text);
                                                    }});
  };
  ask();
  ask();
  const auto alerts = AlertView::visibleAlerts();
  ASSERT_EQ(alerts.size(), 2u);
  for (AlertView* alert : alerts) {
    QLineEdit* answer = alert->textFieldAtIndex(0);
    ASSERT_NE(answer, nullptr);
    EXPECT_TRUE(answer->isVisibleTo(alert->widget()));
    EXPECT_EQ(answer->text(), QStringLiteral("张三"));
  }
  EXPECT_EQ(QApplication::focusWidget(), alerts[1]->textFieldAtIndex(0));
  pressKeys(window, "li");
  pressKey(window, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), alerts[0]->textFieldAtIndex(0));
  pressKey(window, Qt::Key_End);
  pressKeys(window, "x");
  pressKey(window, Qt::Key_Escape);
  EXPECT_EQ(answers, (std::vector<std::pair<int, std::string>>{{1, "li"}, {0, "张三x"}}));
  EXPECT_TRUE(AlertView::visibleAlerts().empty());
  EXPECT_EQ(field->text(), QString()) << "nothing typed reached the field under the alerts";
  EXPECT_EQ(QApplication::focusWidget(), field);
}

}  // namespace
