/*
 * Runs uploads as jobs through a small state machine: Unknown, Finding, Found or None. Jobs that
 * arrive while the store is not yet known wait in waiting_ until discovery ends, and are then
 * started again. Discovery asks the domain for its items, then asks each item for its features. A
 * job asks the found service for a slot, then PUTs the file over HTTP, or, when it is a probe,
 * stops at the slot. Every iq goes through the sendIq_ function given by the owner, which also
 * sets the iq's id. forget() returns the machine to Unknown for the next session.
 */
#include "outside/XmppFileUpload.h"

#include "outside/ImTypes.h"
#include "outside/OutsideLog.h"
#include "platform/NetworkModule.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QPointer>
#include <QUrl>

#include <memory>

namespace outside {

namespace {

constexpr const char* kDiscoItemsNs = "http://jabber.org/protocol/disco#items";
constexpr const char* kDiscoInfoNs = "http://jabber.org/protocol/disco#info";
// The longest silence allowed on the PUT request.
constexpr int kUploadTimeoutMs = 60000;
// Read whole into memory before it goes: far above any picture the chat sends.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;


bool httpAddress(const std::string& address) {
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

// Builds <iq type="get" to="…"><query xmlns="ns"/></iq>. It has no id of its own; sendIq_ is
// expected to add one.
XmlNode discoQuery(const std::string& to, const char* ns) {
  XmlNode iq("iq");
  iq.set("type", "get").set("to", to);
  iq.add(XmlNode("query", ns));
  return iq;
}

}  // namespace

// Only an answer of type result counts. Its slot must carry the upload namespace itself, and both
// its put and get children must hold http(s) addresses, or no slot is taken.
std::optional<UploadSlot> uploadSlotOf(const XmlNode& answer) {
  if (answer.attr("type") != "result") return std::nullopt;
  const XmlNode* slot = answer.child("slot", kHttpUploadNs);
  const XmlNode* put = slot ? slot->child("put") : nullptr;
  const XmlNode* get = slot ? slot->child("get") : nullptr;
  if (!put || !get || !httpAddress(put->attr("url")) || !httpAddress(get->attr("url"))) return std::nullopt;
  UploadSlot granted{put->attr("url"), {}, get->attr("url")};
  // Header names keep the case the server used; only the comparison is done in lower case.
  for (const XmlNode& header : put->children) {
    // The protocol lets these three through and no other: a server must not
    // be able to set anything else on our request.
    const std::string name = header.attr("name");
    const QString lower = QString::fromStdString(name).toLower();
    const bool allowed = lower == QLatin1String("authorization") || lower == QLatin1String("cookie") ||
                         lower == QLatin1String("expires");
    // A value holding CR or LF is dropped, so a header value cannot split into further header
    // lines.
    if (header.name == "header" && allowed && header.text.find_first_of("\r\n") == std::string::npos)
      granted.headers.emplace_back(name, header.text);
  }
  return granted;
}

XmppFileUpload::XmppFileUpload(std::string domain, SendIq sendIq, QObject* parent)
    : QObject(parent), domain_(std::move(domain)), sendIq_(std::move(sendIq)) {}

// The queue is swapped out before any done is called. A done that starts a new upload then lands
// in the new, empty queue and starts a fresh discovery, instead of changing the vector being
// walked.
void XmppFileUpload::forget() {
  discovery_ = Discovery::Unknown;
  service_.clear();
  std::vector<Job> waiting;
  waiting.swap(waiting_);
  for (Job& job : waiting) job.done({}, error(ImErrorCode::kUserNotLoggedIn, "the session ended"));
}

// An empty learnt marks a real upload rather than a probe.
void XmppFileUpload::upload(const QString& path, Done done) { start(Job{path, std::move(done), {}}); }

void XmppFileUpload::learnStore(std::function<void(const std::optional<ChatFileStore>&)> learnt) {
  // A failed probe becomes nullopt. Otherwise the store is derived from the slot's GET address by
  // ChatFileStore::ofUpload.
  Done done = [learnt](const std::string& getUrl, const std::optional<Error>& error) {
    learnt(error ? std::nullopt : ChatFileStore::ofUpload(getUrl));
  };
  start(Job{{}, std::move(done), std::move(learnt)});
}

// Found sends the job for a slot at once. None fails it at once. Finding and Unknown queue it, and
// Unknown also starts a discovery.
void XmppFileUpload::start(Job job) {
  if (discovery_ == Discovery::None) {
    job.done({}, error(ImErrorCode::kFileServiceUnavailable, "the chat server offers no file upload"));
    return;
  }
  if (discovery_ == Discovery::Found) return requestSlot(std::move(job));
  // The job is queued before discover() runs because the owner's sendIq may answer synchronously
  // with an empty node (when nothing can be sent). In that case discovered() runs inside
  // discover() and must already find this job in the queue.
  waiting_.push_back(std::move(job));
  if (discovery_ == Discovery::Unknown) discover();
}

void XmppFileUpload::discover() {
  discovery_ = Discovery::Finding;
  QPointer<XmppFileUpload> self = this;
  sendIq_(discoQuery(domain_, kDiscoItemsNs), [self](const XmlNode& answer) {
    // The QPointer drops answers that arrive after this object is gone. The state check drops
    // answers from a discovery that forget() or an earlier success has already ended.
    if (!self || self->discovery_ != Discovery::Finding) return;
    const XmlNode* query = answer.attr("type") == "result" ? answer.child("query", kDiscoItemsNs) : nullptr;
    std::vector<std::string> items;
    if (query)
      for (const XmlNode& item : query->children)
        if (item.name == "item" && !item.attr("jid").empty()) items.push_back(item.attr("jid"));
    // An empty node (no answer in time) has no type, so it also ends here with no items, and the
    // state becomes None. It stays None until forget().
    if (items.empty()) return self->discovered({});
    // One counter is shared by every item's callback. It is decremented before the guard, so
    // answers that arrive late are still counted.
    auto unanswered = std::make_shared<std::size_t>(items.size());
    for (const std::string& jid : items) {
      self->sendIq_(discoQuery(jid, kDiscoInfoNs), [self, jid, unanswered](const XmlNode& info) {
        --*unanswered;
        if (!self || self->discovery_ != Discovery::Finding) return;
        const XmlNode* query = info.attr("type") == "result" ? info.child("query", kDiscoInfoNs) : nullptr;
        bool offers = false;
        if (query)
          for (const XmlNode& f : query->children) offers = offers || (f.name == "feature" && f.attr("var") == kHttpUploadNs);
        // The first item that names the upload feature wins; discovered() leaves Finding, so later
        // answers return at the guard. Example: with three items none of which offer upload, the
        // counter goes 2, 1, 0, and the third answer reports None.
        if (offers) self->discovered(jid);
        else if (*unanswered == 0) self->discovered({});
      });
    }
  });
}

// An empty service means no store. Queued jobs are passed through start() again, which now sends
// each one for a slot or fails it with kFileServiceUnavailable.
void XmppFileUpload::discovered(std::string service) {
  service_ = std::move(service);
  discovery_ = service_.empty() ? Discovery::None : Discovery::Found;
  qCInfo(lcOutside).noquote() << "XMPP: file upload" << (service_.empty() ? "not offered by the server" : "at")
                              << QString::fromStdString(service_);
  std::vector<Job> waiting;
  waiting.swap(waiting_);
  for (Job& job : waiting) start(std::move(job));
}

void XmppFileUpload::requestSlot(Job job) {
  // A probe asks for a slot for a one-byte PNG named "store.png" and never reads a file.
  const bool probe = static_cast<bool>(job.learnt);
  QByteArray body;
  std::string contentType = "image/png";
  std::string name = "store.png";
  if (!probe) {
    QFile file(job.path);
    // A file over 64 MiB is reported with the same code as one that cannot be opened.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) {
      job.done({}, error(ImErrorCode::kFileUnreadable, "the file cannot be read"));
      return;
    }
    body = file.readAll();
    // The content type comes from Qt's MIME database for the path, and the name is the file name
    // without its directory.
    contentType = QMimeDatabase().mimeTypeForFile(job.path).name().toStdString();
    name = QFileInfo(job.path).fileName().toStdString();
  }
  XmlNode iq("iq");
  iq.set("type", "get").set("to", service_);
  // Sends <request xmlns="urn:xmpp:http:upload:0" filename size content-type/> to the service
  // found. The size is the byte count of the body read above.
  iq.add(XmlNode("request", kHttpUploadNs))
      .set("filename", name)
      .set("size", std::to_string(probe ? 1 : body.size()))
      .set("content-type", contentType);
  QPointer<XmppFileUpload> self = this;
  // done is moved into the answer handler, so job.done must not be used after this point.
  sendIq_(std::move(iq), [self, probe, body, contentType, done = std::move(job.done)](const XmlNode& answer) {
    if (!self) return;
    // An empty node means no answer came in time or the session ended.
    if (answer.name.empty()) return done({}, error(ImErrorCode::kFileUploadFailed, "the upload service did not answer"));
    if (std::optional<UploadSlot> slot = uploadSlotOf(answer))
      return probe ? done(slot->getUrl, std::nullopt) : self->put(*slot, body, contentType, done);
    const XmlNode* refusal = answer.child("error");
    // A refusal counts as too large when either element carries its namespace itself, either the
    // upload namespace's file-too-large or the stanza error not-acceptable.
    const bool tooLarge = refusal && (refusal->child("file-too-large", kHttpUploadNs) ||
                                      refusal->child("not-acceptable", "urn:ietf:params:xml:ns:xmpp-stanzas"));
    qCInfo(lcOutside) << "XMPP: upload slot refused" << (tooLarge ? "(too large)" : "") << body.size() << "bytes";
    done({}, tooLarge ? error(ImErrorCode::kFileTooLarge, "the file is larger than the server takes")
                      : error(ImErrorCode::kFileUploadFailed, "the upload service refused the file"));
  });
}

// Content-Type is appended first, then the slot's filtered headers. The body is sent as read, and
// the GET address is copied so the reply handler does not depend on the slot.
void XmppFileUpload::put(const UploadSlot& slot, const QByteArray& body, const std::string& contentType, Done done) {
  platform::NetRequest request;
  request.verb = "PUT";
  request.url = QUrl(QString::fromStdString(slot.putUrl));
  request.silenceMs = kUploadTimeoutMs;
  request.maxBytes = 1024 * 1024;
  request.headers.append({"Content-Type", QByteArray::fromStdString(contentType)});
  for (const auto& [name, value] : slot.headers)
    request.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
  request.body = body;
  const std::string getUrl = slot.getUrl;
  platform::NetworkModule::shared().send(this, std::move(request), [getUrl, done = std::move(done)](const platform::NetReply& reply) {
    const int status = reply.status;
    if (status >= 200 && status <= 299) return done(getUrl, std::nullopt);
    // The reply's address carries the slot's secret: only the status is logged.
    qCInfo(lcOutside).noquote() << "XMPP: upload failed, HTTP status" << status << "network error" << reply.networkError;
    // 413 is the HTTP status for a payload that is too large.
    if (status == 413) return done({}, error(ImErrorCode::kFileTooLarge, "the file is larger than the server takes"));
    // Status 0 means no HTTP reply came back, so it is reported as not reaching the server. Any
    // other non-2xx status is named, for example "the upload was refused (HTTP 403)".
    done({}, error(ImErrorCode::kFileUploadFailed,
                   status ? "the upload was refused (HTTP " + std::to_string(status) + ")" : "the upload did not reach the server"));
  });
}

}  // namespace outside
