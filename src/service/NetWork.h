#pragma once
// The application's only road to the service. Every operation is a dictionary of
// strings naming itself by "businessType"; it travels enciphered and signed, and
// the reply's payload comes back deciphered to the caller on the main thread.
// The client itself tells the member about service and network errors, so a
// failure callback only restores its screen.
#include "platform/Json.h"

#include <QImage>

#include <functional>
#include <optional>
#include <string>

namespace service {
struct ReplyEnvelope;
}

class NetWork {
 public:
  // Receives the payload (finish) or the whole reply (failure); a null Json
  // means "nothing": no Data in the reply, or a failure on the way.
  using Block = std::function<void(const Json&)>;

  // The one instance, created on first use; creation loads the cached member record.
  static NetWork& getNetWork();

  void startRequestWithParam(const Json& param, Block finish, Block faild);
  // The avatar as a plain multipart post, outside the envelope.
  void updataImageToServer(const QImage& image, Block finish, Block faild);
  // Type 0 enciphers to Base64, type 1 deciphers Base64 to text ("" on failure).
  static std::string encryptWithContents(const std::string& text, unsigned type, const std::string& key);

  // The signed-in member's record; nullptr while signed out.
  const Json* userInfoDic() const { return userInfoDic_ ? &*userInfoDic_ : nullptr; }
  // Replaces the cached record only; the stored preference is left alone.
  void setUserInfoDic(std::optional<Json> record);
  // Changes one key and stores the whole record again; a null value changes nothing.
  void userInfoValueChange(const std::string& key, const Json& value);
  // Forgets the record and removes it from the preferences, also from a full
  // disk. False when the preferences file still holds it even so (it cannot
  // be changed at all): the record is kept then, as the next launch would
  // find it, and the member is still signed in.
  bool loginOutCleanData();
  // What sign-in and registration do with the reply payload: cache it, store
  // it, synchronise, then post "userloginApp".
  void storeLoginRecord(const Json& record);
  // The member id, "" while signed out.
  std::string memberId() const;

  // Drops the instance so the next getNetWork() starts afresh, as a new launch would.
  static void resetForTesting();

 private:
  NetWork();
  void persist(const Json& record);
  // Alerts and callbacks for a reply that arrived: service failure, success, or neither.
  static void deliver(const service::ReplyEnvelope& reply, bool logRaw, const Block& finish, const Block& faild);
  // Seals the request in its envelope and posts it (the cryptography module loaded).
  static void sealAndSend(const Json& param, Block finish, Block faild);

  std::optional<Json> userInfoDic_;
};

// Preference key of the stored member record.
inline constexpr const char* kLoginRecordKey = "loginJsonStrng";
inline constexpr const char* kNetworkFailureText = "网络不给力,请稍后重试";
