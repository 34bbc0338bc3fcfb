// The in-process instant-messaging service used on the desktop.
#include "outside/InstantMessagingClient.h"
#include "outside/OutsideLog.h"

#include <QCryptographicHash>
#include <QUuid>

#include <map>
#include <mutex>

namespace outside {

namespace {


// Keeps registered accounts, the signed-in name and the device token in memory under one mutex, so
// nothing outlives the process. An empty username_ means nobody is logged in, and every login
// check reads exactly that.
class DesktopInstantMessagingClient final : public InstantMessagingClient {
 public:
  bool isLoggedIn() const override {
    std::lock_guard lock(mutex_);
    return !username_.empty();
  }
  std::string currentUsername() const override {
    std::lock_guard lock(mutex_);
    return username_;
  }

 protected:
  // An empty appKey is refused and initialized_ stays false, so register, login and token binding
  // then answer kNotInitialized.
  std::optional<Error> doInitialize(const ImOptions& options) override {
    if (options.appKey.empty()) {
      qCWarning(lcOutside) << "IM: no application key configured; the client stays uninitialised";
      return error(ImErrorCode::kInvalidAppKey, "no application key");
    }
    std::lock_guard lock(mutex_);
    initialized_ = true;
    qCInfo(lcOutside) << "IM: started for" << QString::fromStdString(options.appKey)
                      << (options.isSandbox ? "(sandbox)" : "") << "- accounts are kept in this process only";
    return std::nullopt;
  }

  // The checks run under the lock, but delegates are told only after it is released. A delegate
  // that calls back into isLoggedIn would otherwise lock the non-recursive mutex_ a second time.
  std::optional<Error> doLogin(const std::string& username, const std::string& password) override {
    std::optional<Error> refusal;
    bool connectedNow = false;
    {
      std::lock_guard lock(mutex_);
      refusal = checkCredentials(username, password);
      if (!refusal) {
        const auto it = accounts_.find(username);
        if (it == accounts_.end()) {
          refusal = error(ImErrorCode::kUserNotFound, "user does not exist");
        } else if (it->second.passwordHash != hash(it->second.salt, password)) {
          refusal = error(ImErrorCode::kUserAuthenticationFailed, "wrong password");
        } else {
          // A new member signing in replaces the previous chat account.
          connectedNow = username_.empty();
          // Only a login made while nobody is signed in reports Connected. A second login just
          // swaps the name, with no event.
          username_ = username;
        }
      }
    }
    if (refusal) {
      qCInfo(lcOutside) << "IM: login of" << QString::fromStdString(username) << "refused:" << refusal->code
                        << QString::fromStdString(refusal->description);
      return refusal;
    }
    if (connectedNow) forEachClientDelegate([](ImClientDelegate& d) { d.connectionStateDidChange(ImConnectionState::Connected); });
    return std::nullopt;
  }

  // Credentials are checked first, so a client that was never started reports kNotInitialized even
  // for a name that is already taken.
  std::optional<Error> doRegisterUser(const std::string& username, const std::string& password) override {
    std::lock_guard lock(mutex_);
    if (auto refusal = checkCredentials(username, password)) return refusal;
    if (accounts_.count(username)) return error(ImErrorCode::kUserAlreadyExist, "user already exists");
    Account account;
    // Each account gets its own fresh 16-byte random salt, so two accounts with the same password
    // store different hashes.
    account.salt = QUuid::createUuid().toRfc4122();
    account.passwordHash = hash(account.salt, password);
    accounts_.emplace(username, std::move(account));
    return std::nullopt;
  }

  // Always succeeds. Disconnected is sent only if someone was signed in, so a repeated logout is
  // silent. Without unbindDeviceToken the stored token is kept.
  std::optional<Error> doLogout(bool unbindDeviceToken) override {
    bool wasConnected = false;
    {
      std::lock_guard lock(mutex_);
      wasConnected = !username_.empty();
      username_.clear();
      if (unbindDeviceToken) deviceToken_.clear();
    }
    if (wasConnected)
      forEachClientDelegate([](ImClientDelegate& d) { d.connectionStateDidChange(ImConnectionState::Disconnected); });
    return std::nullopt;
  }

