// The bank-card form (field limits, the readiness colours, the SMS code and
// its countdown, the binding with the service's key spellings) and the
// screens without service calls: the card list in edit mode, its delete
// confirmation, and the six-box code entry of the withdrawal to a card.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <functional>

#include "MoneyTestSupport.h"
#include "money/AddBankCardViewController.h"
#include "money/BankCardListViewController.h"
#include "money/BankCardTableViewCell.h"
#include "money/CreatBankCardInfoViewController.h"
#include "money/DeleteMessageView.h"
#include "money/MoneyForms.h"
#include "money/MoneyLinks.h"
#include "money/PaymentsTableViewCell.h"
#include "money/PaymentsViewController.h"
#include "money/WithdrawResultViewController.h"
#include "money/WithdrawSMSCode.h"
#include "money/WithdrawViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "support/Focus.h"

using namespace moneytest;

namespace {

// Money screens tested through the bank-card link and the money screens' own constructors, with
// the service's replies given by hand in each test.
class BankCardTest : public MoneyScreenTest {
 protected:
  CreatBankCardInfoViewController* openForm() {
    return open(static_cast<CreatBankCardInfoViewController*>(links::bankCardForm()));
  }
  // Types key by key through keysInto, so the form's per-edit length limits apply as they do to
  // real typing.
  static void type(QLineEdit* field, const QString& text) { keysInto(field, text); }
};

TEST_F(BankCardTest, FieldsAreCutToTheirLengthsAndTheColoursOnlySignal) {
  CreatBankCardInfoViewController* form = openForm();
  // Twelve digits typed one at a time: the field keeps eleven, and eleven digits turn the code
  // button ready.
  type(form->textFiled4(), QStringLiteral("138001380001"));
  EXPECT_EQ(form->textFiled4()->text(), QStringLiteral("13800138000")) << "a twelfth digit is removed";
  EXPECT_EQ(form->codeBtn()->backgroundColor(), moneyforms::readyColor());
  keysInto(form->textFiled3(), QStringLiteral("1101051949123100"));
  // Sixteen characters are typed, then four arrive in one event. That is 20 in all, and the field
  // keeps the first 18.
  QKeyEvent paste(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("2X99"));  // pasted: one edit
  QCoreApplication::sendEvent(form->textFiled3(), &paste);
  EXPECT_EQ(form->textFiled3()->text(), QStringLiteral("11010519491231002X"));
  // Still not ready, because the card number, the name and the code are empty.
  EXPECT_EQ(form->gotoNextBtn()->backgroundColor(), moneyforms::notReadyColor());

  // Not ready, yet sent as it stands; the keys are the service's own spellings.
  form->gotoNextBtnClick();
  // The click sends anyway, with the empty fields as "" and the keys spelled as the service
  // expects (blankCardNo, identityCdoe).
  EXPECT_EQ(
      json::dump(service.operations("1044").back()),
      R"({"businessType":"1044","memberId":"10086","blankCardNo":"","name":"","identityCdoe":"11010519491231002X","mobileNo":"13800138000","checkCode":""})");
  // A failure reply leaves the form on top.
  service.answer("1044", Reply::failure("请输入正确的银行卡号"));
  EXPECT_EQ(top(), form);

  type(form->textFiled1(), QStringLiteral("6222020200112233445"));
  type(form->textFiled2(), QStringLiteral("张小明"));
  type(form->textFiled5(), QStringLiteral("12345"));
  EXPECT_EQ(form->gotoNextBtn()->backgroundColor(), moneyforms::readyColor());
  // One backspace leaves ten digits. The alerts are cleared first so that only the send attempt's
  // alert is checked: it warns and sends no 1013 request.
  backspaceIn(form->textFiled4());
  alerts.shown.clear();
  EXPECT_EQ(form->codeBtn()->backgroundColor(), moneyforms::notReadyColor()) << "ten digits";
  form->sendCodeBtnClick();
  EXPECT_EQ(alerts.messages(), std::vector<std::string>{"请输入手机号"});
  EXPECT_TRUE(service.operations("1013").empty());
}

TEST_F(BankCardTest, TheCodeCountdownAndTheBindingLeadToTheCardList) {
  CreatBankCardInfoViewController* form = openForm();
  form->textFiled4()->setText(QStringLiteral("13800138000"));
  form->sendCodeBtnClick();
  EXPECT_EQ(json::dump(service.operations("1013").back()),
            R"({"businessType":"1013","mobileNo":"13800138000","type":"4"})");
  // A failed network reply keeps the button enabled, so the user can ask again at once.
  service.failNetwork("1013");
  EXPECT_TRUE(form->codeBtn()->isEnabled()) << "a failed request starts no countdown";
  form->sendCodeBtnClick();
  service.answer("1013", Reply::success());
  EXPECT_EQ(form->codeBtn()->title(), QStringLiteral("60s后重新发送"));
  // Sixty seconds on the test's manual clock bring back the idle title and re-enable the button.
  clock.advance(platform::Millis(60000));
  EXPECT_EQ(form->codeBtn()->title(), QStringLiteral("点击获取"));
  EXPECT_TRUE(form->codeBtn()->isEnabled());

  form->sendCodeBtnClick();
  service.answer("1013", Reply::success());
  form->gotoNextBtnClick();
  service.answer("1044", Reply::success());
  auto* added = dynamic_cast<AddBankCardViewController*>(top());
  ASSERT_NE(added, nullptr);
  added->gotoNextBtnClick();
  ASSERT_NE(dynamic_cast<BankCardListViewController*>(top()), nullptr);
  nav->popToRootViewController(false);
  runPendingEvents();
  // No timer is left on the clock after the form is popped, so the countdown does not outlive its
  // form.
  EXPECT_EQ(clock.pendingCount(), 0u) << "the countdown went with the form";
}

TEST_F(BankCardTest, EditModeSlidesTheVisibleRowsAndADeleteRemovesNothing) {
  auto* list = open(new BankCardListViewController());
  const auto cards = [&] {
    std::vector<BankCardTableViewCell*> out;
    for (platform::TableViewCell* c : list->tableView()->visibleCells())
      if (auto* card = qobject_cast<BankCardTableViewCell*>(c)) out.push_back(card);
    return out;
  };
  ASSERT_FALSE(cards().empty());
  // Outside edit mode the first card shows its selection image and the last does not.
  EXPECT_TRUE(cards().front()->seleIV()->isVisibleTo(cards().front()));
  EXPECT_FALSE(cards().back()->seleIV()->isVisibleTo(cards().back()));
  list->editBankCardListBtnClick();
  EXPECT_EQ(list->editButton()->title(), QStringLiteral("完成"));
  // In edit mode each visible card slides left by kSlide.
  for (BankCardTableViewCell* c : cards()) EXPECT_EQ(c->leftLayout(), -BankCardTableViewCell::kSlide);
  cards().front()->deleBtnClick();
  auto* confirm = list->view()->findChild<DeleteMessageView*>();
  ASSERT_NE(confirm, nullptr);
  confirm->confirmBtnClick();
  runPendingEvents();
  EXPECT_EQ(list->view()->findChild<DeleteMessageView*>(), nullptr);
  // Confirming the delete closes the confirmation and leaves the row count at kRows.
  EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), BankCardListViewController::kRows);
  list->editBankCardListBtnClick();
  EXPECT_EQ(list->editButton()->title(), QStringLiteral("编辑"));
  for (BankCardTableViewCell* c : cards()) EXPECT_EQ(c->leftLayout(), 0);
  // Selecting row {0, 3} returns to the screen below the list.
  list->didSelectRowAtIndexPath(*list->tableView(), {0, 3});
  EXPECT_EQ(top(), opener);
}

