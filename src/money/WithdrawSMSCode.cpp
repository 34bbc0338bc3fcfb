/*
 * A modal code-entry overlay with kBoxes secure boxes laid over a painted grid. Every way text
 * reaches a box is routed by eventFilter into shouldChangeCharacters. That method fills one box
 * and moves focus on, clears all boxes on any deletion, and at the last box joins the code, tells
 * the withdraw screen once and closes the overlay. After that, done_ refuses every edit. Whenever
 * a box gains focus, the panel moves to kEditingTop.
 */
#include "money/WithdrawSMSCode.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>

#include "money/MoneyLook.h"
#include "money/WithdrawViewController.h"
#include "platform/AppStyle.h"
#include "platform/TextField.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/ModalLayer.h"
#include "platform/Window.h"
#include "shell/PaintedView.h"

namespace {
const QColor kBorder(219, 219, 219);
constexpr int kWithdrawPanelHeight = 230;
}  // namespace

WithdrawSMSCode::WithdrawSMSCode(QWidget* parent) : QWidget(parent) {
  dim_ = moneylook::backdrop(0.45, this);
  panel_ = moneylook::panel(this, 8);
  QLabel* heading = styledLabel(QStringLiteral("请输入短信验证码"), platform::style::font(17, QFont::Medium),
                                platform::style::textPrimary(), panel_, Qt::AlignCenter);
  heading->setObjectName(QStringLiteral("heading"));
  moneyLabel_ =
      styledLabel(QString(), platform::style::font(14), platform::style::textSecondary(), panel_, Qt::AlignCenter);
  telLabel_ =
      styledLabel(QString(), platform::style::font(13), platform::style::textSecondary(), panel_, Qt::AlignCenter);
  // The frame is inset by half a pixel so the 1-pixel pen stays inside the view. The dividers sit
  // at fixed x positions in 40-pixel steps.
  codeView_ = new PaintedView(
      [](QPainter& p, const QRect& r) {
        p.setPen(QPen(kBorder, 1));
        p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
        for (int x : {40, 80, 120, 160, 200}) p.fillRect(QRect(x, 0, 1, 40), kBorder);
      },
      panel_);
  // Each box stores kFirstTag plus its index in a tag property. eventFilter reads the tag back,
  // and shouldChangeCharacters subtracts kFirstTag to recover the index.
  for (int i = 0; i < kBoxes; ++i) {
    QLineEdit* b = platform::makeTextField(platform::TextFieldLook()
                                               .font(platform::style::font(20))
                                               .secure()
                                               .keyboard(Qt::ImhDigitsOnly)
                                               .alignment(Qt::AlignCenter),
                                           codeView_);
    b->setGeometry(i * kBoxSize, 0, kBoxSize, kBoxSize);
    b->setProperty("tag", kFirstTag + i);
    // The overlay filters each box's events, so it decides every change to the box's text.
    b->installEventFilter(this);
    boxes_[static_cast<std::size_t>(i)] = b;
  }
  resendBtn_ = new platform::Button(panel_);
  resendBtn_->setTitle(QStringLiteral("重新发送"));
  resendBtn_->setTitleColor(platform::style::accentCoral());
  resendBtn_->setTitleFont(platform::style::font(13));
  resendBtn_->addTarget([this] { resendBtnClick(); });
  closeBtn_ = new platform::Button(panel_);
  closeBtn_->setTitle(QStringLiteral("×"));
  closeBtn_->setTitleColor(platform::style::textSecondary());
  closeBtn_->setTitleFont(platform::style::font(22));
  closeBtn_->addTarget([this] { selfDismissBtnClick(); });
  // Escape closes the overlay the same way as the × button.
  platform::makeModal(this, {.escape = [this] { selfDismissBtnClick(); }});
}

// With no current window, nothing is created and null is returned. Otherwise the overlay covers
// the whole screen, and focusing the first box raises the panel through the FocusIn branch of the
// filter.
WithdrawSMSCode* WithdrawSMSCode::showOverWindow(WithdrawViewController* withdrawVC) {
  platform::Window* window = platform::Window::current();
  if (!window) return nullptr;
  auto* entry = new WithdrawSMSCode();
  entry->setWithdrawVC(withdrawVC);
  entry->setGeometry(platform::mainScreenBounds());
  window->addOverlay(entry);
  entry->show();
  entry->box(0)->setFocus();
  return entry;
}

void WithdrawSMSCode::setWithdrawVC(WithdrawViewController* vc) { withdrawVC_ = vc; }

