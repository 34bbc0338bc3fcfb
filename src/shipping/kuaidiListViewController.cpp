/*
 * Loads the express companies from the network and shows them as a table in lettered sections,
 * where the section letters also serve as the index at the table's edge. viewDidLoad builds the
 * table, empties the letters and sends the request, choosing the business type from strTag. The
 * reply fills arrData_ with the sections and dataSource_ with their letters in the same order, so
 * the letter of section n is dataSource_[n]. A row tap either pushes a write screen or closes the
 * list and posts the company, depending on the two marks. Every table answer checks its index
 * against arrData_ first.
 */
#include "shipping/kuaidiListViewController.h"

#include "platform/AppStyle.h"
#include "platform/ImageLoader.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shipping/KuaidiListTableViewCell.h"
#include "shipping/ShippingLinks.h"
#include "util/FirstLetterArray.h"

#include <QLabel>
#include <QPointer>

namespace {
// Green of the index letters at the table's edge.
const QColor kIndexColor(92, 208, 124);
constexpr int kHeaderHeight = 30;
}  // namespace

kuaidiListViewController::kuaidiListViewController() = default;

void kuaidiListViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  tableView_ = new platform::TableView(view());
  tableView_->setRowHeight(KuaidiListTableViewCell::kHeight);
  tableView_->setSectionIndexBackgroundColor(Qt::transparent);
  tableView_->setSectionIndexColor(kIndexColor);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  // Sizes the table at once. viewDidLayoutSubviews does nothing until tableView_ exists.
  viewDidLayoutSubviews();
  // loadCompanies appends to dataSource_ and never resets it, so the letters only line up with
  // arrData_ because the list is emptied here before the request.
  dataSource_.clear();
  requestCompanies();
}

void kuaidiListViewController::viewDidLayoutSubviews() {
  if (tableView_) tableView_->setGeometry(view()->rect());
}

void kuaidiListViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  if (!tableView_) return;
  // Clears the highlight left by an earlier tap when the list comes back into view, for example
  // after a pushed write screen is closed.
  if (auto selected = tableView_->indexPathForSelectedRow()) tableView_->deselectRowAtIndexPath(*selected, true);
}

void kuaidiListViewController::itemBackClick() {
  // Goes back to the root screen, not one level, so the screen that opened the list is dropped as
  // well.
  if (platform::NavigationController* nav = navigationController()) nav->popToRootViewController(true);
}

// QMap iterates its keys in ascending order, so the logged lines come out sorted by letter, one
// per group.
QStringList kuaidiListViewController::sortLetter() {
  const Json samples = Json::array({"顺丰速运", "申通快递", "圆通速递", "韵达快递", "中通快递", "EMS", "百世快递",
                                    "德邦快递", "天天快递", "宅急送", "DHL", "Apple", "123"});
  QStringList lines;
  const QMap<QString, QStringList> sections = firstletter::sortedArrayUsingFirstLetter(samples);
  for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
    lines.append(it.key() + QStringLiteral(": ") + it.value().join(QStringLiteral(", ")));
    qCInfo(lcApp).noquote() << lines.last();
  }
  return lines;
}

