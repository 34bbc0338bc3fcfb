#include "service/NetWork.h"

#include "platform/AlertPresenter.h"
#include "platform/Config.h"
#include "platform/CryptoModule.h"
#include "platform/HttpTransport.h"
#include "platform/Log.h"
#include "platform/NotificationCenter.h"
#include "platform/RequestInFlight.h"
#include "platform/UserDefaults.h"
#include "service/Envelope.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QTimer>

#include <memory>

namespace {

std::unique_ptr<NetWork>& instanceSlot() {
  static std::unique_ptr<NetWork> slot;
  return slot;
}

const platform::Config& config() { return platform::Config::current(); }

// The raw reply as logged: the enciphered Data is left out, since anyone
// holding the envelope key could read the member's secrets back from a log.
std::string loggableRaw(const std::string& raw) {
  auto parsed = json::parse(raw);
  if (!parsed || !parsed->is_object()) return raw.size() > 512 ? raw.substr(0, 512) + "..." : raw;
  Json copy = *parsed;
  if (copy.contains("Data") && copy["Data"].is_string())
    copy["Data"] = "<" + std::to_string(copy["Data"].get_ref<const std::string&>().size()) + " cipher chars>";
  return json::dump(platform::redacted(copy));
}

void networkFailure(const NetWork::Block& faild, bool callFailure) {
  if (callFailure && faild) faild(Json(nullptr));
  platform::showTipAlert(kNetworkFailureText);
}

}  // namespace

NetWork& NetWork::getNetWork() {
  auto& slot = instanceSlot();
  if (!slot) slot.reset(new NetWork());
  return *slot;
}

void NetWork::resetForTesting() { instanceSlot().reset(); }

NetWork::NetWork() {
  auto text = platform::UserDefaults::standard().stringForKey(kLoginRecordKey);
  if (text) {
    auto parsed = json::parse(*text);
    // Only a dictionary is a member record; anything else starts signed out.
    if (parsed && parsed->is_object()) userInfoDic_ = std::move(*parsed);
    else qCWarning(lcNet) << "stored member record is unreadable; starting signed out";
  }
}

std::string NetWork::encryptWithContents(const std::string& text, unsigned type, const std::string& key) {
  return service::encryptWithContents(text, type, key);
}

void NetWork::startRequestWithParam(const Json& param, Block finish, Block faild) {
  // Sealing needs the cryptography module, which loads once the first frame
  // is drawn: a request made before it (the home screen's) leaves then. It is
  // on its way from now all the same (the overlay shown for it waits with
  // it); sealAndSend counts it on from there.
  auto waiting = std::make_shared<platform::RequestInFlight>();
  platform::CryptoModule::shared().whenReady(
      QCoreApplication::instance(),
      [param, finish = std::move(finish), faild = std::move(faild), waiting]() mutable {
        if (!platform::CryptoModule::shared().primitives()) {
          qCInfo(lcNet).noquote() << "request failed: no cryptography module to seal it";
          // Later, as a dead network's failure comes.
          QTimer::singleShot(0, QCoreApplication::instance(), [faild = std::move(faild), waiting] {
            networkFailure(faild, true);
            waiting->end();
          });
          return;
        }
        sealAndSend(param, std::move(finish), std::move(faild));
        waiting->end();
      });
}

void NetWork::sealAndSend(const Json& param, Block finish, Block faild) {
  // Until its reply has been handled, whichever callback it called, if any.
  auto inFlight = std::make_shared<platform::RequestInFlight>();
  const auto& cfg = config();
  const service::RequestEnvelope env = service::makeEnvelope(param, cfg.envelopeKey(), cfg.signingConstant());
  qCDebug(lcNet).noquote() << "request" << QString::fromStdString(json::dump(platform::redacted(param)));
  platform::HttpTransport::instance().postForm(
      cfg.serviceBase() + "/api/index", {{"signature", env.signature}, {"cipherText", env.cipherText}},
      [finish = std::move(finish), faild = std::move(faild), inFlight](
          const platform::HttpReply& reply) {
        const service::ReplyEnvelope r = service::openReply(reply, config().envelopeKey());
        if (r.transportFailure) {
          qCInfo(lcNet).noquote() << "request failed:" << (reply.error.isEmpty() ? "not a reply envelope" : reply.error);
          networkFailure(faild, true);
        } else {
          deliver(r, true, finish, faild);
        }
        inFlight->end();
      });
}

