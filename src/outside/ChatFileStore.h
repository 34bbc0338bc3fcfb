#pragma once
// The chat server's file store, the one place chat pictures are fetched from:
// one origin (scheme, host and port) and one folder on it, learnt from the
// address the server gives for an upload. A contact's message could otherwise
// make the program fetch any address on the server's host (another port,
// another path) and show or tell what answers there.
//
// Addresses are compared as the server would read them: the scheme and host
// in lower case, the port with the scheme's default filled in, the path
// decoded. An address with user info, or with a "." or ".." segment or a
// backslash in its decoded path, is held by no store; the folder must end on
// a segment boundary ("/file_share/" holds "/file_share/a/b.png", not
// "/file_share_old/b.png"). Another name of the same host ("localhost" for
// "127.0.0.1") is another host: nothing is resolved; an IPv4 address counts
// however it is written ("127.1" is "127.0.0.1").
#include <QString>
#include <QUrl>

#include <optional>
#include <string>

namespace outside {

class ChatFileStore {
 public:
  // The store of an upload's download address: its origin, and its path less
  // the file's name and the folder the upload was given of its own (each
  // upload gets a new one). nullopt for an address no store could hold.
  static std::optional<ChatFileStore> ofUpload(const std::string& downloadUrl);

  bool holds(const QUrl& url) const;
  bool holds(const std::string& url) const;
  // The store as an address prefix, for logs.
  QString prefix() const;

 private:
  ChatFileStore() = default;
  QString scheme_;
  QString host_;
  int port_ = 0;
  QString folder_;  // decoded, starts and ends with "/"
};

}  // namespace outside
