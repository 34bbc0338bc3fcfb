/*
 * Writes the sample member's world. seed inserts the member with its password, both address books
 * and three finished orders. seedPayments separately sets the wallet balance and adds the order
 * that can be paid. baseOrder holds the fields these orders share, carried by the first sample
 * company; each order copies it and overrides its own fields with update. Every write goes through
 * the given connection, inside the caller's transaction.
 */
#include "support/devservice/store/SampleWorld.h"

#include "support/devservice/store/Addresses.h"
#include "support/devservice/store/Members.h"
#include "support/devservice/store/Orders.h"
#include "support/devservice/store/SampleCompanies.h"
#include "support/devservice/store/Wallets.h"

#include <array>

namespace devservice::sample {

namespace {

// One address-book entry, with the fields the address repository takes as JSON.
struct Address {
  const char* name;
  const char* mobileNo;
  const char* province;
  const char* municipal;
  const char* county;
  const char* detail;
};

// The member's own addresses; the first becomes the default sender.
constexpr std::array<Address, 3> kOwn{{
    {"张小明", "13800138000", "广东省", "深圳市", "南山区", "科技园南区高新南七道18号2栋1203室"},
    {"张小明", "13800138000", "广东省", "深圳市", "福田区", "深南大道6008号特区报业大厦27楼"},
    {"李秀兰", "13912345678", "湖南省", "长沙市", "岳麓区", "麓山南路932号湖南大学南校区12栋"},
}};

// Recipient book entries, one per line, enough for several pages.
constexpr std::array<Address, 26> kRecipients{{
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

// The books list newest first: the samples are written last to first, so
// they read back in the order above.
template <std::size_t N>
void addBook(sql::Connection& c, Addresses::Role role, const std::array<Address, N>& book) {
  // Counts down from N − 1 to 0; testing i-- > 0 stops before the unsigned index wraps. For N = 3,
  // i takes 2, 1, 0.
  for (std::size_t i = N; i-- > 0;) {
    const Address& a = book[i];
    // Only the own book's entry at index 0, which is written last, is flagged as default. Every
    // entry gets the same fixed time.
    Addresses::insert(c, kMemberId, role,
                      Json{{"name", a.name}, {"mobileNo", a.mobileNo}, {"province", a.province},
                           {"municipal", a.municipal}, {"county", a.county}, {"detail", a.detail}},
                      role == Addresses::Own && i == 0, "2026-11-20 10:30:00");
  }
}

Json worldStep(const char* state, const char* time) { return Json{{"state", state}, {"time", time}}; }

// Fields shared by the sample orders: sender, recipient, goods, a paid state (isUse 2) and its
// check and pay codes.
Json baseOrder() {
  const Company& sf = kCompanies[0];
  return Json{{"providerId", sf.id},        {"providerName", sf.name},       {"providerTel", sf.tel},
                  {"postname", "张小明"},       {"postmobileNo", "13800138000"}, {"postprovince", "广东省"},
                  {"postmunicipal", "深圳市"},  {"postcounty", "南山区"},       {"postdetail", "科技园科苑路15号"},
                  {"acceptancename", "李华"},   {"acceptancemobileNo", "13912345678"},
                  {"acceptanceprovince", "上海市"}, {"acceptancemunicipal", "上海市"},
                  {"acceptancecounty", "浦东新区"}, {"acceptancedetail", "世纪大道100号"},
                  {"goodType", "数码产品"},     {"goodWeight", "1-3kg"},         {"isVL", "1"},
                  {"amount", "18.00"},          {"checkCode", "628431"},         {"payCode", "Q20241201883"},
                  {"isUse", "2"}};
}

void addOrders(sql::Connection& c) {
  const Json base = baseOrder();
  // update replaces only the keys given, so each copy keeps the rest of baseOrder.
  Json transit = base;
  transit.update(Json{{"orderId", "VL202412010001"}, {"status", "1"}, {"createDate", "2024-12-01 09:12:40"},
                      {"expressNum", "SF1402837465512"}, {"remarks", "易碎品，轻拿轻放"},
                      {"list", Json::array({worldStep("快件已到达【上海浦东集散中心】", "2024-12-02 06:41:09"),
                                            worldStep("快件已从【深圳南山转运中心】发出", "2024-12-01 21:03:52"),
                                            worldStep("快递员已取件", "2024-12-01 10:27:15"),
                                            worldStep("订单已提交，等待快递员上门取件", "2024-12-01 09:12:40")})}});
  Json signedFor = base;
  signedFor.update(Json{{"orderId", "VL202411200002"}, {"status", "2"}, {"createDate", "2024-11-20 15:30:02"},
                        {"expressNum", "SF1402711093847"}, {"remarks", ""},
                        {"list", Json::array({worldStep("已签收，签收人：本人", "2024-11-22 11:05:33"),
                                              worldStep("快件正在派送中", "2024-11-22 08:20:10"),
                                              worldStep("快递员已取件", "2024-11-20 16:02:45")})}});
  // The expired order has no waybill number and isUse 3, like the cancelled orders in the shipment
  // sample.
  Json expired = base;
  expired.update(Json{{"orderId", "VL202411150003"}, {"status", "3"}, {"createDate", "2024-11-15 18:44:20"},
                      {"expressNum", ""}, {"remarks", "周末上门"}, {"isUse", "3"},
                      {"list", Json::array({worldStep("订单已取消", "2024-11-15 19:02:11"),
                                            worldStep("订单已提交，等待快递员上门取件", "2024-11-15 18:44:20")})}});
  // Inserted in the order transit, signed for, expired.
  for (const Json* order : {&transit, &signedFor, &expired}) Orders::insert(c, kMemberId, *order);
}

}  // namespace

void seedPayments(sql::Connection& c) {
  // 20000 fen, that is 200.00 yuan.
  Wallets::setBalance(c, kMemberId, kBalance);
  // Overrides the paid fields of baseOrder: no codes, isUse 1 and only the submitted step, as for
  // status-0 shipments.
  Json awaiting = baseOrder();
  awaiting.update(Json{{"orderId", kPayableOrderId}, {"status", "0"}, {"createDate", "2024-12-05 14:20:31"},
                       {"expressNum", ""}, {"remarks", "下午三点后上门"}, {"amount", "12.00"}, {"checkCode", ""},
                       {"payCode", ""}, {"isUse", "1"}, {"goodType", "文件"}, {"goodWeight", "1kg以内"},
                       {"list", Json::array({worldStep("订单已提交，等待快递员上门取件", "2024-12-05 14:20:31")})}});
  Orders::insert(c, kMemberId, awaiting);
}

void seed(sql::Connection& c) {
  Members::insert(c,
                  Json{{"memberId", kMemberId},
                       {"mobileNo", kMobileNo},
                       {"hx_userId", std::string("vlk") + kMobileNo},
                       {"hx_userPwd", "dev-im-8a3d"},
                       {"isVL", "1"},
                       {"memberName", "张小明"},
                       {"imgUrl", "{baseUrl}/static/avatar.jpeg"},
                       {"sex", "1"},
                       {"shareNo", "VK8A3D"}},
                  kPassword);
  // Own addresses first, then recipients, then the orders.
  addBook(c, Addresses::Own, kOwn);
  addBook(c, Addresses::Recipient, kRecipients);
  addOrders(c);
}

}  // namespace devservice::sample
