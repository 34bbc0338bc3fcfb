/*
 * Builds the chat input bar: a face button, a text field and a more button, with a face panel or a
 * more panel below them. showPanel switches which panel is visible, lays the bar out again and
 * calls onHeightChange so the owner can give the bar preferredHeight. setEmotionPages makes one
 * tab per page plus a send button. The selected page is built as a grid: its emoji are typed into
 * the field, and its picture emotions go to onSendEmotion. Typed text goes to onSendText on return
 * or on send.
 */
#include "outside/ChatToolbar.h"

#include "outside/ChatKitArtwork.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/Images.h"
#include "platform/Label.h"
#include "platform/StoredCallback.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace outside {

namespace {

platform::Button* imageButton(const QString& name, QWidget* parent, std::function<void()> action) {
  auto* button = platform::Button::withImage(name, std::move(action), parent);
  button->setImage(name + QStringLiteral("_selected"), platform::Button::State::Highlighted);
  return button;
}

// A picture fitted into a square of this side.
QPixmap scaledPicture(const QString& name, int side) {
  const QPixmap picture = platform::images::named(name);
  // A missing picture, or a side of zero or less, comes back unscaled, so a null pixmap stays
  // null.
  if (picture.isNull() || side <= 0) return picture;
  return picture.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QFont pointFont(double points) {
  QFont font;
  font.setPointSizeF(points);
  return font;
}

}  // namespace

ChatBarMoreView::ChatBarMoreView(ConversationType type, QWidget* parent) : QWidget(parent), type_(type) {
  // The artwork must be registered before images::named can find the button images.
  loadChatKitArtwork();
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0xf0, 0xf0, 0xf0));
  setPalette(p);
  photo_ = imageButton(QStringLiteral("chatBar_colorMore_photo"), this, {});
  location_ = imageButton(QStringLiteral("chatBar_colorMore_location"), this, {});
  camera_ = imageButton(QStringLiteral("chatBar_colorMore_camera"), this, {});
  for (const char* caption : {"图片", "位置", "拍照"}) {
    auto* label = new platform::Label(QString::fromUtf8(caption), this);
    label->setAlignment(Qt::AlignCenter);
    // Ten points as every caption of the application has them: ten pixels.
    label->setFont(platform::style::fixedTextFont(10));
    captions_ << label;
  }
  // Only a one-to-one chat gets the call buttons; for other types they are not created, which
  // resizeEvent checks for.
  if (type_ == ConversationType::Chat) {
    audioCall_ = imageButton(QStringLiteral("chatBar_colorMore_audioCall"), this, {});
    videoCall_ = imageButton(QStringLiteral("chatBar_colorMore_videoCall"), this, {});
  }
}

int ChatBarMoreView::panelHeight() const {
  switch (type_) {
    // The 150 height leaves room for the one-to-one chat's second row of buttons at y 80; the
    // other types have only the first row.
    case ConversationType::Chat: return 150;
    case ConversationType::GroupChat: return 80;
    default: return 80;
  }
}

void ChatBarMoreView::resizeEvent(QResizeEvent*) {
  // Four 50-wide buttons leave width − 200 for five equal gaps. At width 375, g is 35, so the
  // buttons start at 35, 120, 205 and 290, and the video call button goes under the first.
  const int g = (width() - 200) / 5;
  const platform::Button* captioned[] = {photo_, location_, camera_};
  photo_->setGeometry(g, 10, 50, 50);
  location_->setGeometry(2 * g + 50, 10, 50, 50);
  camera_->setGeometry(3 * g + 100, 10, 50, 50);
  for (int i = 0; i < 3; ++i) {
    const QRect b = captioned[i]->geometry();
    // Each caption sits right under its button, 20 high, with the button's x and width.
    captions_[i]->setGeometry(b.x(), b.y() + b.height(), b.width(), 20);
  }
  if (audioCall_) audioCall_->setGeometry(4 * g + 150, 10, 50, 50);
  if (videoCall_) videoCall_->setGeometry(g, 80, 50, 50);
}