TEST_F(BankCardTest, RowsScrolledIntoViewShowTheListsEditMode) {
  auto* list = open(new BankCardListViewController());
  platform::TableView* table = list->tableView();
  const auto slides = [&] {
    std::vector<int> out;
    for (platform::TableViewCell* c : table->visibleCells())
      if (auto* card = qobject_cast<BankCardTableViewCell*>(c)) out.push_back(card->leftLayout());
    return out;
  };
  // The first pass switches editing on and the second switches it off again, so both states are
  // checked after scrolling.
  for (const bool editing : {true, false}) {
    SCOPED_TRACE(editing ? "editing" : "done");
    list->editBankCardListBtnClick();
    // Scrolled down and back a little at a time, as a finger does: rows come
    // into view in new cells and in cells other rows showed.
    const double end = table->maximumContentOffset().y();
    for (double y = 0; y <= 2 * end; y += 7) {
      // Past the end, the offset walks back: with end = 100, y = 150 gives offset 50. Cells reused
      // for other rows are checked at every step.
      table->setContentOffset(QPointF(0, y <= end ? y : 2 * end - y));
      const std::vector<int> shown = slides();
      ASSERT_FALSE(shown.empty());
      ASSERT_EQ(shown, std::vector<int>(shown.size(), editing ? -BankCardTableViewCell::kSlide : 0)) << "at " << y;
    }
  }
}