void NetWork::updataImageToServer(const QImage& image, Block finish, Block faild) {
  std::vector<platform::FormField> fields;
  const std::string id = memberId();
  if (!id.empty()) fields.push_back({"userid", id});
  QByteArray jpeg;
  QBuffer buffer(&jpeg);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPEG", 50);
  platform::FilePart part{"headimg", "headimg.jpeg", "image/jpeg", jpeg};
  platform::HttpTransport::instance().postMultipart(
      config().serviceBase() + "/api/HeadImg", fields, part,
      [finish = std::move(finish), faild = std::move(faild),
       inFlight = std::make_shared<platform::RequestInFlight>()](const platform::HttpReply& reply) {
        // A failed upload tells the member, but its failure callback is not called.
        const service::ReplyEnvelope r = service::openReply(reply, config().envelopeKey());
        if (r.transportFailure) networkFailure(faild, false);
        else deliver(r, false, finish, faild);
        inFlight->end();
      });
}

void NetWork::deliver(const service::ReplyEnvelope& r, bool logRaw, const Block& finish, const Block& faild) {
  // Both diagnostics cost a parse; skip them when nobody reads the log.
  if (lcNet().isInfoEnabled()) {
    if (logRaw) qCInfo(lcNet).noquote() << QString::fromStdString(loggableRaw(r.rawText));
    if (r.dataWasText)
      qCInfo(lcNet).noquote() << "responstring == \n" << QString::fromStdString(platform::redactedText(r.decipheredData));
  }
  const Json& copy = r.reply;
  if (json::intValue(copy, "Result") == 0) {
    if (json::isText(copy, "Msg")) platform::showTipAlert(copy["Msg"].get<std::string>());
    if (faild) faild(copy);
  }
  if (json::intValue(copy, "Result") == 1) {
    if (finish) {
      static const Json nothing;
      auto it = copy.find("Data");
      finish(it == copy.end() ? nothing : *it);  // the payload itself, not a copy of it
    }
  }
}

std::string NetWork::memberId() const {
  return userInfoDic_ ? json::stringValue(*userInfoDic_, "memberId") : std::string();
}

void NetWork::setUserInfoDic(std::optional<Json> record) {
  if (record && record->is_null()) record.reset();
  userInfoDic_ = std::move(record);
}

void NetWork::persist(const Json& record) {
  auto& defaults = platform::UserDefaults::standard();
  defaults.setString(kLoginRecordKey, json::dump(record));
  defaults.synchronize();
}

void NetWork::storeLoginRecord(const Json& record) {
  setUserInfoDic(record);
  persist(record);
  platform::NotificationCenter::defaultCenter().post("userloginApp");
}

void NetWork::userInfoValueChange(const std::string& key, const Json& value) {
  if (value.is_null()) return;
  Json record = userInfoDic_ ? *userInfoDic_ : Json::object();
  record[key] = value;
  setUserInfoDic(record);
  persist(record);
}

bool NetWork::loginOutCleanData() {
  auto& defaults = platform::UserDefaults::standard();
  std::optional<Json> record = std::move(userInfoDic_);
  const std::optional<std::string> stored = defaults.stringForKey(kLoginRecordKey);
  setUserInfoDic(std::nullopt);
  defaults.removeObject(kLoginRecordKey);
  defaults.synchronize();
  if (!defaults.fileContains(kLoginRecordKey)) return true;
  qCWarning(lcApp) << "sign-out: the member record could not be removed from the preferences file";
  setUserInfoDic(std::move(record));
  if (stored) defaults.setString(kLoginRecordKey, *stored);
  return false;
}
