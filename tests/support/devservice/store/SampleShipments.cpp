/*
 * Seeds the sample member's shipments. For each status from 0 to 3 it writes as many orders as
 * kShipmentsByState gives. One running counter n, shared across all four states, picks each
 * order's company, recipient, goods and weight and derives its numbers, codes and times. steps()
 * builds each order's tracking list from its status and creation time, and Orders::insert writes
 * each order through the caller's open connection.
 */
#include "support/devservice/store/SampleShipments.h"

#include "support/devservice/store/Orders.h"
#include "support/devservice/store/SampleCompanies.h"
#include "support/devservice/store/SampleWorld.h"

#include <QDateTime>
#include <QString>

#include <array>

namespace devservice::sample {

namespace {

// A recipient without a mobile number; the number is derived from n when the order is built.
struct Place {
  const char* name;
  const char* province;
  const char* municipal;
  const char* county;
  const char* detail;
};

// Picked by n % 6, so recipients repeat every six orders across the states.
constexpr std::array<Place, 6> kShipmentRecipients{{
    {"王芳", "浙江省", "杭州市", "西湖区", "文三路90号东部软件园创新大厦B座4楼"},
    {"刘洋", "北京市", "北京市", "朝阳区", "建国路88号SOHO现代城5号楼1808"},
    {"陈静", "上海市", "上海市", "浦东新区", "张江高科碧波路690号3号楼"},
    {"杨磊", "江苏省", "南京市", "鼓楼区", "中山北路200号金鹰世界A座2105"},
    {"赵敏", "四川省", "成都市", "武侯区", "天府大道中段1268号天府软件园E5"},
    {"黄强", "湖北省", "武汉市", "洪山区", "珞喻路1037号光谷广场旁东湖大厦12楼"},
}};

// Indexed by n % 5 and n % 3, so goods and weight cycle independently of the recipient.
constexpr const char* kGoods[] = {"文件", "数码产品", "日用品", "服饰鞋包", "食品"};
constexpr const char* kWeights[] = {"1kg以内", "1-3kg", "3-5kg"};

Json shipmentStep(const QString& state, const QDateTime& time) {
  return Json{{"state", state.toStdString()}, {"time", time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()}};
}

// The steps of an order in a state, newest first.
Json steps(int status, const QDateTime& created, const Place& to) {
  Json list = Json::array();
  const QString city = QString::fromUtf8(to.municipal);
  // A cancelled order (3) gets only the cancel step 40 minutes after creation, followed by the
  // submitted step.
  if (status == 3) list.push_back(shipmentStep(QStringLiteral("订单已取消"), created.addSecs(40 * 60)));
  // A signed-for order (2) puts its signing two days after creation above the same transit steps
  // as status 1.
  if (status == 2) list.push_back(shipmentStep(QStringLiteral("已签收，签收人：本人"), created.addDays(2)));
  // For status 1 the list is: arrived in the recipient's city after a day, left the sorting centre
  // at 12 h, picked up at 1 h, then submitted.
  if (status >= 1 && status <= 2) {
    list.push_back(shipmentStep(QStringLiteral("快件已到达【%1集散中心】").arg(city), created.addDays(1)));
    list.push_back(shipmentStep(QStringLiteral("快件已从【深圳南山转运中心】发出"), created.addSecs(12 * 3600)));
    list.push_back(shipmentStep(QStringLiteral("快递员已取件"), created.addSecs(3600)));
  }
  // Every status ends with the submitted step at the creation time, so it is the oldest step;
  // status 0 has only this one.
  list.push_back(shipmentStep(QStringLiteral("订单已提交，等待快递员上门取件"), created));
  return list;
}

}  // namespace

void seedShipments(sql::Connection& c) {
  // Fixed times, so the sample reads the same on every machine.
  const QDateTime start(QDate(2024, 10, 1), QTime(9, 0, 0));
  // n counts over all states, so order numbers never repeat: 14 + 24 + 21 + 7 = 66 orders, n from
  // 0 to 65.
  int n = 0;
  for (int status = 0; status < 4; ++status) {
    // i restarts for each state while n keeps counting; both advance together.
    for (int i = 0; i < kShipmentsByState[status]; ++i, ++n) {
      const Company& company = kCompanies[n % kCompanies.size()];
      const Place& to = kShipmentRecipients[n % kShipmentRecipients.size()];
      // Creation is n × 7 h plus i × 97 s after the start; e.g. the first in-transit order has n =
      // 14 and i = 0, so 98 h later, 2024-10-05 11:00:00.
      const QDateTime created = start.addSecs(static_cast<qint64>(n) * 7 * 3600 + i * 97);
      const bool hasNumber = status == 1 || status == 2;
      // orderId pads n + 1 to eight digits (n = 0 gives VL202400000001). Only statuses 1 and 2 get
      // a waybill number, and only status 0 leaves the codes empty. isUse is 1, 2 or 3 for
      // awaiting, carried and cancelled. The recipient mobile is 139 followed by eight digits, at
      // most 10514735 when n = 65.
      Json order{{"orderId", QStringLiteral("VL2024%1").arg(n + 1, 8, 10, QLatin1Char('0')).toStdString()},
                 {"providerId", company.id},
                 {"providerName", company.name},
                 {"providerTel", company.tel},
                 {"status", std::to_string(status)},
                 {"createDate", created.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString()},
                 {"isVL", n % 4 == 0 ? "2" : "1"},
                 {"expressNum", hasNumber ? std::string(company.waybillPrefix) + std::to_string(7300120045LL + n * 131) : ""},
                 {"remarks", n % 5 == 0 ? "请电话联系后上门" : ""},
                 {"amount", std::to_string(12 + n % 9) + ".00"},
                 {"checkCode", status == 0 ? "" : std::to_string(600100 + n * 37)},
                 {"payCode", status == 0 ? "" : "Q2024" + std::to_string(880000 + n)},
                 {"isUse", status == 3 ? "3" : (status == 0 ? "1" : "2")},
                 {"postname", "张小明"},
                 {"postmobileNo", kMobileNo},
                 {"postprovince", "广东省"},
                 {"postmunicipal", "深圳市"},
                 {"postcounty", "南山区"},
                 {"postdetail", "科技园南区高新南七道18号2栋1203室"},
                 {"acceptancename", to.name},
                 {"acceptancemobileNo", "139" + std::to_string(10000000 + n * 7919)},
                 {"acceptanceprovince", to.province},
                 {"acceptancemunicipal", to.municipal},
                 {"acceptancecounty", to.county},
                 {"acceptancedetail", to.detail},
                 {"goodType", kGoods[n % 5]},
                 {"goodWeight", kWeights[n % 3]},
                 {"list", steps(status, created, to)}};
      Orders::insert(c, kMemberId, order);
    }
  }
}

}  // namespace devservice::sample