TEST_F(BankCardTest, SixDigitsCompleteTheCodeOnceAndADeletionClearsAllSix) {
  // The window is activated so that box focus can be checked with hasFocus().
  ASSERT_TRUE(testsupport::activate(window));
  auto* withdraw = open(new WithdrawViewController());
  withdraw->moneyTF()->setText(QStringLiteral("10"));
  EXPECT_EQ(withdraw->gotoNextBtn()->backgroundColor(), moneyforms::readyColor());
  WithdrawSMSCode* entry = withdraw->gotoNextBtnClick();
  ASSERT_NE(entry, nullptr);
  QPointer<WithdrawSMSCode> alive = entry;
  // Tag 100 + i addresses box i: the call with 102 puts "3" in box 2. Each call returns false, so
  // the entry places the text itself and moves focus to the next box.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(entry->shouldChangeCharacters(100 + i, QString::number(i + 1)));
  EXPECT_EQ(entry->box(2)->text(), QStringLiteral("3"));
  EXPECT_TRUE(entry->box(3)->hasFocus()) << "each entry moves the keyboard on";
  // Deleting in any box clears all six and sends focus back to box 0.
  entry->shouldChangeCharacters(101, QString());
  for (int i = 0; i < WithdrawSMSCode::kBoxes; ++i) EXPECT_TRUE(entry->box(i)->text().isEmpty()) << i;
  EXPECT_TRUE(entry->box(0)->hasFocus());

  // Six sevens complete the code: the result screen is pushed once and the entry is hidden. A
  // further digit pushes nothing, and after pending events run the entry has deleted itself.
  for (int i = 0; i < WithdrawSMSCode::kBoxes; ++i) entry->shouldChangeCharacters(100 + i, QStringLiteral("7"));
  ASSERT_NE(dynamic_cast<WithdrawResultViewController*>(top()), nullptr) << "completed once";
  EXPECT_EQ(nav->viewControllers().size(), 3u);
  EXPECT_TRUE(entry->isHidden());
  entry->shouldChangeCharacters(105, QStringLiteral("7"));
  EXPECT_EQ(nav->viewControllers().size(), 3u) << "never twice";
  runPendingEvents();
  EXPECT_FALSE(alive) << "the entry removes itself";
}

