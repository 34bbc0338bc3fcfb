/*
 * Builds the two kinds of chat-list rows: a centred time label, and a message row with an avatar,
 * a bubble holding text, an emotion or a picture, a status text and a round resend mark. setModel
 * fills the views from a shared MessageModel and then lays them out. The bubble goes on the right
 * for the member's own messages and on the left for the other side's. cellHeight and pictureSize
 * are static so the table can measure a row before any cell holds it, and pictureSize keeps its
 * answer in the model so measuring and layout agree. Mouse events on the bubble and avatar reach
 * eventFilter and leave through the stored callbacks, with a single-shot timer telling a long
 * press from a tap.
 */
#include "outside/MessageCell.h"

#include "outside/ChatKitArtwork.h"
#include "outside/ChatPicture.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageLoader.h"
#include "platform/Images.h"
#include "platform/PictureDecoder.h"
#include "platform/Label.h"
#include "platform/StoredCallback.h"

#include <QEvent>
#include <QImageReader>
#include <QLabel>
#include <QPointer>

namespace outside {

namespace {

constexpr int kMargin = 10;
constexpr int kBubblePad = 10;
constexpr int kTextPoints = 15;
constexpr int kResendSize = 22;
constexpr int kPictureInset = 4;

QFont textFont() {
  QFont font;
  font.setPixelSize(kTextPoints);
  return font;
}

// Leaves room for an avatar, its margin and an 8-pixel gap on both sides, plus 40 more; for
// example, a 400-wide table gives 400 - 2*(10+40+8) - 40 = 244. The floor of 60 keeps a usable
// text column when the table is very narrow.
int maxTextWidth(int tableWidth) { return std::max(60, tableWidth - 2 * (kMargin + MessageCell::kAvatarSize + 8) - 40); }

// Measured as the bubble's label draws it: a word wider than the bubble (a
// long link) breaks inside the bubble instead of widening it past the window.
QSize textSize(const QString& text, int tableWidth) {
  return platform::Label::wrappedSize(text, textFont(), maxTextWidth(tableWidth));
}

// A local picture, scaled down; null when it cannot be read.
QPixmap localPicture(const QString& path) {
  // The decoder is given a kPictureSide square as its bound, so the pixmap kept in the label stays
  // small.
  QImage image = platform::decodePictureFile(path, {QSize(MessageCell::kPictureSide, MessageCell::kPictureSide)});
  return image.isNull() ? QPixmap() : QPixmap::fromImage(std::move(image));
}

// The size a downloaded picture shows at in its bubble: fitted into kPictureSide.
QSize fittedSize(const QPixmap& picture) {
  const QSize pixels = picture.size().scaled(MessageCell::kPictureSide, MessageCell::kPictureSide, Qt::KeepAspectRatio);
  // The pixel size is fitted first and then divided by the device pixel ratio; for example, a
  // 400x300 image at ratio 2 fits to 120x90 pixels and shows at 60x45.
  return (QSizeF(pixels) / picture.devicePixelRatio()).toSize();
}

}  // namespace

// Uses the same grey as message rows, with no selection or separator, so time rows blend into the
// list.
MessageTimeCell::MessageTimeCell() : TableViewCell(kIdentifier) {
  setSelectionStyle(SelectionStyle::None);
  setSeparatorHidden(true);
  setBackgroundColor(QColor(0xeb, 0xeb, 0xeb));
  label_ = new platform::Label(contentView());
  label_->setAlignment(Qt::AlignCenter);
  label_->setStyleSheet(QStringLiteral("color:#888888;font-size:12px;"));
}

void MessageTimeCell::setTitle(const QString& title) { label_->setText(title); }
QString MessageTimeCell::title() const { return label_->text(); }
// The label fills the whole content view, and its centred alignment places the text.
void MessageTimeCell::layoutSubviews() { label_->setGeometry(contentView()->rect()); }

MessageCell::MessageCell() : TableViewCell(kIdentifier) {
  loadChatKitArtwork();
  setSelectionStyle(SelectionStyle::None);
  setSeparatorHidden(true);
  setBackgroundColor(QColor(0xeb, 0xeb, 0xeb));
  avatar_ = new platform::Label(contentView());
  avatar_->setScaledContents(true);
  // The avatar's and the bubble's events go through eventFilter, which turns them into the tap and
  // long-press callbacks.
  avatar_->installEventFilter(this);
  name_ = new platform::Label(contentView());
  name_->hide();
  bubble_ = new QWidget(contentView());
  bubble_->setObjectName(QStringLiteral("bubble"));
  bubble_->setAttribute(Qt::WA_StyledBackground, true);
  bubble_->installEventFilter(this);
  content_ = new platform::Label(bubble_);
  content_->setWordWrap(true);
  content_->setFont(textFont());
  content_->setTextInteractionFlags(Qt::NoTextInteraction);
  // Mouse presses on the text fall through to the bubble, so its filter sees them; otherwise a
  // press on the text would not start the long-press timer.
  content_->setAttribute(Qt::WA_TransparentForMouseEvents);
  status_ = new platform::Label(contentView());
  status_->setStyleSheet(QStringLiteral("color:#999999;font-size:11px;"));
  // A round mark with its "!" in the middle: a bar button's title sits at
  // the right edge, where the round clip cuts it.
  resend_ = new platform::Button(contentView());
  resend_->setTitle(QStringLiteral("!"));
  resend_->setTitleFont(platform::style::font(15, QFont::Bold));
  resend_->setContentAlignment(Qt::AlignCenter);
  // The stored onResend hook is set per row by the table's owner, so one cell can serve different
  // messages as it is reused.
  resend_->addTarget([this] { platform::callStored(onResend); });
  resend_->setBackgroundColor(QColor(0xe6, 0x3b, 0x3b));
  resend_->setTitleColor(Qt::white);
  // A corner radius of half the side makes the square button round.
  resend_->setCornerRadius(kResendSize / 2.0);
  resend_->hide();
  // Single-shot: one press fires onLongPress at most once, and eventFilter reads whether the timer
  // is still running at release to tell a tap.
  longPress_.setSingleShot(true);
  longPress_.setInterval(kLongPressMs);
  connect(&longPress_, &QTimer::timeout, this, [this] { platform::callStored(onLongPress); });
}

// Stops a pending long press so it cannot fire for the next message. Dropping the model makes a
// picture download that is still running find no model and discard its result.
void MessageCell::prepareForReuse() {
  TableViewCell::prepareForReuse();
  longPress_.stop();
  model_.reset();
  content_->clear();
}

// A null model leaves the views as they were. Because cells are reused, each call resets the
// bubble style, the content pixmap and the status views before filling them.
void MessageCell::setModel(std::shared_ptr<MessageModel> model) {
  model_ = std::move(model);
  if (!model_) return;
  const bool own = model_->isSender();
  avatar_->setPixmap(platform::images::named(own ? QStringLiteral("hxuser.png") : QStringLiteral("hxservice.png")));
  name_->clear();
  bubble_->setStyleSheet(own ? QStringLiteral("#bubble{background:#a0e75a;border-radius:6px;}")
                             : QStringLiteral("#bubble{background:white;border-radius:6px;}"));
  content_->setPixmap(QPixmap());
  if (model_->emotion) {
    // An emotion shows without a bubble background; when its named picture cannot be found, the
    // emotion's name is shown as text instead.
    bubble_->setStyleSheet(QStringLiteral("#bubble{background:transparent;}"));
    const QPixmap big = platform::images::named(model_->emotion->original);
    content_->setPixmap(big.isNull() ? QPixmap() : big.scaled(kEmotionSize, kEmotionSize, Qt::KeepAspectRatio,
                                                              Qt::SmoothTransformation));
    content_->setText(big.isNull() ? model_->emotion->name : QString());
  } else if (model_->bodyType() == ImBodyType::Image) {
    showPicture();
  } else if (model_->bodyType() == ImBodyType::Text) {
    content_->setText(model_->text());
  } else {
    content_->setText(QStringLiteral("[不支持的消息]"));
  }
  const ImMessageStatus status = model_->message.status;
  // The resend mark shows only on the member's own messages that failed or are still pending. The
  // status text shows for a message still delivering or one sent and read-acked, and it is cleared
  // in every other case.
  resend_->setVisible(own && (status == ImMessageStatus::Failed || status == ImMessageStatus::Pending));
  if (own && status == ImMessageStatus::Delivering) status_->setText(QStringLiteral("发送中"));
  else if (own && status == ImMessageStatus::Succeed && model_->message.isReadAcked) status_->setText(QStringLiteral("已读"));
  else status_->clear();
  // Geometry depends on the model (side, content kind, picture size), so layout is done right
  // away.
  layoutSubviews();
}

// Prefers the local file. Without one, it shows the failed-image picture while the remote copy
// downloads, and that picture stays when there is no remote path or no image arrives.
void MessageCell::showPicture() {
  const QString fail = model_->failImageName.isEmpty() ? QStringLiteral("imageDownloadFail") : model_->failImageName;
  const QPixmap local = model_->message.localPath.empty() ? QPixmap()
                                                          : localPicture(QString::fromStdString(model_->message.localPath));
  if (!local.isNull()) {
    content_->setPixmap(local);
    // Stored in the model so cellHeight and layoutSubviews measure the picture that is actually
    // shown.
    model_->pictureSize = local.deviceIndependentSize().toSize();
    return;
  }
  content_->setPixmap(platform::images::named(fail));
  const QString url = QString::fromStdString(model_->message.remotePath);
  if (url.isEmpty()) return;
  // The cell may be destroyed, or reused for another message, before the download ends; the weak
  // pointer and the captured id let the callback drop the result in those cases.
  QPointer<MessageCell> self = this;
  const std::string id = model_->message.messageId;
  loadChatPicture(model_->message.remotePath, this, [self, id](const QPixmap& image) {
    if (!self || !self->model_ || self->model_->message.messageId != id || image.isNull()) return;
    self->content_->setPixmap(image.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // Not known before: the row was measured for the failed-image picture.
    const std::optional<QSize> before = self->model_->pictureSize;
    // If the size was unset before, any fitted size counts as a change. The row's owner is told
    // only when the size differs, so it re-measures just that row.
    self->model_->pictureSize = fittedSize(image);
    self->layoutSubviews();
    if (self->model_->pictureSize != before) platform::callStored(self->onSizeChange);
  });
}

// Tries, in order: the size already kept in the model, the loader's in-memory copy of the remote
// picture, the local file's header, and the failed-image picture. When even that picture is
// missing, it falls back to a kPictureSide square. The first three answers are written into the
// model.
QSize MessageCell::pictureSize(const MessageModel& model) {
  if (model.pictureSize) return *model.pictureSize;
  if (!model.message.remotePath.empty()) {
    // Downloaded already (the chat opened again): the row shows it at once.
    const QPixmap known = platform::ImageLoader::instance().cached(QString::fromStdString(model.message.remotePath));
    if (!known.isNull()) {
      model.pictureSize = fittedSize(known);
      return *model.pictureSize;
    }
  }
  if (!model.message.localPath.empty()) {
    // The file's header only: what localPicture will make of it.
    QImageReader reader(QString::fromStdString(model.message.localPath));
    QSize natural = reader.size();
    // A rotating transformation swaps width and height, so the measured size matches the decoded
    // image.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90) natural.transpose();
    if (natural.isValid() && !natural.isEmpty()) {
      const QSize box(kPictureSide, kPictureSide);
      // Small pictures keep their size and large ones shrink to fit; for example, 80x60 stays
      // 80x60 and 400x300 becomes 120x90.
      model.pictureSize = natural.boundedTo(box) == natural ? natural : natural.scaled(box, Qt::KeepAspectRatio);
      return *model.pictureSize;
    }
  }
  const QString fail = model.failImageName.isEmpty() ? QStringLiteral("imageDownloadFail") : model.failImageName;
  const QPixmap failed = platform::images::named(fail);
  return failed.isNull() ? QSize(kPictureSide, kPictureSide) : failed.deviceIndependentSize().toSize();
}

// Uses the same content sizes and padding as layoutSubviews. For example, a 120x90 picture gives
// 90 + 2*4 = 98, so the row is max(40, 98) + 20 = 118; an emotion gives max(40, 100) + 20 = 120.
double MessageCell::cellHeight(const MessageModel& model, int tableWidth) {
  int content = 0;
  if (model.emotion) content = kEmotionSize;
  else if (model.bodyType() == ImBodyType::Image) content = pictureSize(model).height() + 2 * kPictureInset;
  else content = textSize(model.text(), tableWidth).height() + 2 * kBubblePad;
  return std::max(kAvatarSize, content) + 2 * kMargin;
}

void MessageCell::layoutSubviews() {
  if (!model_) return;
  const int w = contentView()->width();
  const bool own = model_->isSender();
  avatar_->setGeometry(own ? w - kMargin - kAvatarSize : kMargin, kMargin, kAvatarSize, kAvatarSize);
  QSize inner;
  int pad = kBubblePad;
  if (model_->emotion) {
    inner = QSize(kEmotionSize, kEmotionSize);
    pad = 0;
  } else if (model_->bodyType() == ImBodyType::Image) {
    inner = pictureSize(*model_);
    pad = kPictureInset;
  } else {
    inner = textSize(content_->text(), w);
    inner.setWidth(inner.width() + 2);
  }
  const QSize outer(inner.width() + 2 * pad, inner.height() + 2 * pad);
  // An own bubble ends 8 pixels left of the right-hand avatar; for example, w = 400 and a 100-wide
  // bubble gives x = 400 - 10 - 40 - 8 - 100 = 242. The other side's bubble starts 8 pixels right
  // of the left-hand avatar.
  const int x = own ? w - kMargin - kAvatarSize - 8 - outer.width() : kMargin + kAvatarSize + 8;
  bubble_->setGeometry(x, kMargin, outer.width(), outer.height());
  content_->setGeometry(pad, pad, inner.width(), inner.height());
  // The status text sits in a 36x16 box to the bubble's left, with its bottom level with the
  // bubble's bottom and 4 pixels between them.
  status_->setGeometry(x - 40, kMargin + outer.height() - 16, 36, 16);
  status_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The resend mark is centred on the bubble's height, 6 pixels to its left.
  resend_->setGeometry(x - kResendSize - 6, kMargin + (outer.height() - kResendSize) / 2, kResendSize, kResendSize);
}

// A press on the bubble starts the timer. A release while the timer is still running counts as a
// tap; a release after it fired was already a long press. Leaving the bubble cancels the timer. An
// avatar release is consumed after calling onAvatarTap, and all other events go to the base class.
bool MessageCell::eventFilter(QObject* watched, QEvent* event) {
  if (watched == bubble_) {
    if (event->type() == QEvent::MouseButtonPress) {
      longPress_.start();
    } else if (event->type() == QEvent::MouseButtonRelease) {
      const bool tap = longPress_.isActive();
      longPress_.stop();
      if (tap) platform::callStored(onBubbleTap);
    } else if (event->type() == QEvent::Leave) {
      longPress_.stop();
    }
  } else if (watched == avatar_ && event->type() == QEvent::MouseButtonRelease) {
    platform::callStored(onAvatarTap);
    return true;
  }
  return TableViewCell::eventFilter(watched, event);
}

}  // namespace outside
