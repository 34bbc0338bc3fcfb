#include "platform/ImageLoader.h"

#include "platform/Images.h"
#include "platform/ImageView.h"
#include "platform/Log.h"
#include "platform/NetworkModule.h"
#include "platform/PictureDecoder.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QImage>
#include <QPromise>
#include <QThreadPool>

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

constexpr std::chrono::milliseconds kTimeout{30000};
constexpr const char* kRequestedUrl = "velkoImageURL";
// Each decoding may hold up to the decoder's cap: a burst of addresses must
// not multiply it by the number of cores.
constexpr int kDecodingsAtOnce = 2;

ImageLoader* g_shared = nullptr;

void httpGet(const QUrl& url, std::function<void(bool, const QByteArray&)> done) {
  NetRequest request;
  request.url = url;
  request.silenceMs = static_cast<int>(kTimeout.count());
  request.maxBytes = ImageLoader::kMaxPictureBytes;
  NetworkModule::shared().send(nullptr, std::move(request), [url, done = std::move(done)](const NetReply& reply) {
    if (!reply.ok) qCInfo(lcPlatform).noquote() << "image download failed:" << url.toString() << reply.error;
    done(reply.ok, reply.ok ? reply.body : QByteArray());
  });
}

int kilobytes(const QPixmap& image) {
  return std::max(1, static_cast<int>(static_cast<qint64>(image.width()) * image.height() * 4 / 1024));
}

bool fetchable(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

}  // namespace

ImageLoader::ImageLoader() : ImageLoader(httpGet) {}

ImageLoader::ImageLoader(Fetcher fetch) : fetch_(std::move(fetch)) {}

ImageLoader::~ImageLoader() { *alive_ = false; }

ImageLoader& ImageLoader::instance() {
  if (g_shared) return *g_shared;
  static ImageLoader* loader = [] {
    auto* l = new ImageLoader();
    // Pixmaps must not outlive the application object.
    if (auto* app = QCoreApplication::instance()) QObject::connect(app, &QObject::destroyed, [l] { l->clearCache(); });
    return l;
  }();
  return *loader;
}

void ImageLoader::setInstance(ImageLoader* loader) { g_shared = loader; }

void ImageLoader::load(const QString& url, QObject* context, Done done) {
  if (!done) return;
  const QPixmap hit = cached(url);
  if (!hit.isNull()) {
    remember(url, hit);  // now the most recently used
    done(hit);
    return;
  }
  const QUrl parsed(url, QUrl::StrictMode);
  if (!fetchable(parsed)) {
    if (!url.isEmpty()) qCInfo(lcPlatform).noquote() << "image address refused:" << url.left(200);
    done(QPixmap());
    return;
  }
  auto& waiters = waiting_[url];
  waiters.push_back(Waiter{context, context != nullptr, std::move(done)});
  if (waiters.size() > 1) return;  // that address is already on its way
  std::weak_ptr<bool> alive = alive_;
  fetch_(parsed, [this, alive, url](bool ok, const QByteArray& body) {
    if (alive.lock()) finished(url, ok, body);
  });
}

void ImageLoader::finished(const QString& url, bool ok, const QByteArray& body) {
  if (!ok) return decoded(url, QImage());
  toDecode_.push_back(Decoding{url, body});
  decodeNext();
}

void ImageLoader::decodeNext() {
  if (decoding_ >= kDecodingsAtOnce || toDecode_.empty()) return;
  Decoding job = std::move(toDecode_.front());
  toDecode_.pop_front();
  ++decoding_;
  auto promise = std::make_shared<QPromise<QImage>>();
  auto* watcher = new QFutureWatcher<QImage>(decodings_.get());
  const QString url = job.url;
  QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [this, watcher, url] {
    const QFuture<QImage> future = watcher->future();
    QImage image = future.resultCount() > 0 ? future.result() : QImage();
    watcher->deleteLater();
    --decoding_;
    decoded(url, std::move(image));
    decodeNext();
  });
  promise->start();
  watcher->setFuture(promise->future());
  const PictureBox box = windowPictureBox();
  // The task owns copies of everything it reads: the loader may be gone when it ends.
  QThreadPool::globalInstance()->start([promise, body = std::move(job.body), box, url] {
    QString why;
    QImage image = decodePicture(body, box, &why);
    if (image.isNull()) qCInfo(lcPlatform).noquote() << "not a picture:" << url.left(200) << why;
    promise->addResult(std::move(image));
    promise->finish();
  });
}

void ImageLoader::decoded(const QString& url, QImage decodedImage) {
  const QPixmap image = decodedImage.isNull() ? QPixmap() : QPixmap::fromImage(std::move(decodedImage));
  if (!image.isNull()) remember(url, image);
  auto node = waiting_.extract(url);
  if (node.empty()) return;
  for (auto& w : node.mapped()) {
    if (w.hasContext && !w.context) continue;
    w.done(image);
  }
}

QPixmap ImageLoader::cached(const QString& url) const {
  for (const auto& [key, image] : cache_)
    if (key == url) return image;
  return {};
}

void ImageLoader::remember(const QString& url, const QPixmap& image) {
  // One picture larger than the whole budget would push out everything else and stay.
  if (kilobytes(image) > kCacheKilobytes) return;
  auto it = std::find_if(cache_.begin(), cache_.end(), [&](const auto& e) { return e.first == url; });
  if (it != cache_.end()) {
    cacheKilobytes_ -= kilobytes(it->second);
    cache_.erase(it);
  }
  cache_.emplace_back(url, image);
  cacheKilobytes_ += kilobytes(image);
  while (cacheKilobytes_ > kCacheKilobytes && cache_.size() > 1) {
    cacheKilobytes_ -= kilobytes(cache_.front().second);
    cache_.erase(cache_.begin());
  }
}

void ImageLoader::clearCache() {
  cache_.clear();
  cacheKilobytes_ = 0;
}

int ImageLoader::pendingCount() const { return static_cast<int>(waiting_.size()); }

namespace {

// Starts the load for w unless a later call took its place.
void loadFor(QWidget* w, const QString& url, std::function<void(const QPixmap&)> apply) {
  w->setProperty(kRequestedUrl, url);
  QPointer<QWidget> target = w;
  ImageLoader::instance().load(url, w, [target, url, apply = std::move(apply)](const QPixmap& image) {
    if (!target || image.isNull() || target->property(kRequestedUrl).toString() != url) return;
    apply(image);
  });
}

}  // namespace

void setImageWithURL(ImageView* view, const QString& url, const QString& placeholder) {
  if (!view) return;
  view->setImage(placeholder.isEmpty() ? QPixmap() : images::named(placeholder));
  loadFor(view, url, [view](const QPixmap& image) { view->setImage(image); });
}

void setImageWithURL(Button* button, const QString& url, const QString& placeholder, Button::State state) {
  if (!button) return;
  button->setImage(placeholder.isEmpty() ? QPixmap() : images::named(placeholder), state);
  loadFor(button, url, [button, state](const QPixmap& image) { button->setImage(image, state); });
}

}  // namespace platform
