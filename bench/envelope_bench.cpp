// The envelope's own cost against the bare OpenSSL work it cannot avoid:
// one typical 1 KB operation enciphered and signed, and a reply of the same
// size deciphered and parsed.
#include "platform/HttpTransport.h"
#include "platform/Json.h"
#include "service/Cipher.h"
#include "service/Envelope.h"

#include <benchmark/benchmark.h>

#include <openssl/evp.h>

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
  for (auto _ : state) {
    auto env = service::makeEnvelope(op, kKey, kConst);
    benchmark::DoNotOptimize(env);
    auto reply = service::openReply(http, kKey);
    benchmark::DoNotOptimize(reply);
  }
  state.SetLabel(std::to_string(json::dump(op).size()) + " byte operation");
}
BENCHMARK(BM_EnvelopeRoundTrip);

// The same bytes through OpenSSL alone: DES-CBC out, two MD5s, DES-CBC back.
void BM_RawOpensslSameBytes(benchmark::State& state) {
  const std::string plain = json::dump(typicalOperation());
  const std::string cipherBytes = service::cipher::desCbc(plain, kKey, true);
  const auto* des = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
  const auto* key = reinterpret_cast<const unsigned char*>(kKey.data());
  std::string out(plain.size() + 16, '\0');
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int dlen = 0;
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  for (auto _ : state) {
    int n1 = 0, n2 = 0;
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    EVP_CipherInit_ex2(ctx, des, key, key, 1, nullptr);
    EVP_CipherUpdate(ctx, o, &n1, reinterpret_cast<const unsigned char*>(plain.data()), int(plain.size()));
    EVP_CipherFinal_ex(ctx, o + n1, &n2);
    EVP_Digest(kConst.data(), kConst.size(), digest, &dlen, EVP_md5(), nullptr);
    EVP_Digest(out.data(), size_t(n1 + n2), digest, &dlen, EVP_md5(), nullptr);
    EVP_CipherInit_ex2(ctx, des, key, key, 0, nullptr);
    EVP_CipherUpdate(ctx, o, &n1, reinterpret_cast<const unsigned char*>(cipherBytes.data()), int(cipherBytes.size()));
    EVP_CipherFinal_ex(ctx, o + n1, &n2);
    benchmark::DoNotOptimize(digest);
    benchmark::DoNotOptimize(out);
  }
  EVP_CIPHER_CTX_free(ctx);
}
BENCHMARK(BM_RawOpensslSameBytes);

}  // namespace

BENCHMARK_MAIN();
