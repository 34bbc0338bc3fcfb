#include "money/WithdrawSMSCode.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "money/MoneyLook.h"
#include "money/WithdrawViewController.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/ModalLayer.h"
#include "platform/Window.h"
#include "shell/PaintedView.h"

namespace {
const QColor kBorder(219, 219, 219);
constexpr int kPanelHeight = 230;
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
  codeView_ = new PaintedView(
      [](QPainter& p, const QRect& r) {
        p.setPen(QPen(kBorder, 1));
        p.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
        for (int x : {40, 80, 120, 160, 200}) p.fillRect(QRect(x, 0, 1, 40), kBorder);
      },
      panel_);
  for (int i = 0; i < kBoxes; ++i) {
    auto* b = new QLineEdit(codeView_);
    b->setGeometry(i * kBoxSize, 0, kBoxSize, kBoxSize);
    b->setFrame(false);
    b->setFont(platform::style::font(20));
    b->setEchoMode(QLineEdit::Password);
    b->setAlignment(Qt::AlignCenter);
    b->setInputMethodHints(Qt::ImhDigitsOnly);
    b->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    b->setProperty("tag", kFirstTag + i);
    b->installEventFilter(this);
    boxes_[static_cast<std::size_t>(i)] = b;
  }
  resendBtn_ = new platform::Button(panel_);
  resendBtn_->setTitle(QStringLiteral("重新发送"));
  resendBtn_->setTitleColor(QColor(255, 129, 113));
  resendBtn_->setTitleFont(platform::style::font(13));
  resendBtn_->addTarget([this] { resendBtnClick(); });
  closeBtn_ = new platform::Button(panel_);
  closeBtn_->setTitle(QStringLiteral("×"));
  closeBtn_->setTitleColor(platform::style::textSecondary());
  closeBtn_->setTitleFont(platform::style::font(22));
  closeBtn_->addTarget([this] { selfDismissBtnClick(); });
  platform::makeModal(this, {.escape = [this] { selfDismissBtnClick(); }});
}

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

bool WithdrawSMSCode::shouldChangeCharacters(int tag, const QString& replacement) {
  if (done_) return false;
  if (replacement.isEmpty()) {
    for (QLineEdit* b : boxes_) b->clear();
    boxes_[0]->setFocus();
    return false;
  }
  int index = tag - kFirstTag;
  if (index < 0 || index >= kBoxes) return false;
  // One character a box: a pasted code fills this box and the ones after it;
  // what does not fit is dropped.
  for (qsizetype at = 0; at < replacement.size() && index < kBoxes; ++index) {
    const qsizetype length = replacement.at(at).isHighSurrogate() && at + 1 < replacement.size() ? 2 : 1;
    boxes_[static_cast<std::size_t>(index)]->setText(replacement.mid(at, length));
    at += length;
  }
  if (index < kBoxes) {
    boxes_[static_cast<std::size_t>(index)]->setFocus();
    return false;
  }
  QString code;
  for (QLineEdit* b : boxes_) code += b->text();
  // The code itself is a credential: its length only.
  qCInfo(lcApp).noquote() << QStringLiteral("code of %1 characters entered").arg(code.size());
  done_ = true;
  QPointer<WithdrawSMSCode> self = this;
  if (auto* vc = qobject_cast<WithdrawViewController*>(withdrawVC_.data())) vc->smsCodeSuccess();
  if (self) selfDismissBtnClick();
  return false;
}

bool WithdrawSMSCode::textFieldShouldBeginEditing() {
  if (topLayout_ != kEditingTop) {
    topLayout_ = kEditingTop;
    layoutViews();
  }
  return true;
}

void WithdrawSMSCode::selfDismissBtnClick() {
  hide();
  deleteLater();
}

bool WithdrawSMSCode::eventFilter(QObject* watched, QEvent* event) {
  auto* b = qobject_cast<QLineEdit*>(watched);
  if (!b) return QWidget::eventFilter(watched, event);
  if (event->type() == QEvent::FocusIn) {
    textFieldShouldBeginEditing();
  } else if (event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int tag = b->property("tag").toInt();
    if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete) {
      shouldChangeCharacters(tag, QString());
      return true;
    }
    if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
      shouldChangeCharacters(tag, key->text());
      return true;
    }
  } else if (event->type() == QEvent::InputMethod) {
    // Pasted or composed text arrives whole: it is spread over the boxes.
    auto* im = static_cast<QInputMethodEvent*>(event);
    if (!im->commitString().isEmpty()) {
      shouldChangeCharacters(b->property("tag").toInt(), im->commitString());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void WithdrawSMSCode::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutViews();
}

void WithdrawSMSCode::layoutViews() {
  dim_->setGeometry(rect());
  const int pw = 300;
  panel_->setGeometry((width() - pw) / 2, topLayout_, pw, kPanelHeight);
  panel_->findChild<QLabel*>(QStringLiteral("heading"))->setGeometry(0, 16, pw, 28);
  closeBtn_->setGeometry(pw - 40, 8, 32, 32);
  moneyLabel_->setGeometry(0, 50, pw, 22);
  telLabel_->setGeometry(0, 74, pw, 20);
  codeView_->setGeometry((pw - kBoxes * kBoxSize) / 2, 110, kBoxes * kBoxSize, kBoxSize);
  resendBtn_->setGeometry((pw - 120) / 2, 170, 120, 32);
}
