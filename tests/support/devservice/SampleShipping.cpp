#include "support/devservice/SampleShipping.h"

#include <QDateTime>

#include <algorithm>
#include <array>

namespace devservice {

namespace {

struct Sample {
  const char* name;
  const char* mobileNo;
  const char* province;
  const char* municipal;
  const char* county;
  const char* detail;
};

constexpr std::array<Sample, 3> kOwn{{
    {"张小明", "13800138000", "广东省", "深圳市", "南山区", "科技园南区高新南七道18号2栋1203室"},
    {"张小明", "13800138000", "广东省", "深圳市", "福田区", "深南大道6008号特区报业大厦27楼"},
    {"李秀兰", "13912345678", "湖南省", "长沙市", "岳麓区", "麓山南路932号湖南大学南校区12栋"},
}};

constexpr std::array<Sample, 26> kRecipients{{
    {"王芳", "13611112222", "浙江省", "杭州市", "西湖区", "文三路90号东部软件园创新大厦B座4楼"},
    {"刘洋", "15022223333", "北京市", "北京市", "朝阳区", "建国路88号SOHO现代城5号楼1808"},
    {"陈静", "18633334444", "上海市", "上海市", "浦东新区", "张江高科碧波路690号3号楼"},
    {"杨磊", "13744445555", "江苏省", "南京市", "鼓楼区", "中山北路200号金鹰世界A座2105"},
    {"赵敏", "15855556666", "四川省", "成都市", "武侯区", "天府大道中段1268号天府软件园E5"},
    {"黄强", "18966667777", "湖北省", "武汉市", "洪山区", "珞喻路1037号光谷广场旁东湖大厦12楼"},
    {"周婷", "13577778888", "福建省", "厦门市", "思明区", "湖滨南路357号海晟国际大厦19楼"},
    {"吴昊", "15188889999", "陕西省", "西安市", "雁塔区", "高新路52号高科大厦16层"},
    {"徐丽", "18799990000", "山东省", "青岛市", "市南区", "香港中路61号远洋大厦A座9楼"},
    {"孙浩", "13300001111", "河南省", "郑州市", "金水区", "花园路39号国贸中心B座2201"},
    {"马超", "15311112222", "天津市", "天津市", "和平区", "南京路189号津汇广场2座35楼"},
    {"朱琳", "18122223333", "重庆市", "重庆市", "渝中区", "民族路188号环球金融中心21楼"},
    {"胡军", "13233334444", "安徽省", "合肥市", "蜀山区", "长江西路669号高新区管委会旁"},
    {"郭芳", "15544445555", "辽宁省", "沈阳市", "和平区", "青年大街386号华润大厦18层"},
    {"何平", "18255556666", "云南省", "昆明市", "五华区", "东风西路11号顺城王府井购物中心旁"},
    {"高翔", "13466667777", "广西壮族自治区", "南宁市", "青秀区", "民族大道136号华润大厦C座"},
    {"林晓", "15977778888", "广东省", "广州市", "天河区", "天河路208号粤海天河城大厦32楼"},
    {"罗勇", "18088889999", "江西省", "南昌市", "红谷滩区", "赣江中大道1218号新地中心"},
    {"梁雪", "13099990000", "黑龙江省", "哈尔滨市", "南岗区", "红军街15号奥威斯发展大厦"},
    {"宋佳", "15600001111", "吉林省", "长春市", "朝阳区", "人民大街2688号吉林大学南岭校区"},
    {"郑凯", "18511112222", "河北省", "石家庄市", "长安区", "中山东路39号勒泰中心写字楼"},
    {"谢娜", "13122223333", "山西省", "太原市", "小店区", "长治路111号山西世贸中心"},
    {"韩冰", "15733334444", "贵州省", "贵阳市", "观山湖区", "长岭北路中天会展城B区"},
    {"唐亮", "18444445555", "海南省", "海口市", "美兰区", "国兴大道5号海南大厦农信楼"},
    {"冯雨", "13955556666", "甘肃省", "兰州市", "城关区", "东岗西路638号兰州财富中心"},
    {"董宁", "15266667777", "内蒙古自治区", "呼和浩特市", "赛罕区", "敕勒川大街东方君座"},
}};

std::string today() { return QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss").toStdString(); }

Reply refuse(const char* why) { return Reply::failure(why); }

bool matches(const Json& address, const std::string& text) {
  return json::stringValue(address, "name").find(text) != std::string::npos ||
         json::stringValue(address, "mobileNo").find(text) != std::string::npos;
}

}  // namespace

SampleShipping::SampleShipping() {
  auto make = [this](const Sample& s, bool isDefault) {
    const std::string flag = isDefault ? "1" : "0";
    return Json{{"id", std::to_string(nextId_++)}, {"name", s.name},         {"mobileNo", s.mobileNo},
                {"province", s.province},           {"municipal", s.municipal}, {"county", s.county},
                {"detail", s.detail},               {"IsDefault", flag},        {"isDefault", flag},
                {"createDate", "2026-11-20 10:30:00"}};
  };
  for (std::size_t i = 0; i < kOwn.size(); ++i) own_.push_back(make(kOwn[i], i == 0));
  for (const Sample& s : kRecipients) recipients_.push_back(make(s, false));
}

Handler SampleShipping::handler() {
  return [this](const Json& operation) { return answer(operation); };
}

std::vector<Json> SampleShipping::addresses(const std::string& roleType) const {
  std::lock_guard lock(mutex_);
  return roleType == "1" ? own_ : recipients_;
}

std::optional<Reply> SampleShipping::answer(const Json& operation) {
  const std::string code = json::stringValue(operation, "businessType");
  if (code != "1024" && code != "1025" && code != "1026") return std::nullopt;
  if (json::stringValue(operation, "memberId").empty()) return refuse("请先登录");
  const std::string role = json::stringValue(operation, "roleType");
  if (role != "1" && role != "2") return refuse("地址类型不正确");
  std::lock_guard lock(mutex_);
  if (code == "1024") return page(operation);
  if (code == "1025") return add(operation);
  return remove(operation);
}

Reply SampleShipping::page(const Json& op) const {
  const std::vector<Json>& book = json::stringValue(op, "roleType") == "1" ? own_ : recipients_;
  const std::string search = json::stringValue(op, "searchType") == "1" ? json::stringValue(op, "search") : "";
  std::vector<Json> found;
  for (const Json& a : book)
    if (search.empty() || matches(a, search)) found.push_back(a);
  const long long pageTotal = std::max<long long>(1, (static_cast<long long>(found.size()) + kPageSize - 1) / kPageSize);
  const long long pageIndex = std::max<long long>(1, json::intValue(op, "pageIndex", 1));
  Json list = Json::array();
  for (long long i = (pageIndex - 1) * kPageSize; i < std::min<long long>(pageIndex * kPageSize, found.size()); ++i)
    list.push_back(found[i]);
  return Reply::success(Json{{"pageIndex", pageIndex}, {"pageTotal", pageTotal}, {"list", list}});
}

Reply SampleShipping::add(const Json& op) {
  const bool own = json::stringValue(op, "roleType") == "1";
  for (const char* key : {"name", "mobileNo", "province", "municipal", "county", "detail"})
    if (json::stringValue(op, key).empty()) return refuse("地址信息不完整");
  const std::string flag = own && json::stringValue(op, "isDefault") == "1" ? "1" : "0";
  std::vector<Json>& book = own ? own_ : recipients_;
  if (flag == "1")
    for (Json& a : book) a["IsDefault"] = a["isDefault"] = "0";
  Json address{{"id", std::to_string(nextId_++)}};
  for (const char* key : {"name", "mobileNo", "province", "municipal", "county", "detail"})
    address[key] = json::stringValue(op, key);
  address["IsDefault"] = address["isDefault"] = flag;
  address["createDate"] = today();
  book.insert(book.begin(), address);
  return Reply::success();
}

Reply SampleShipping::remove(const Json& op) {
  std::vector<Json>& book = json::stringValue(op, "roleType") == "1" ? own_ : recipients_;
  const std::string id = json::stringValue(op, "addressId");
  const auto gone = std::remove_if(book.begin(), book.end(), [&](const Json& a) { return json::stringValue(a, "id") == id; });
  if (gone == book.end()) return refuse("地址不存在或已删除");
  book.erase(gone, book.end());
  return Reply::success();
}

}  // namespace devservice
