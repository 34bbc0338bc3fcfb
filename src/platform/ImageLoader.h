#pragma once
// Pictures from the network for image views and buttons: the placeholder
// shows at once and the downloaded picture replaces it when it arrives.
// Downloaded pictures stay in memory by address (least recently used go
// first), so the next view of the same address shows it at once; views asking
// for an address already on its way share that one download.
//
// Only http and https addresses are fetched: the addresses come from the
// service, and nothing it sends should make the application read local files.
//
// A downloaded picture is decoded away from the main thread (two at a time),
// at most at the window's size (PictureDecoder, which also refuses pictures
// too large to decode at all), so no picture freezes the window or takes more
// memory than the screen can show; only then is it made a pixmap, on the main
// thread. A picture the memory budget cannot hold is not kept. A decoding
// that runs past kMaxDecodeMilliseconds from its start is given up as a
// broken picture and frees its place for the next, so one heavy picture
// cannot hold up the others; it is stopped too, and ends at the decoder's
// next read. The decodings of every loader run on threads of their own, never
// more than kMaxDecodingThreads at once, given-up ones included until they
// end: the next waits for a thread (its budget not yet running), and one
// whose loader goes before it started never starts.
//
// A caller may name where its pictures may come from: then no address outside
// it is fetched, and no redirect is followed out of it.
#include "platform/Button.h"
#include "platform/PictureDecoder.h"
#include "platform/ScopedInstance.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <deque>
#include <set>
#include <functional>
#include <map>
#include <memory>
#include <stop_token>
#include <vector>

namespace platform {

class ImageView;

class ImageLoader {
 public:
  // Gets the bytes at an address and answers (ok false: nothing usable came).
  using Fetcher = std::function<void(const QUrl& url, std::function<void(bool ok, const QByteArray& body)> done)>;
  // A null pixmap when the address is unusable, unreachable or not a picture.
  using Done = std::function<void(const QPixmap& image)>;

  // Turns downloaded bytes into a picture for box; on a thread of its own.
  // stop is asked once the decoding is given up or its loader goes: it
  // should end soon, its picture unused.
  using Decoder = std::function<QImage(const QByteArray& bytes, const PictureBox& box, std::stop_token stop)>;
  // Where a caller's pictures may come from.
  struct Source {
    // The addresses that may be fetched, the first and any a redirect names;
    // null: any http(s) address.
    std::function<bool(const QUrl&)> allows;
    // An address whose picture failed answers at once from then on, without
    // a new download (pictures each new message would otherwise fetch again).
    bool failsOnce = false;
  };

  static constexpr int kCacheKilobytes = 48 * 1024;
  // Far above any real picture; a longer download is abandoned as soon as it passes this.
  static constexpr qint64 kMaxPictureBytes = 20 * 1024 * 1024;
  // Decodings running at once in the whole program: two, and one given up
  // that has not ended yet. Each may hold the decoder's pixel cap and the
  // downloaded bytes, so this bounds their memory whatever a decoder does
  // once given up.
  static constexpr int kMaxDecodingThreads = 3;

  // Downloads over HTTP (GET, 30-second time-out, a few redirects).
  ImageLoader();
  // Downloads through fetch and decodes through decode (tests; null:
  // decodePicture).
  explicit ImageLoader(Fetcher fetch, Decoder decode = {});
  ~ImageLoader();
  ImageLoader(const ImageLoader&) = delete;
  ImageLoader& operator=(const ImageLoader&) = delete;

  // The process-wide loader; a test installs its own (not owned) and restores
  // the default with nullptr.
  static ImageLoader& instance();
  static void setInstance(ImageLoader* loader);

  // Answers at once from memory, otherwise when the download ends and the
  // picture is decoded, on the main thread. With a context, the answer is
  // dropped once the context is gone.
  void load(const QString& url, QObject* context, Done done);
  // The same for pictures only source may give.
  void load(const QString& url, QObject* context, Done done, const Source& source);
  // The picture in memory for url, or a null pixmap.
  QPixmap cached(const QString& url) const;
  void clearCache();
  // Downloads under way.
  int pendingCount() const;
  // Waits until no decoding of any loader runs or waits for a thread; false
  // when msecs passed first (tests).
  static bool waitForDecodings(int msecs = -1);

 private:
  struct Waiter {
    QPointer<QObject> context;
    bool hasContext = false;
    Done done;
  };
  struct Decoding {
    QString url;
    QByteArray body;
  };
  void finished(const QString& url, bool ok, const QByteArray& body);
  void decodeNext();
  void decoded(const QString& url, QImage image);
  void remember(const QString& url, const QPixmap& image);

  Fetcher fetch_;  // null: HTTP
  Decoder decode_;
  // Addresses loaded with failsOnce, under way; and those that failed.
  std::set<QString> failOnce_;
  std::set<QString> failed_;
  std::map<QString, std::vector<Waiter>> waiting_;
  // Most recently used last.
  std::vector<std::pair<QString, QPixmap>> cache_;
  int cacheKilobytes_ = 0;
  // Downloaded, waiting for a decoding thread; and how many decode now.
  std::deque<Decoding> toDecode_;
  int decoding_ = 0;
  // Parent of the watchers of decodings under way: with the loader gone, no
  // decoding's answer reaches it.
  std::unique_ptr<QObject> decodings_ = std::make_unique<QObject>();
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

using ScopedImageLoader = ScopedInstance<ImageLoader>;

// The placeholder image (by name, may be empty) at once, the picture at url
// when it has arrived. A later call for the same view wins over an earlier one
// still loading.
void setImageWithURL(ImageView* view, const QString& url, const QString& placeholder = {});
void setImageWithURL(Button* button, const QString& url, const QString& placeholder = {},
                     Button::State state = Button::State::Normal);

}  // namespace platform