ChatToolbar::ChatToolbar(ConversationType type, QWidget* parent) : QWidget(parent) {
  loadChatKitArtwork();
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0xf7, 0xf7, 0xf7));
  setPalette(p);
  faceButton_ = imageButton(QStringLiteral("chatBar_face"), this,
                            [this] { showPanel(panel_ == Panel::Face ? Panel::None : Panel::Face); });
  moreButton_ = imageButton(QStringLiteral("chatBar_more"), this,
                            [this] { showPanel(panel_ == Panel::More ? Panel::None : Panel::More); });
  input_ = new QLineEdit(this);
  input_->setPlaceholderText(QStringLiteral("输入消息"));
  input_->setStyleSheet(QStringLiteral("QLineEdit{background:white;border:1px solid #d0d0d0;border-radius:5px;"
                                       "padding:0 6px;font-size:15px;}"));
  // Return sends the same way as the send button on the face tabs: both go through sendTypedText.
  connect(input_, &QLineEdit::returnPressed, this, &ChatToolbar::sendTypedText);
  face_ = new QWidget(this);
  face_->setAutoFillBackground(true);
  faceGrid_ = new QWidget(face_);
  faceTabs_ = new QWidget(face_);
  faceTabs_->setAutoFillBackground(true);
  QPalette tabs = faceTabs_->palette();
  tabs.setColor(QPalette::Window, Qt::white);
  faceTabs_->setPalette(tabs);
  face_->hide();
  more_ = new ChatBarMoreView(type, this);
  more_->hide();
}

void ChatToolbar::sendTypedText() {
  const QString text = input_->text();
  // Text that is only whitespace is neither sent nor cleared; any other text is sent as typed,
  // spaces included.
  if (text.trimmed().isEmpty()) return;
  input_->clear();
  platform::callStored(onSendText, text);
}

