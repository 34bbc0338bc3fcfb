#pragma once
// Files to the chat server's HTTP file store (XMPP HTTP File Upload): the
// store is found once per session among the server's items (the one whose
// information names the upload feature), a slot is asked for with the file's
// name, size and type, the file is PUT to the slot's address with the headers
// the slot names, and the slot's GET address is what the message carries.
// Every way this can fail ends in one answer with an error code of its own
// (no store, too large, the upload refused or the network down), never a hang:
// the server's answers wait at most the client's own time limit, an upload at
// most a minute.
#include "outside/ChatFileStore.h"
#include "outside/Error.h"
#include "outside/XmlNode.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>


namespace outside {

inline constexpr const char* kHttpUploadNs = "urn:xmpp:http:upload:0";

// The parts of a slot the server granted.
struct UploadSlot {
  std::string putUrl;
  std::vector<std::pair<std::string, std::string>> headers;  // only those the protocol lets through
  std::string getUrl;
};
// The slot in an answer to a slot request; nullopt when the answer grants
// none or names addresses that are not http(s).
std::optional<UploadSlot> uploadSlotOf(const XmlNode& answer);

class XmppFileUpload : public QObject {
  Q_OBJECT
 public:
  // Sends an iq and hands its answer over; an empty node when none came in time.
  using SendIq = std::function<void(XmlNode iq, std::function<void(const XmlNode& answer)> answered)>;
  using Done = std::function<void(const std::string& getUrl, const std::optional<Error>& error)>;

  XmppFileUpload(std::string domain, SendIq sendIq, QObject* parent = nullptr);

  // Uploads the file at path; done is called once.
  void upload(const QString& path, Done done);
  // Learns where the store keeps files: asks for a slot for a one-byte
  // picture that is never sent, and takes the store of its download address.
  // learnt is called once, with nullopt when the server offers no store or
  // did not answer.
  void learnStore(std::function<void(const std::optional<ChatFileStore>& store)> learnt);
  // A new session finds the store again.
  void forget();

 private:
  struct Job {
    QString path;
    Done done;
    std::function<void(const std::optional<ChatFileStore>&)> learnt;  // set: a slot only, nothing put
  };
  void start(Job job);
  void discover();
  void discovered(std::string service);
  void requestSlot(Job job);
  void put(const UploadSlot& slot, const QByteArray& body, const std::string& contentType, Done done);

  std::string domain_;
  SendIq sendIq_;
  enum class Discovery { Unknown, Finding, Found, None } discovery_ = Discovery::Unknown;
  std::string service_;
  std::vector<Job> waiting_;
};

}  // namespace outside
