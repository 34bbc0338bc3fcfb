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
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace platform {

namespace {

constexpr std::chrono::milliseconds kTimeout{30000};
constexpr const char* kRequestedUrl = "velkoImageURL";
// Each decoding may hold up to the decoder's cap: a burst of addresses must
// not multiply it by the number of cores.
constexpr int kDecodingsAtOnce = 2;
static_assert(kDecodingsAtOnce < ImageLoader::kMaxDecodingThreads, "room for a given-up decoding still ending");
// A moment past the decoder's own budget, which most pictures that overrun it
// keep themselves.
constexpr std::chrono::milliseconds kDecodeBudget{kMaxDecodeMilliseconds + 1000};

ImageLoader* g_shared = nullptr;

// As many redirects as a picture's address may go through.
constexpr int kMaxRedirects = 3;
// Bounds the addresses remembered as failed.
constexpr std::size_t kMaxFailedRemembered = 1000;

bool fetchable(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// Follows a redirect only to an address allows accepts (any, when null), and
// never from https to http.
void httpGet(const QUrl& url, std::function<bool(const QUrl&)> allows, int redirects,
             std::function<void(bool, const QByteArray&)> done) {
  NetRequest request;
  request.url = url;
  request.silenceMs = static_cast<int>(kTimeout.count());
  request.maxBytes = ImageLoader::kMaxPictureBytes;
  request.followRedirects = false;
  NetworkModule::shared().send(nullptr, std::move(request), [url, allows, redirects, done = std::move(done)](const NetReply& reply) {
    const QUrl next = reply.redirect.isEmpty() ? QUrl() : url.resolved(reply.redirect);
    if (!next.isEmpty()) {
      const bool downgrade = url.scheme().toLower() == QLatin1String("https") && next.scheme().toLower() != QLatin1String("https");
      if (redirects > 0 && fetchable(next) && !downgrade && (!allows || allows(next)))
        return httpGet(next, allows, redirects - 1, done);
      qCInfo(lcPlatform).noquote() << "image redirect not followed:" << url.toString() << "to" << next.toString().left(200);
      return done(false, {});
    }
    if (!reply.ok) qCInfo(lcPlatform).noquote() << "image download failed:" << url.toString() << reply.error;
    done(reply.ok, reply.ok ? reply.body : QByteArray());
  });
}

// The threads every loader's decodings run on. Never destroyed: a decoding
// stuck in a library must not hold up the program's end.
QThreadPool& decodingThreads() {
  static QThreadPool* const pool = [] {
    auto* threads = new QThreadPool();
    threads->setMaxThreadCount(ImageLoader::kMaxDecodingThreads);
    return threads;
  }();
  return *pool;
}

int kilobytes(const QPixmap& image) {
  return std::max(1, static_cast<int>(static_cast<qint64>(image.width()) * image.height() * 4 / 1024));
}


}  // namespace

ImageLoader::ImageLoader() : ImageLoader(Fetcher{}) {}

ImageLoader::ImageLoader(Fetcher fetch, Decoder decode) : fetch_(std::move(fetch)), decode_(std::move(decode)) {
  if (!decode_)
    decode_ = [](const QByteArray& bytes, const PictureBox& box, std::stop_token stop) {
      return decodePicture(bytes, box, nullptr, std::move(stop));
    };
}

ImageLoader::~ImageLoader() { *alive_ = false; }

ImageLoader& ImageLoader::instance() {
  if (g_shared) return *g_shared;
  static ImageLoader* loader = [] {
    auto* l = new ImageLoader();
    // Pixmaps must not outlive the application object, nor decodings go on
    // into the program's end: they are stopped (their watchers going), and
    // waited for a moment.
    if (auto* app = QCoreApplication::instance())
      QObject::connect(app, &QObject::destroyed, [l] {
        l->clearCache();
        l->decodings_ = std::make_unique<QObject>();
        waitForDecodings(static_cast<int>(kDecodeBudget.count()));
      });
    return l;
  }();
  return *loader;
}

void ImageLoader::setInstance(ImageLoader* loader) { g_shared = loader; }

void ImageLoader::load(const QString& url, QObject* context, Done done) { load(url, context, std::move(done), Source()); }

void ImageLoader::load(const QString& url, QObject* context, Done done, const Source& source) {
  if (!done) return;
  if (source.failsOnce && failed_.count(url)) {
    done(QPixmap());
    return;
  }
  const QPixmap hit = cached(url);
  if (!hit.isNull()) {
    remember(url, hit);  // now the most recently used
    done(hit);
    return;
  }
  const QUrl parsed(url, QUrl::StrictMode);
  if (!fetchable(parsed) || (source.allows && !source.allows(parsed))) {
    if (!url.isEmpty()) qCInfo(lcPlatform).noquote() << "image address refused:" << url.left(200);
    done(QPixmap());
    return;
  }
  if (source.failsOnce) failOnce_.insert(url);
  auto& waiters = waiting_[url];
  waiters.push_back(Waiter{context, context != nullptr, std::move(done)});
  if (waiters.size() > 1) return;  // that address is already on its way
  std::weak_ptr<bool> alive = alive_;
  auto arrived = [this, alive, url](bool ok, const QByteArray& body) {
    if (alive.lock()) finished(url, ok, body);
  };
  if (fetch_) fetch_(parsed, std::move(arrived));
  else httpGet(parsed, source.allows, kMaxRedirects, std::move(arrived));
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
  // Answered once: by the decoding, or by the budget running out first (the
  // decoding's late answer then only ends its watcher).
  auto settled = std::make_shared<bool>(false);
  auto settle = [this, url, settled](QImage image) {
    if (*settled) return;
    *settled = true;
    --decoding_;
    decoded(url, std::move(image));
    decodeNext();
  };
  // Asked when the decoding is given up, or when its loader goes (and its
  // watchers with it): one still waiting for a thread then never starts, and
  // a running one ends at the decoder's next read.
  std::stop_source stop;
  QObject::connect(watcher, &QObject::destroyed, [stop]() mutable { stop.request_stop(); });
  QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, settle] {
    const QFuture<QImage> future = watcher->future();
    QImage image = future.resultCount() > 0 ? future.result() : QImage();
    watcher->deleteLater();
    settle(std::move(image));
  });
  // The budget counts from the decoding's start: waiting for a thread that
  // given-up decodings still hold used none of it.
  QObject::connect(watcher, &QFutureWatcherBase::started, watcher, [watcher, url, settle, stop] {
    QTimer::singleShot(kDecodeBudget, watcher, [url, settle, stop]() mutable {
      qCInfo(lcPlatform).noquote() << "picture given up, its decoding took too long:" << url.left(200);
      stop.request_stop();
      settle(QImage());
    });
  });
  watcher->setFuture(promise->future());
  const PictureBox box = windowPictureBox();
  // The task owns copies of everything it reads: the loader may be gone when it ends.
  decodingThreads().start([promise, decode = decode_, body = std::move(job.body), box, url, stop = stop.get_token()] {
    // Given up before it started: the promise, going unfinished, ends the
    // watcher if there still is one.
    if (stop.stop_requested()) return;
    promise->start();
    QImage image = decode(body, box, stop);
    if (image.isNull() && !stop.stop_requested()) qCInfo(lcPlatform).noquote() << "not a picture:" << url.left(200);
    promise->addResult(std::move(image));
    promise->finish();
  });
}

void ImageLoader::decoded(const QString& url, QImage decodedImage) {
  const QPixmap image = decodedImage.isNull() ? QPixmap() : QPixmap::fromImage(std::move(decodedImage));
  if (!image.isNull()) remember(url, image);
  if (failOnce_.erase(url) && image.isNull()) {
    if (failed_.size() >= kMaxFailedRemembered) failed_.clear();
    failed_.insert(url);
  }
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

bool ImageLoader::waitForDecodings(int msecs) { return decodingThreads().waitForDone(msecs); }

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
