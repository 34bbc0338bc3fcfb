// A table hands a row a cell that showed another row before. Every row cell
// loaded with row A and then row B must look exactly like a new cell loaded
// with row B alone: every text, colour, picture and visible part.
#include "community/FriendsTableViewCell.h"
#include "community/SysMessageTableViewCell.h"
#include "money/BillCellView.h"
#include "money/BillFilterTableViewCell.h"
#include "money/ChooseZhifumaTableViewCell.h"
#include "money/PaymentsTableViewCell.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "shipping/AddressMangerTableViewCell.h"
#include "shipping/AddressMangerViewController.h"
#include "shipping/TrackTableViewCell.h"

#include <gtest/gtest.h>

#include <QLabel>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Everything a person may see of a cell's parts, in their order.
std::vector<std::string> looks(QWidget* cell) {
  std::vector<std::string> out;
  // findChildren searches recursively, so parts nested inside other parts are listed too. Each
  // part becomes one string, so comparing two of these vectors compares the parts pair by pair.
  for (QWidget* part : cell->findChildren<QWidget*>()) {
    // isVisibleTo(cell) asks about visibility relative to the cell itself. The answer therefore
    // does not depend on whether the cell is ever shown on screen, and these cells never are.
    std::string look = std::string(part->metaObject()->className()) + (part->isVisibleTo(cell) ? " shown" : " hidden");
    const QRect g = part->geometry();
    // The geometry is relative to the part's parent, and appends text such as " at 10,5 80x20". A
    // frame left over from row A therefore shows up as a difference.
    look += QStringLiteral(" at %1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()).toStdString();
    // For a label, the text, the foreground and background colour names and the style sheet are
    // added. A colour or style left from row A makes the two strings differ.
    if (auto* label = qobject_cast<QLabel*>(part))
      look += " \"" + label->text().toStdString() + "\" " + label->palette().color(QPalette::WindowText).name().toStdString() +
              " " + label->palette().color(QPalette::Window).name().toStdString() + " " + label->styleSheet().toStdString();
    // A picture is compared by a hash of its pixel bytes. An image view with no image is recorded
    // as "no picture", so a picture left from row A is caught.
    if (auto* image = qobject_cast<platform::ImageView*>(part)) {
      const QImage picture = image->image().toImage();
      look += picture.isNull() ? " no picture" : " picture " + std::to_string(qHash(QByteArrayView(
                                                      picture.constBits(), picture.sizeInBytes())));
    }
    out.push_back(look);
  }
  return out;
}

// A payment code row in which only the state and the amount vary.
Json code(const char* state, const char* amount) {
  return Json{{"providerName", "顺丰速运"}, {"providerColor", "#1F1F1F"}, {"amount", amount},
              {"couponNum", "ZF1"},        {"orderId", "VL1"},          {"creatDate", "2024-12-01"},
              {"checkCode", "318205"},     {"backAmount", "2.00"},      {"state", state},
              {"couponId", "1"}};
}

// When isRead is null, the IsRead key is left out of the row entirely, so the cell sees a row
// without that key.
Json shipment(const char* expressNum, Json isRead, const char* colour) {
  Json row{{"postmunicipal", "深圳"}, {"postname", "张三"},    {"acceptancemunicipal", "北京"},
           {"acceptancename", "李四"}, {"expressNum", expressNum}, {"orderId", "VL9"},
           {"providerName", "中通"},   {"providerColor", colour}};
  if (!isRead.is_null()) row["IsRead"] = isRead;
  return row;
}

// A saved address whose default flag is passed as a number.
Json address(const char* name, int isDefault) {
  return Json{{"id", "1"},        {"name", name},        {"mobileNo", "13800138000"}, {"province", "广东省"},
              {"municipal", "深圳市"}, {"county", "南山区"}, {"detail", "科技园"},      {"IsDefault", isDefault}};
}

// make builds a new cell each time it is called. load fills a cell from a row. a is the row loaded
// first into the reused cell, and b is loaded into both cells.
struct CellCase {
  const char* cell;
  std::function<QWidget*()> make;
  std::function<void(QWidget*, const Json&)> load;
  Json a, b;
};

// Turns a member loader into the common signature by casting the widget to Cell. This only holds
// if the case's make builds that same type.
template <class Cell>
std::function<void(QWidget*, const Json&)> loads(void (Cell::*load)(const Json&)) {
  return [load](QWidget* w, const Json& row) { (static_cast<Cell*>(w)->*load)(row); };
}

class ReusedCellsTest : public ::testing::Test {
 protected:
  // The fetch callback does nothing, so no requested picture ever arrives. Image views therefore
  // show only what a cell sets by itself while loading.
  platform::ImageLoader pictures{[](const QUrl&, auto) {}};  // avatars never arrive
  platform::ScopedImageLoader scopedPictures{pictures};
};

TEST_F(ReusedCellsTest, ACellLoadedAgainShowsOnlyItsNewRow) {
  const auto payments = [] { return new PaymentsTableViewCell(); };
  const auto track = [] { return new TrackTableViewCell(QStringLiteral("cell")); };
  // The three-argument loader is used only when the row has a "face" key. Otherwise the
  // two-argument form is used.
  const auto billDetailLoad = [](QWidget* w, const Json& row) {
    auto* cell = static_cast<BillCellView*>(w);
    const QString caption = QString::fromStdString(json::stringValue(row, "caption"));
    const QString value = QString::fromStdString(json::stringValue(row, "value"));
    if (const Json* face = json::find(row, "face"))
      cell->loadDataWithStr(caption, value, QString::fromStdString(face->get<std::string>()));
    else
      cell->loadDataWithStr(caption, value);
  };
  // Both cells of a case are built here, so they share the 375 by 50 size.
  const auto billRow = [] {
    auto* row = new BillCellView();
    row->resize(375, 50);
    return row;
  };
  // Several b rows lack keys that the a row sets, such as the refunded code, which has only a
  // state. Those values must not stay behind. The bill detail row appears twice, with its avatar
  // coming and with it going.
  const std::vector<CellCase> cases = {
      {"payment code: a used code, then one of a state without a stamp", [] { return new ChooseZhifumaTableViewCell(); },
       loads(&ChooseZhifumaTableViewCell::loadRow), code("2", "23.00"), code("9", "5.00")},
      {"payment code: a usable code, then a refunded one", [] { return new ChooseZhifumaTableViewCell(); },
       loads(&ChooseZhifumaTableViewCell::loadRow), code("1", "23.00"), Json{{"state", "3"}}},
      {"bill: money in, then money out", payments, loads(&PaymentsTableViewCell::loadDataWithDic),
       Json{{"expensesName", "退款"}, {"expensesType", "0"}, {"amount", "9"}, {"state", "成功"}},
       Json{{"expensesName", "提现"}, {"expensesType", "1"}, {"amount", "3"}}},
      {"partner: not a member, then a member", [] { return new FriendsTableViewCell(QStringLiteral("cell")); },
       loads(&FriendsTableViewCell::loadDataWithDic),
       Json{{"ImgUrl", "http://127.0.0.1:1/a.png"}, {"MemberName", "周杰"}, {"RuddyTotal", 3}, {"IsVL", "1"}},
       Json{{"MemberName", "李娜"}}},
      {"system message: unread, then without a flag", [] { return new SysMessageTableViewCell(); },
       loads(&SysMessageTableViewCell::loadDataWithDic),
       Json{{"title", "通知"}, {"describe", "内容"}, {"creatDate", "2024"}, {"isNew", 0}}, Json{{"title", "公告"}}},
      {"shipment: no waybill, then one", track, loads(&TrackTableViewCell::loadList),
       shipment("", nullptr, "#FF0000"), shipment("SF1", nullptr, "not a colour")},
      {"parcel message: unread, then read", track, loads(&TrackTableViewCell::loadMessageDataWithDic),
       shipment("SF1", 0, "#FF0000"), shipment("", "1", "#00FF00")},
      {"address: the default one, then another",
       [] { return new AddressMangerTableViewCell(); },
       [](QWidget* w, const Json& row) { static_cast<AddressMangerTableViewCell*>(w)->loadDataWithDic(AddressRecord(row), 1); },
       address("张小明", 1), address("王芳", 0)},
      {"filter kind: checked, then not", [] { return new BillFilterTableViewCell(); },
       [](QWidget* w, const Json& row) {
         static_cast<BillFilterTableViewCell*>(w)->loadDataWithString(
             QString::fromStdString(json::stringValue(row, "caption")), json::stringValue(row, "checked") == "1");
       },
       Json{{"caption", "全部"}, {"checked", "1"}}, Json{{"caption", "退款"}, {"checked", "0"}}},
      {"bill detail row: with the partner's avatar, then a plain one", billRow, billDetailLoad,
       Json{{"caption", "小伙伴"}, {"value", "周杰"}, {"face", "http://127.0.0.1:1/f.png"}},
       Json{{"caption", "订单号"}, {"value", "VL1"}}},
      {"bill detail row: a plain one, then with the partner's avatar", billRow, billDetailLoad,
       Json{{"caption", "订单号"}, {"value", "VL1"}},
       Json{{"caption", "小伙伴"}, {"value", "周杰"}, {"face", "http://127.0.0.1:1/f.png"}}},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.cell);
    // Two cells come from the same factory: one is loaded with A and then B, the other with B
    // alone.
    std::unique_ptr<QWidget> reused(c.make());
    std::unique_ptr<QWidget> fresh(c.make());
    c.load(reused.get(), c.a);
    const std::vector<std::string> showingA = looks(reused.get());
    c.load(reused.get(), c.b);
    c.load(fresh.get(), c.b);
    // If row A already looked like a new cell showing B, the next check could not fail, so this
    // case would prove nothing.
    EXPECT_NE(showingA, looks(fresh.get())) << "row A must look different for the case to show anything";
    // The cell that showed A before B must match, part for part, a new cell that shows only B.
    EXPECT_EQ(looks(reused.get()), looks(fresh.get()));
  }
}

}  // namespace
