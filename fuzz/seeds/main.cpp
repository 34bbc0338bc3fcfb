// velko-fuzz-seeds OUTDIR
// Starting inputs for the fuzz targets, made by the development service: it
// runs with the repository's sample fixtures and sample world, answers a walk
// through the operations it knows (and each way it can misbehave), and every
// answer is written as it came over the wire (and its payload, for the
// records the shipping screens read and the list screens' pages). OUTDIR gets
// one folder per target ("reply", "json", "config", "member-record",
// "shipping-records" and the "-pages" targets), files named by content; the
// other targets start from the committed corpus alone.
#include "harness/Harness.h"
#include "service/Envelope.h"
#include "support/devservice/DevService.h"
#include "support/devservice/ServedWorld.h"
#include "support/devservice/TemporaryStore.h"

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

// A walk through the operations the sample service answers: each code with
// the sample member and the keys its handlers read (a handler reads only its
// own), sign-in with the development credentials and a wrong password, the
// detail of each sample order, and an unknown code.
std::vector<Json> walk() {
  namespace sample = devservice::sample;
  const Json common{{"memberId", sample::kMemberId}, {"providerId", "1"}, {"typeId", "1"},
                    {"roleType", "1"},               {"pageIndex", "1"},  {"orderId", sample::kPayableOrderId},
                    {"name", "王五"},                {"mobileNo", "13700137000"}, {"province", "北京市"},
                    {"municipal", "北京市"},         {"county", "朝阳区"}, {"detail", "建国路1号"},
                    {"postname", "张小明"},          {"postmobileNo", sample::kMobileNo},
                    {"acceptancename", "李四"},      {"acceptancemobileNo", "13900139000"},
                    {"goodType", "文件"},            {"goodWeight", "1kg以内"}, {"comments", "轻拿轻放"}};
  auto op = [](const char* code, const Json& keys) {
    Json o{{"businessType", code}};
    for (auto it = keys.begin(); it != keys.end(); ++it) o[it.key()] = *it;
    return o;
  };
  std::vector<Json> ops = {
      op("1002", {{"landType", "1"}, {"mobileNo", sample::kMobileNo}, {"password", sample::kPassword}}),
      op("1002", {{"landType", "1"}, {"mobileNo", sample::kMobileNo}, {"password", "wrong"}}),
  };
  for (const char* code : {"1010", "1013", "1014", "1016", "1018", "1022", "1023", "1024", "1025", "1027", "1028",
                           "1029", "1030", "1031", "1032", "1034", "1037", "1054", "1056", "1060", "1064", "1026"})
    ops.push_back(op(code, common));
  for (const char* order : {"VL202412010001", "VL202411200002", "VL202411150003", "none"})
    ops.push_back(op("1030", {{"memberId", sample::kMemberId}, {"orderId", order}}));
  ops.push_back(op("1024", {{"memberId", sample::kMemberId}, {"roleType", "2"}, {"searchType", "1"}, {"search", "李"}}));
  ops.push_back(op("1999", Json::object()));
  return ops;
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

  devservice::TemporaryStore world;
  devservice::DevService service(config);
  devservice::ServedWorld served(world.store(), config);
  for (const char* name : {"dev-replies.json", "dev-replies-shipping.json", "regions.json"}) {
    const Json content = json::parse(readFile(fixtures / name)).value_or(Json());
    served.regions().learn(content);
    if (json::find(content, "regions")) continue;  // the region pickers' data, not scripted replies
    service.loadFixtureFile((fixtures / name).string());
    served.road().learnProviders(content);
  }
  served.serve(service);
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
    out.add("shipping-records", payload);
    for (const char* pages : {"bill-pages", "community-pages", "shipment-pages"}) out.add(pages, payload);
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