void kuaidiListViewController::requestCompanies() {
  // The HUD is hidden by loadCompanies on success or by the failure callback.
  showHudInView(view(), QString());
  // Only the mark "1" selects 1022; anything else, including a null mark, selects 1016.
  const Json param{{"businessType", strTag_ == QStringLiteral("1") ? "1022" : "1016"}};
  // A reply that arrives after this screen is gone finds the QPointer null and does nothing.
  QPointer<kuaidiListViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      param,
      [self](const Json& payload) {
        if (self) self->loadCompanies(payload);
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

void kuaidiListViewController::loadCompanies(const Json& payload) {
  // arrData_ is replaced, and each section's letter is appended in the same order.
  arrData_ = providerSectionsFromPayload(payload);
  for (const ProviderSection& section : arrData_) dataSource_.append(QString::fromStdString(section.letter));
  tableView_->reloadData();
  hideHud();
}

int kuaidiListViewController::numberOfSectionsInTableView(platform::TableView&) {
  // The section count comes from the letters, so the row and cell methods must guard against a
  // section that is beyond arrData_.
  return static_cast<int>(dataSource_.size());
}

int kuaidiListViewController::numberOfRowsInSection(platform::TableView&, int section) {
  // A section outside arrData_ has 0 rows.
  return section < static_cast<int>(arrData_.size()) ? static_cast<int>(arrData_[section].list.size()) : 0;
}

platform::TableViewCell* kuaidiListViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                        platform::IndexPath ip) {
  if (ip.section >= static_cast<int>(arrData_.size()) || ip.row >= static_cast<int>(arrData_[ip.section].list.size()))
    return nullptr;
  // Reuses a cell by its identifier, or makes a new one when none is free.
  auto* cell = static_cast<KuaidiListTableViewCell*>(table.dequeueReusableCell(KuaidiListTableViewCell::kIdentifier));
  if (!cell) cell = new KuaidiListTableViewCell();
  const ProviderRecord& record = arrData_[ip.section].list[ip.row];
  cell->labName()->setText(QString::fromStdString(record.providerName));
  cell->labTel()->setText(QString::fromStdString(record.providerTel));
  platform::setImageWithURL(cell->image(), QString::fromStdString(record.providerLogo));
  return cell;
}

// Maps a tapped index title to the first section with that letter, or to section 0 when the letter
// is not found. For example, with letters [A, B, D] the title "D" gives 2.
int kuaidiListViewController::sectionForSectionIndexTitle(platform::TableView&, const QString& title, int index) {
  qCInfo(lcApp).noquote() << QStringLiteral("%1-%2").arg(title).arg(index);
  const qsizetype first = dataSource_.indexOf(title);
  return first < 0 ? 0 : static_cast<int>(first);
}

double kuaidiListViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
  return KuaidiListTableViewCell::kHeight;
}

// A height of 30 fits the letter label, which sits at y 5 and is 20 high.
double kuaidiListViewController::heightForHeaderInSection(platform::TableView&, int) { return kHeaderHeight; }

// Builds a new light grey header with its letter on each call. dataSource_.value returns an empty
// text for a section with no letter.
QWidget* kuaidiListViewController::viewForHeaderInSection(platform::TableView&, int section) {
  auto* header = new QWidget();
  header->setAutoFillBackground(true);
  QPalette pal = header->palette();
  pal.setColor(QPalette::Window, QColor(237, 237, 237));
  header->setPalette(pal);
  auto* letter = new platform::Label(dataSource_.value(section), header);
  letter->setGeometry(15, 5, 40, 20);
  letter->setFont(platform::style::font(14, QFont::Medium));
  pal = letter->palette();
  pal.setColor(QPalette::WindowText, QColor(138, 138, 138));
  letter->setPalette(pal);
  return header;
}

platform::TableViewCell::EditingStyle kuaidiListViewController::editingStyleForRowAtIndexPath(platform::TableView&,
                                                                                              platform::IndexPath) {
  return platform::TableViewCell::EditingStyle::MultipleSelection;
}

void kuaidiListViewController::didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath ip) {
  if (ip.section >= static_cast<int>(arrData_.size()) || ip.row >= static_cast<int>(arrData_[ip.section].list.size()))
    return;
  // Takes the record by copy, so it stays valid while the list is popped and the notification is
  // posted.
  const ProviderRecord record = arrData_[ip.section].list[ip.row];
  platform::NavigationController* nav = navigationController();
  const bool forShipping = strTag_ == QStringLiteral("1");
  // The test is isNull, not isEmpty: an empty but non-null strOrderTag takes the pop-and-post path
  // below.
  if (forShipping && strOrderTag_.isNull()) {
    if (nav) nav->pushViewController(links::writeShipment(record.providerId, record.providerName), true);
    return;
  }
  // Posts "postExpressDetail" only when both marks are "1". Every other case gets
  // "postExpressInfo", including strTag "1" with a non-null strOrderTag that is not "1".
  const char* name = forShipping && strOrderTag_ == QStringLiteral("1") ? "postExpressDetail" : "postExpressInfo";
  // Pops the list first, then posts, so the listening screens receive the company's carried form
  // after the list has closed.
  if (nav) nav->popViewController(true);
  platform::NotificationCenter::defaultCenter().post(name, nullptr, record.carriedForm());
}