// This always returns false, because the boxes never apply an edit themselves; the text is set
// here. An empty replacement means a deletion and clears every box, not just one. A tag outside
// the boxes is ignored. When the last box is filled, the code is joined in box order.
bool WithdrawSMSCode::shouldChangeCharacters(int tag, const QString& replacement) {
  if (done_) return false;
  if (replacement.isEmpty()) {
    for (QLineEdit* b : boxes_) b->clear();
    boxes_[0]->setFocus();
    return false;
  }
  const int index = tag - kFirstTag;
  if (index < 0 || index >= kBoxes) return false;
  // Whatever one edit brings (a pasted code too) is the whole text of this
  // box, and the keyboard moves on by one box.
  boxes_[static_cast<std::size_t>(index)]->setText(replacement);
  if (index + 1 < kBoxes) {
    boxes_[static_cast<std::size_t>(index + 1)]->setFocus();
    return false;
  }
  QString code;
  for (QLineEdit* b : boxes_) code += b->text();
  // The code itself is a credential: its length only.
  qCInfo(lcApp).noquote() << QStringLiteral("code of %1 characters entered").arg(code.size());
  // done_ is set before the callback, so any edit arriving during smsCodeSuccess is refused.
  done_ = true;
  // If smsCodeSuccess destroys this overlay, the QPointer turns null and the second dismiss is
  // skipped.
  QPointer<WithdrawSMSCode> self = this;
  if (auto* vc = qobject_cast<WithdrawViewController*>(withdrawVC_.data())) vc->smsCodeSuccess();
  if (self) selfDismissBtnClick();
  return false;
}

// The layout is redone only on the first focus that changes the top. The method always allows
// editing.
bool WithdrawSMSCode::textFieldShouldBeginEditing() {
  if (topLayout_ != kEditingTop) {
    topLayout_ = kEditingTop;
    layoutViews();
  }
  return true;
}

// deleteLater defers the deletion until control returns to the event loop, so any handler still
// running on this object can finish first.
void WithdrawSMSCode::selfDismissBtnClick() {
  hide();
  deleteLater();
}

// Events for anything that is not a box go to the default handling. Returning true means the box
// never sees the event.
bool WithdrawSMSCode::eventFilter(QObject* watched, QEvent* event) {
  auto* b = qobject_cast<QLineEdit*>(watched);
  if (!b) return QWidget::eventFilter(watched, event);
  const int tag = b->property("tag").toInt();
  // Every way text reaches a box comes here as one edit; the box itself
  // never changes its text on its own.
  const auto paste = [this, tag](const QString& text) {
    if (!text.isEmpty()) shouldChangeCharacters(tag, text);
  };
  switch (event->type()) {
    // Focus is not consumed, so the box still takes focus normally.
    case QEvent::FocusIn:
      textFieldShouldBeginEditing();
      break;
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->matches(QKeySequence::Paste)) {
        paste(QGuiApplication::clipboard()->text());
        return true;
      }
      if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete ||
          key->matches(QKeySequence::DeleteEndOfLine) || key->matches(QKeySequence::DeleteStartOfWord) ||
          key->matches(QKeySequence::DeleteEndOfWord)) {
        shouldChangeCharacters(tag, QString());
        return true;
      }
      // Only text whose first character is printable is taken, and the whole key text is passed
      // on. Enter, Tab and arrow keys fall through to the box.
      if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
        shouldChangeCharacters(tag, key->text());
        return true;
      }
      break;
    }
    case QEvent::InputMethod: {
      // Only committed text counts; text still being composed falls through to the box.
      const QString committed = static_cast<QInputMethodEvent*>(event)->commitString();
      if (!committed.isEmpty()) {
        shouldChangeCharacters(tag, committed);
        return true;
      }
      break;
    }
    case QEvent::ContextMenu: {
      // A secret box offers nothing to copy, cut or select: its menu only
      // pastes, as one edit of the entry.
      auto* menu = new QMenu(b);
      menu->setAttribute(Qt::WA_DeleteOnClose);
      QAction* pasteAction = menu->addAction(QStringLiteral("粘贴"));
      pasteAction->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
      connect(pasteAction, &QAction::triggered, this, [paste] { paste(QGuiApplication::clipboard()->text()); });
      menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
      return true;
    }
    case QEvent::MouseButtonRelease:
      // The selection pasted with the middle button, where the desktop has one.
      if (static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
          QGuiApplication::clipboard()->supportsSelection()) {
        paste(QGuiApplication::clipboard()->text(QClipboard::Selection));
        return true;
      }
      break;
    // A drop is always consumed, even without text, so nothing lands in a box directly.
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (drop->mimeData() && drop->mimeData()->hasText()) {
        paste(drop->mimeData()->text());
        drop->acceptProposedAction();
      }
      return true;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void WithdrawSMSCode::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutViews();
}

// The panel is 300 wide and centred; on a 375-wide screen it starts at x 37, after integer
// division. The code grid is centred inside the panel by the same rule.
void WithdrawSMSCode::layoutViews() {
  dim_->setGeometry(rect());
  const int pw = 300;
  panel_->setGeometry((width() - pw) / 2, topLayout_, pw, kWithdrawPanelHeight);
  panel_->findChild<QLabel*>(QStringLiteral("heading"))->setGeometry(0, 16, pw, 28);
  closeBtn_->setGeometry(pw - 40, 8, 32, 32);
  moneyLabel_->setGeometry(0, 50, pw, 22);
  telLabel_->setGeometry(0, 74, pw, 20);
  codeView_->setGeometry((pw - kBoxes * kBoxSize) / 2, 110, kBoxes * kBoxSize, kBoxSize);
  resendBtn_->setGeometry((pw - 120) / 2, 170, 120, 32);
}
