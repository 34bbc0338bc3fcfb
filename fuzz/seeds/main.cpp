// velko-fuzz-seeds OUTDIR
// Starting inputs for the fuzz targets, made by the development service: it
// runs with the repository's sample fixtures and sample road, answers a walk
// through the operations it knows (and each way it can misbehave), and every
// answer is written as it came over the wire. OUTDIR gets one folder per
// target ("reply", "json", "config", "member-record"), files named by content.
#include "harness/Harness.h"
#include "service/Envelope.h"
#include "support/devservice/DevService.h"
#include "support/devservice/SampleRoad.h"
#include "support/devservice/SampleShipping.h"

#include <httplib.h>

#include <QCryptographicHash>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace fs = std::filesystem;
using devservice::Misbehaviour;

namespace {

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Writer {
 public:
  explicit Writer(fs::path root) : root_(std::move(root)) {}
  void add(const std::string& target, const std::string& bytes) {
    const fs::path dir = root_ / target;
    fs::create_directories(dir);
    const QByteArray name = QCryptographicHash::hash(QByteArray::fromStdString(bytes), QCryptographicHash::Sha1).toHex();
    std::ofstream(dir / name.toStdString(), std::ios::binary) << bytes;
    ++count_;
  }
  int count() const { return count_; }

 private:
  fs::path root_;
  int count_ = 0;
};

// The operations the sample service answers, with the keys its sample road reads.
std::vector<Json> walk() {
  const Json member{{"memberId", devservice::SampleRoad::kMemberId}};
  auto op = [&](const char* code, Json keys = Json::object()) {
    Json o{{"businessType", code}};
    for (auto it = keys.begin(); it != keys.end(); ++it) o[it.key()] = *it;
    return o;
  };
  return {
      op("1002", {{"landType", "1"}, {"mobileNo", "13800138000"}, {"password", "dev-pass"}}),
      op("1002", {{"landType", "1"}, {"mobileNo", ""}}),
      op("1010"),
      op("1018", member),
      op("1016"),
      op("1022"),
      op("1056", member),
      op("1023", {{"providerId", "1"}, {"typeId", "1"}}),
      op("1023", {{"providerId", "1"}, {"typeId", "2"}}),
      op("1023", {{"typeId", "1"}}),
      op("1024", {{"memberId", "10086"}, {"roleType", "1"}, {"pageIndex", "1"}}),
      op("1024", {{"memberId", "10086"}, {"roleType", "2"}, {"searchType", "1"}, {"search", "李"}}),
      op("1025", {{"memberId", "10086"}, {"roleType", "2"}, {"name", "王五"}, {"mobileNo", "13700137000"},
                  {"province", "北京市"}, {"municipal", "北京市"}, {"county", "朝阳区"}, {"detail", "建国路1号"}}),
      op("1026", {{"memberId", "10086"}, {"roleType", "2"}, {"addressId", "no-such"}}),
      op("1028", {{"memberId", "10086"}, {"providerId", "1"}, {"postname", "张小明"}, {"postmobileNo", "13800138000"},
                  {"acceptancename", "李四"}, {"acceptancemobileNo", "13900139000"}, {"goodType", "文件"},
                  {"goodWeight", "1kg以内"}, {"comments", "轻拿轻放"}}),
      op("1028", member),
      op("1030", {{"orderId", "VL202412010001"}}),
      op("1030", {{"orderId", "VL202411200002"}}),
      op("1030", {{"orderId", "VL202411150003"}}),
      op("1030", {{"orderId", "none"}}),
      op("1999"),
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velko-fuzz-seeds OUTDIR\n";
    return 2;
  }
  fuzzharness::setUp();
  Writer out(argv[1]);
  const fs::path fixtures = VELKO_FIXTURES_DIR;
  const platform::Config config = devservice::developmentConfig();

  devservice::DevService service(config);
  devservice::SampleShipping book;
  devservice::SampleRoad road(&book);
  for (const char* name : {"dev-replies.json", "dev-replies-shipping.json"}) {
    service.loadFixtureFile((fixtures / name).string());
    road.learnProviders(json::parse(readFile(fixtures / name)).value_or(Json()));
  }
  service.setHandler(road.handlerOver(book.handler()));
  service.start();

  httplib::Client client("127.0.0.1", service.port());
  client.set_read_timeout(10, 0);
  auto post = [&](const Json& op) {
    const auto env = service::makeEnvelope(op, config.envelopeKey(), config.signingConstant());
    const QByteArray form = platform::encodeForm({{"signature", env.signature}, {"cipherText", env.cipherText}});
    return client.Post("/api/index", form.toStdString(), "application/x-www-form-urlencoded; charset=utf-8");
  };
  // One answer as the client takes it: the body with its label, its payload, and the member record it may carry.
  auto keep = [&](const httplib::Result& res, const Json& op) {
    if (!res) return;
    const std::string type = res->get_header_value("Content-Type");
    out.add("reply", std::string(1, static_cast<char>(fuzzharness::replyTypeByte(type))) + res->body);
    out.add("json", res->body);
    const std::optional<Json> reply = json::parse(res->body);
    const Json* data = reply ? json::find(*reply, "Data") : nullptr;
    if (!data || !data->is_string()) return;
    const std::string payload = service::encryptWithContents(data->get<std::string>(), 1, config.envelopeKey());
    out.add("json", payload);
    const int result = static_cast<int>(json::intValue(*reply, "Result"));
    out.add("reply", std::string(1, static_cast<char>(fuzzharness::payloadResultByte(result))) + payload);
    if (json::stringValue(op, "businessType") == "1002") out.add("member-record", payload);
  };

  for (const Json& op : walk()) keep(post(op), op);
  for (Misbehaviour m : {Misbehaviour::EmptyBody, Misbehaviour::EmptyUnacceptedBody, Misbehaviour::SingleSpace,
                         Misbehaviour::RawLineBreaks, Misbehaviour::NotJson, Misbehaviour::HtmlContentType,
                         Misbehaviour::PlainContentType, Misbehaviour::UnacceptedContentType}) {
    service.misbehaveNext(m);
    keep(post(walk().front()), walk().front());
  }
  service.stop();

  out.add("config", readFile(VELKO_DEV_CONFIG));
  std::cout << out.count() << " seeds written under " << argv[1] << std::endl;
  return 0;
}