void ChatToolbar::setEmotionPages(std::vector<EmotionPage> pages) {
  pages_ = std::move(pages);
  page_ = 0;
  // The tabs from a previous call are deleted, but the row layout is not a widget, so it survives
  // and is reused here.
  qDeleteAll(faceTabs_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  auto* row = faceTabs_->layout() ? static_cast<QHBoxLayout*>(faceTabs_->layout()) : new QHBoxLayout(faceTabs_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (int i = 0; i < static_cast<int>(pages_.size()); ++i) {
    const EmotionPage& page = pages_[i];
    platform::Button* tab = nullptr;
    if (page.kind == EmotionKind::Emoji) {
      // An emoji tab shows the emoji itself as 18-point text; a picture tab shows its image fitted
      // into 28 pixels.
      tab = platform::Button::withTitle(page.tabImage, [this, i] { selectEmotionPage(i); }, faceTabs_);
      tab->setTitleFont(pointFont(18));
      tab->setTitleColor(Qt::black);
    } else {
      tab = platform::Button::withTitle({}, [this, i] { selectEmotionPage(i); }, faceTabs_);
      tab->setImage(scaledPicture(page.tabImage, 28));
    }
    tab->setFixedSize(54, 36);
    // Page 0 starts selected, because page_ was reset above.
    if (i == page_) tab->setBackgroundColor(QColor(0xe6, 0xe6, 0xe6));
    row->addWidget(tab);
  }
  row->addStretch(1);
  auto* send = platform::Button::withTitle(QStringLiteral("发送"), [this] { sendTypedText(); }, faceTabs_);
  send->setBackgroundColor(QColor(0x1a, 0x8c, 0xff));
  send->setTitleColor(Qt::white);
  send->setFixedSize(64, 36);
  send->setContentAlignment(Qt::AlignCenter);
  row->addWidget(send);
  buildFacePage();
}

void ChatToolbar::selectEmotionPage(int index) {
  if (index < 0 || index >= static_cast<int>(pages_.size())) return;
  page_ = index;
  int i = 0;
  // This relies on child order. Tabs were created first in page order, and the send button after
  // them, so the counter stops before recolouring send.
  for (auto* tab : faceTabs_->findChildren<platform::Button*>(Qt::FindDirectChildrenOnly))
    if (i < static_cast<int>(pages_.size())) tab->setBackgroundColor(i++ == page_ ? QColor(0xe6, 0xe6, 0xe6) : Qt::white);
  buildFacePage();
}

void ChatToolbar::buildFacePage() {
  // The grid is rebuilt from scratch on every call, including every resize while the face panel is
  // visible.
  qDeleteAll(faceGrid_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
  emotionButtons_.clear();
  if (pages_.empty()) return;
  const EmotionPage& page = pages_[page_];
  // Rows and columns of zero or less count as one, so the divisions below never divide by zero.
  const int columns = std::max(1, page.columns);
  const int rows = std::max(1, page.rows);
  const int cellW = std::max(1, width()) / columns;
  const int cellH = (kFaceHeight - 40) / rows;
  // For example, at width 375 a page of 7 columns gives cells 53 wide, and a 3×7 page holding 30
  // emotions shows only the first 21.
  const int count = std::min<int>(static_cast<int>(page.emotions.size()), rows * columns);
  for (int i = 0; i < count; ++i) {
    // Copied by value so each button's lambda keeps its own emotion even after pages_ is replaced.
    const Emotion emotion = page.emotions[i];
    platform::Button* button = nullptr;
    if (emotion.kind == EmotionKind::Emoji) {
      button = platform::Button::withTitle(emotion.emotionId, [this, emotion] { emotionTapped(emotion); }, faceGrid_);
      button->setTitleFont(pointFont(20));
      button->setTitleColor(Qt::black);
    } else {
      button = platform::Button::withTitle({}, [this, emotion] { emotionTapped(emotion); }, faceGrid_);
      // A thumbnail keeps a 6-pixel margin on each side within the smaller of the cell's width and
      // height.
      button->setImage(scaledPicture(emotion.thumbnail, std::min(cellW, cellH) - 12));
    }
    button->setGeometry((i % columns) * cellW, (i / columns) * cellH, cellW, cellH);
    button->show();
    emotionButtons_ << button;
  }
}

void ChatToolbar::emotionTapped(const Emotion& emotion) {
  if (emotion.kind == EmotionKind::Emoji) {
    // An emoji is typed into the field at the cursor and sent later with the text; a picture
    // emotion is sent at once, on its own.
    input_->insert(emotion.emotionId);
    return;
  }
  platform::callStored(onSendEmotion, emotion);
}

void ChatToolbar::showPanel(Panel panel) {
  panel_ = panel;
  face_->setVisible(panel == Panel::Face);
  more_->setVisible(panel == Panel::More);
  if (panel != Panel::None) input_->clearFocus();
  // Called directly to place the panels and rebuild the grid now that face_ may be visible, since
  // the bar's own size has not changed.
  resizeEvent(nullptr);
  // The bar does not resize itself; onHeightChange is how the owner learns that preferredHeight
  // changed.
  platform::callStored(onHeightChange);
}

int ChatToolbar::preferredHeight() const {
  switch (panel_) {
    case Panel::Face: return kBarHeight + kFaceHeight;
    case Panel::More: return kBarHeight + more_->panelHeight();
    default: return kBarHeight;
  }
}

void ChatToolbar::resizeEvent(QResizeEvent*) {
  const int w = width();
  faceButton_->setGeometry(5, 5, 36, 36);
  // The field fills the space between the two 36-wide buttons, from 46 to w − 46; for example, 283
  // wide at width 375.
  input_->setGeometry(46, 7, w - 92, 32);
  moreButton_->setGeometry(w - 41, 5, 36, 36);
  // Both panels sit right under the bar's kBarHeight row; the tabs take the face panel's bottom 40
  // pixels and the grid takes the rest.
  face_->setGeometry(0, kBarHeight, w, kFaceHeight);
  faceGrid_->setGeometry(0, 0, w, kFaceHeight - 40);
  faceTabs_->setGeometry(0, kFaceHeight - 40, w, 40);
  more_->setGeometry(0, kBarHeight, w, more_->panelHeight());
  // The grid depends on the width, so it is rebuilt only while it can be seen.
  if (face_->isVisible()) buildFacePage();
}

void ChatToolbar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setPen(QColor(0xd0, 0xd0, 0xd0));
  // Draws the bar's only border, a light line across its top edge.
  painter.drawLine(0, 0, width(), 0);
}

}  // namespace outside