  std::optional<Error> doBindDeviceToken(const QByteArray& deviceToken) override {
    std::lock_guard lock(mutex_);
    if (!initialized_) return error(ImErrorCode::kNotInitialized, "client not started");
    deviceToken_ = deviceToken;
    return std::nullopt;
  }

  ImResult<ImPushOptions> doGetPushOptionsFromServer() override {
    std::lock_guard lock(mutex_);
    if (username_.empty()) return {{}, notLoggedIn()};
    return {ImPushOptions{username_, false, false}, std::nullopt};
  }

  std::vector<ImGroup> doGetJoinedGroups() override { return {}; }

  ImResult<std::vector<ImGroup>> doGetMyGroupsFromServer() override {
    std::lock_guard lock(mutex_);
    if (username_.empty()) return {{}, notLoggedIn()};
    // Returns an empty group list and no error once logged in.
    return {};
  }

  std::vector<std::string> doGetGroupsWithoutPushNotification() override { return {}; }

  // currentUsername() locks and unlocks by itself, so mutex_ is not held while the message is
  // stored or the completion runs. A message with no conversationId is not stored and comes back
  // as a Failed copy. With a conversation but nobody signed in, the message is stored as Failed
  // and reported with kUserNotLoggedIn.
  void doSendMessage(const ImMessage& message, SendCompletion completion) override {
    const std::string username = currentUsername();
    ImMessage stored = message;
    std::optional<Error> refusal;
    if (message.conversationId.empty()) {
      refusal = error(ImErrorCode::kGeneral, "message without a conversation");
      stored.status = ImMessageStatus::Failed;
    } else {
      if (username.empty()) refusal = notLoggedIn();
      // Kept even when refused, as failed, so the sender can try again.
      stored = storeOutgoing(message, username, refusal ? ImMessageStatus::Failed : ImMessageStatus::Succeed);
    }
    // Runs synchronously, before doSendMessage returns; an empty completion is skipped.
    if (completion) completion(stored, refusal);
  }

  std::optional<Error> doSendMessageReadAck(const ImMessage& message) override {
    if (!isLoggedIn()) return notLoggedIn();
    return storeReadAck(message);
  }

  std::optional<Error> doLeaveChatroom(const std::string&) override {
    if (!isLoggedIn()) return notLoggedIn();
    return std::nullopt;
  }

 private:
  struct Account {
    QByteArray salt;
    QByteArray passwordHash;
  };

  static QByteArray hash(const QByteArray& salt, const std::string& password) {
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(salt);
    h.addData(QByteArray::fromStdString(password));
    return h.result();
  }

  static Error notLoggedIn() { return error(ImErrorCode::kUserNotLoggedIn, "not logged in"); }

  // Caller holds mutex_.
  std::optional<Error> checkCredentials(const std::string& username, const std::string& password) const {
    // The order fixes which error wins. For example, ("", "") on a started client gives
    // kInvalidUsername, not kInvalidPassword.
    if (!initialized_) return error(ImErrorCode::kNotInitialized, "client not started");
    if (username.empty()) return error(ImErrorCode::kInvalidUsername, "empty user name");
    if (password.empty()) return error(ImErrorCode::kInvalidPassword, "empty password");
    return std::nullopt;
  }

  // Mutable so that the const readers isLoggedIn and currentUsername can lock it.
  mutable std::mutex mutex_;
  bool initialized_ = false;
  // Keyed by the exact username, so registering the same name again is refused, and the first
  // account is kept.
  std::map<std::string, Account> accounts_;
  std::string username_;
  QByteArray deviceToken_;
};

}  // namespace

// Each call builds a separate client with no accounts that is not yet initialised.
std::unique_ptr<InstantMessagingClient> makeDesktopInstantMessagingClient() {
  return std::make_unique<DesktopInstantMessagingClient>();
}

}  // namespace outside