// However a code is pasted, the box it is pasted into keeps all of it and the
// keyboard moves on by one box; pasted into the sixth box it completes the code.
TEST_F(BankCardTest, APasteKeepsItAllInItsBoxAndMovesOnByOneBoxHoweverItIsPasted) {
  using Paste = std::function<void(QLineEdit*, const QString&)>;
  // Three ways text can arrive without single key presses: the clipboard shortcut, the context
  // menu's paste action, and an input method's commit.
  const std::pair<const char*, Paste> ways[] = {
      {"Ctrl+V",
       [](QLineEdit* box, const QString& text) {
         QGuiApplication::clipboard()->setText(text);
         QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
         QCoreApplication::sendEvent(box, &press);
       }},
      {"the context menu's paste",
       [](QLineEdit* box, const QString& text) {
         QGuiApplication::clipboard()->setText(text);
         QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
         QCoreApplication::sendEvent(box, &menuEvent);
         auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
         ASSERT_NE(menu, nullptr);
         QAction* pasteAction = nullptr;
         for (QAction* action : menu->actions())
           if (action->text() == QStringLiteral("粘贴")) pasteAction = action;
         ASSERT_NE(pasteAction, nullptr);
         // Chosen as a person does: the menu closes, then the action runs.
         menu->setActiveAction(pasteAction);
         QKeyEvent choose(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
         QCoreApplication::sendEvent(menu, &choose);
         runPendingEvents();
       }},
      {"an input method's commit",
       [](QLineEdit* box, const QString& text) {
         QInputMethodEvent commit;
         commit.setCommitString(text);
         QCoreApplication::sendEvent(box, &commit);
       }},
  };
  ASSERT_TRUE(testsupport::activate(window));
  // Each way starts from a fresh withdrawal screen. One typed digit moves focus to box 1, where
  // five digits are pasted.
  for (const auto& [what, paste] : ways) {
    SCOPED_TRACE(what);
    auto* withdraw = open(new WithdrawViewController());
    withdraw->moneyTF()->setText(QStringLiteral("10"));
    WithdrawSMSCode* entry = withdraw->gotoNextBtnClick();
    ASSERT_NE(entry, nullptr);
    keysInto(entry->box(0), QStringLiteral("1"));
    ASSERT_TRUE(entry->box(1)->hasFocus());
    paste(entry->box(1), QStringLiteral("23456"));
    EXPECT_EQ(entry->box(1)->text(), QStringLiteral("23456"));
    EXPECT_TRUE(entry->box(2)->hasFocus()) << "on by one box";
    for (int i = 2; i < WithdrawSMSCode::kBoxes; ++i) EXPECT_TRUE(entry->box(i)->text().isEmpty()) << i;
    EXPECT_EQ(top(), withdraw) << "not complete";
    // Boxes 2 to 4 get a typed 7, then two digits pasted into box 5 complete the code. Popping to
    // root resets the stack for the next way.
    for (int i = 2; i < WithdrawSMSCode::kBoxes - 1; ++i) keysInto(entry->box(i), QStringLiteral("7"));
    paste(entry->box(WithdrawSMSCode::kBoxes - 1), QStringLiteral("89"));
    EXPECT_NE(dynamic_cast<WithdrawResultViewController*>(top()), nullptr) << "the sixth box completes the code";
    runPendingEvents();
    nav->popToRootViewController(false);
  }
}

TEST_F(BankCardTest, OnlyTheIncomeAndExpenseRecordsShowTheAvatar) {
  // Cash records hide the avatar, so their caption may start at x = 0; the other records show it,
  // and the caption must start at or right of its right edge.
  for (const bool cash : {true, false}) {
    auto* records = new PaymentsViewController();
    records->setIsCash(cash);
    open(records);
    auto* cell = dynamic_cast<PaymentsTableViewCell*>(records->cellForRowAtIndexPath(*records->tableView(), {0, 0}));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->faceIV()->isVisibleTo(cell), !cash) << cash;
    EXPECT_GE(cell->label1()->x(), cash ? 0 : cell->faceIV()->geometry().right()) << "the caption clears the avatar";
  }
}

}  // namespace
