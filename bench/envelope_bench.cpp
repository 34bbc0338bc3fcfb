// The envelope's own cost against the bare cryptography it cannot avoid: one
// typical 1 KB operation enciphered and signed, and a reply of the same size
// deciphered and parsed; the floor is the same DES and MD5 functions alone on
// the same bytes.
#include "platform/HttpTransport.h"
#include "platform/Json.h"
#include "service/Cipher.h"
#include "service/Envelope.h"

#include "Floors.h"

#include <benchmark/benchmark.h>

#include <QCryptographicHash>

#define OPENSSL_SUPPRESS_DEPRECATED  // the block functions the envelope's module uses
#include <openssl/des.h>

#include <cstring>

namespace {

const std::string kKey = "5E3A9C1F";
const std::string kConst = "qWkTzRbXmPfLsHdNvGcJyEaU";

Json typicalOperation() {
  Json op;
  op["businessType"] = "1028";
  op["memberId"] = "100234";
  op["providerId"] = "12";
  op["sendName"] = "王小明";
  op["sendMobile"] = "13812345678";
  op["sendAddress"] = "浙江省杭州市西湖区文三路 398 号东方通信大厦 7 楼";
  op["receiveName"] = "李华";
  op["receiveMobile"] = "13987654321";
  op["receiveAddress"] = "上海市浦东新区张江高科技园区碧波路 690 号 3 号楼 502 室";
  op["goodsType"] = "文件";
  op["weight"] = "2";
  std::string remark;
  while (json::dump(op).size() + remark.size() < 1000) remark += "请下午三点以后上门取件，谢谢。";
  op["remark"] = remark;
  return op;
}

platform::HttpReply replyFor(const Json& payload) {
  Json reply;
  reply["Result"] = 1;
  reply["Msg"] = "";
  reply["Data"] = service::encryptWithContents(json::dump(payload), 0, kKey);
  platform::HttpReply http;
  http.transportOk = true;
  http.status = 200;
  http.contentType = "application/json; charset=utf-8";
  http.body = QByteArray::fromStdString(json::dump(reply));
  return http;
}

void BM_EnvelopeRoundTrip(benchmark::State& state) {
  const Json op = typicalOperation();
  const platform::HttpReply http = replyFor(op);
  service::RequestEnvelope env;
  service::ReplyEnvelope reply;
  for (auto _ : state) {
    env = service::makeEnvelope(op, kKey, kConst);
    benchmark::DoNotOptimize(env);
    reply = service::openReply(http, kKey);
    benchmark::DoNotOptimize(reply);
  }
  // The work happened only if the request opens on the service's side and
  // the reply's payload came back whole.
  const std::optional<Json> opened = service::openEnvelope(env, kKey, kConst);
  const Json* data = json::find(reply.reply, "Data");
  if (!opened || *opened != op || !data || *data != op)
    state.SkipWithError("the envelope did not seal the operation or open the reply");
  state.SetLabel(std::to_string(json::dump(op).size()) + " byte operation");
}
BENCHMARK(BM_EnvelopeRoundTrip);

// DES-CBC with the key as IV and PKCS #7 padding, through OpenSSL's block
// functions, as the envelope's cryptography module does.
std::string desCbc(const std::string& in, bool encrypt) {
  DES_cblock key;
  std::memcpy(key, kKey.data(), 8);
  DES_key_schedule schedule;
  DES_set_key_unchecked(&key, &schedule);
  DES_cblock iv;
  std::memcpy(iv, kKey.data(), 8);
  std::string bytes = in;
  if (encrypt) bytes.append(8 - in.size() % 8, static_cast<char>(8 - in.size() % 8));
  std::string out(bytes.size(), '\0');
  DES_ncbc_encrypt(reinterpret_cast<const unsigned char*>(bytes.data()), reinterpret_cast<unsigned char*>(out.data()),
                   static_cast<long>(bytes.size()), &schedule, &iv, encrypt ? DES_ENCRYPT : DES_DECRYPT);
  if (!encrypt && !out.empty()) out.resize(out.size() - static_cast<unsigned char>(out.back()));
  return out;
}

// The floor: the same bytes through the same block functions alone. DES-CBC
// out; one MD5 over as many bytes as the envelope signs (its Base64 text and
// the constant's digest, which it keeps from the request before); DES-CBC
// back. What the envelope adds (Base64, JSON, copies) is what the ratio shows.
void BM_RawCryptoSameBytes(benchmark::State& state) {
  const std::string plain = json::dump(typicalOperation());
  const std::string cipherBytes = desCbc(plain, true);
  const std::string signedText(service::cipher::base64Encode(cipherBytes).size() + 32, 'k');
  std::string out, back;
  QByteArray digest;
  for (auto _ : state) {
    out = desCbc(plain, true);
    digest = QCryptographicHash::hash(QByteArrayView(signedText.data(), static_cast<qsizetype>(signedText.size())),
                                      QCryptographicHash::Md5);
    back = desCbc(cipherBytes, false);
    benchmark::DoNotOptimize(out);
    benchmark::DoNotOptimize(digest);
    benchmark::DoNotOptimize(back);
  }
  // What went out deciphers back, and what came back is the operation.
  if (out != cipherBytes || desCbc(out, false) != plain || back != plain || digest.size() != 16)
    state.SkipWithError("the raw DES and MD5 did not round-trip the operation");
}
BENCHMARK(BM_RawCryptoSameBytes);

}  // namespace

int main(int argc, char** argv) {
  return bench::runWithFloors(argc, argv, {{"BM_EnvelopeRoundTrip", "BM_RawCryptoSameBytes", ""}});
}
