/*
 * Runs the address book with two tabs: the member's own addresses (type 1) and recipient addresses
 * (type 2). Each tab keeps its own paged rows, reached through listOf, and its own finish flag.
 * send posts a page request carrying the search text, and receivePage stores the reply for the tab
 * that asked, redrawing only if that tab is showing. Each appearance rewinds both lists and asks
 * again for the current tab. Choosing a row either opens the form to edit it or, when orderTag_ is
 * set, posts the record as a notification and pops. Deleting from a row and saving from the form
 * both end in a fresh request for the tab.
 */
#include "shipping/AddressMangerViewController.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/SegmentedControl.h"
#include "platform/TextField.h"
#include "platform/ViewProperties.h"
#include "service/NetWork.h"
#include "shell/ListArtwork.h"
#include "shell/PaintedView.h"
#include "shipping/AddressMangerTableViewCell.h"
#include "shipping/ShippingLinks.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>

namespace {
const QColor kListBackground(241, 241, 241);
const QColor kManagerGreen(93, 208, 125);
constexpr int kSearchHeight = 54;
constexpr int kAddAreaHeight = 64;

// Page numbers and tab numbers go to the service as decimal strings.
QString decimal(qint64 v) { return QString::number(v); }
}  // namespace

AddressMangerViewController::AddressMangerViewController() { loadListArtwork(); }

void AddressMangerViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  left_.rewind();
  right_.rewind();
  type_ = 1;
  // Both tabs start with no rows, and the own-address tab is the one shown.
  left_.rows().clear();
  right_.rows().clear();

  sexSegment_ = new platform::SegmentedControl({QStringLiteral("我的地址"), QStringLiteral("收件人地址")});
  sexSegment_->resize(160, 30);
  sexSegment_->setTintColor(Qt::white);
  sexSegment_->setBackgroundColor(kManagerGreen);
  sexSegment_->setBorderVisible(false);
  sexSegment_->setSelectedSegmentIndex(0);
  // Index 0 maps to type 1 and index 1 to type 2 (see didClicksegmentedControlAction).
  sexSegment_->setOnValueChanged([this](int index) { didClicksegmentedControlAction(index); });
  navigationItem().setTitleView(sexSegment_);

  buildViews();
  tableView_->setBackgroundColor(kListBackground);
  tableView_->setDelegate_PullDown(this);
  // This controller answers pulls through pullDownEvent and pullUpEvent.
  tableView_->setDelegate_PullUp(this);
  tableView_->loadDataWithFrame(tableView_->geometry());
}

void AddressMangerViewController::buildViews() {
  using platform::style::font;
  view()->setAutoFillBackground(true);
  QPalette pal = view()->palette();
  pal.setColor(QPalette::Window, kListBackground);
  view()->setPalette(pal);

  emptyView_ = new QWidget(view());
  auto* picture = new platform::ImageView(QStringLiteral("address_empty"), emptyView_);
  picture->setObjectName(QStringLiteral("picture"));
  emptyNote_ = styledLabel(QString::fromUtf8(kEmptyBookNote), font(14), QColor(150, 150, 150), emptyView_, Qt::AlignCenter);
  emptyView_->hide();

  // The bar paints a white pill inset 12 px at the sides, 10 px at the top and 8 px at the bottom,
  // with a radius of 18.
  searchBar_ = new PaintedView([](QPainter& p, const QRect& r) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(r).adjusted(12, 10, -12, -8), 18, 18);
  }, view());
  auto* icon = new platform::ImageView(QStringLiteral("search_field"), searchBar_);
  icon->setGeometry(26, 19, 16, 16);
  searchTF_ = platform::makeTextField(
      platform::TextFieldLook().placeholder(QStringLiteral("搜索姓名或手机号")).font(font(14)).clearButton(),
      searchBar_);

  tableView_ = new PullToRefreshTableView(view());
  tableView_->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);

  addAddressBtn_ = new platform::Button(view());
  addAddressBtn_->setImage(QStringLiteral("address_add"));
  addAddressBtn_->setTitle(QStringLiteral("新增地址"));
  addAddressBtn_->setTitleColor(Qt::white);
  addAddressBtn_->setTitleFont(font(16, QFont::Medium));
  addAddressBtn_->setBackgroundColor(kManagerGreen);
  addAddressBtn_->setCornerRadius(22);
  addAddressBtn_->addTarget([this] { addAddressClick(); });
  // Lays the views out once now, as the view may already have its size.
  viewDidLayoutSubviews();
}

void AddressMangerViewController::viewDidLayoutSubviews() {
  // Layout can be asked for before buildViews runs, when tableView_ is still null.
  if (!tableView_) return;
  const QRect r = view()->rect();
  searchBar_->setGeometry(0, 0, r.width(), kSearchHeight);
  searchTF_->setGeometry(48, 10, r.width() - 48 - 20, kSearchHeight - 18);
  // The list fills the space between the 54 px search bar and the 64 px add area. At a height of
  // 600, it spans y 54 to 536 and the button sits at y 546.
  const int listBottom = r.height() - kAddAreaHeight;
  tableView_->setGeometry(0, kSearchHeight, r.width(), listBottom - kSearchHeight);
  emptyView_->setGeometry(tableView_->geometry());
  emptyView_->findChild<QWidget*>(QStringLiteral("picture"))->setGeometry((r.width() - 96) / 2, 90, 96, 96);
  emptyNote_->setGeometry(0, 200, r.width(), 24);
  addAddressBtn_->setGeometry(16, listBottom + 10, r.width() - 32, 44);
}

void AddressMangerViewController::viewWillAppear(bool animated) {
  BaseViewController::viewWillAppear(animated);
  left_.rewind();
  right_.rewind();
  // Applied on every appearance: the recipient tab is forced and the switch is locked.
  if (onlyRight_) {
    type_ = 2;
    sexSegment_->setSelectedSegmentIndex(1);
    platform::setUserInteractionEnabled(sexSegment_, false);
  }
  // Every appearance asks the current tab again, which is how an address saved in the form shows
  // up after it pops.
  startRequest();
}

// Restarts at the page the list already holds. pullDownEvent restarts at page 1 instead.
void AddressMangerViewController::startRequest() { send(type_, listOf(type_).restart(listOf(type_).page())); }

void AddressMangerViewController::send(int tab, const PageCounter::Ticket& ticket) {
  showHudInView(view(), QString());
  // A non-empty search box sends searchType "1" with its text; an empty one sends "0" and an empty
  // search.
  const bool searching = !searchTF_->text().isEmpty();
  Json param = Json::object();
  param["businessType"] = "1024";
  param["memberId"] = NetWork::getNetWork().memberId();
  param["searchType"] = searching ? "1" : "0";
  param["search"] = searching ? searchTF_->text().toStdString() : "";
  param["pageIndex"] = decimal(ticket.page).toStdString();
  param["roleType"] = decimal(tab).toStdString();
  // Each reply goes to the tab that asked for it, even when the member has
  // switched tabs meanwhile.
  QPointer<AddressMangerViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      param,
      [self, tab, ticket, searching](const Json& payload) {
        // searching is captured at send time, so the empty-note text matches the request that was
        // made, not the box as it is now.
        if (self) self->receivePage(tab, ticket, payload, searching);
      },
      [self, tab, ticket](const Json&) {
        if (!self) return;
        self->hideHud();
        // Lets go of a held pull so the list answers the next one.
        if (self->listOf(tab).failed(ticket) && tab == self->type_) self->tableView_->reloadData(self->finishOf(tab));
      });
}

void AddressMangerViewController::receivePage(int tab, const PageCounter::Ticket& ticket, const Json& payload,
                                              bool searched) {
  hideHud();
  const std::optional<bool> complete = listOf(tab).take(ticket, payload);
  // When take gives no value, the reply changes nothing on screen.
  if (!complete) return;
  // Both finish flags are cleared for every accepted page. Only this tab's flag is set again, when
  // take reports the list complete.
  leftFinish_ = rightFinish_ = false;
  if (*complete) finishOf(tab) = true;
  // A reply for the hidden tab is kept in its list but not drawn until the member switches to that
  // tab.
  if (tab != type_) return;
  tableView_->reloadData(*complete);
  checkAddBtn();
  setListHidden(listOf(tab).rows().empty(), searched);
}

void AddressMangerViewController::checkAddBtn() {
  // The button hides only on the own-address tab, once data1Array() holds kMaxOwnAddresses or
  // more. On the recipient tab it always shows.
  addAddressBtn_->setHidden(type_ == 1 && data1Array().size() >= kMaxOwnAddresses);
}

void AddressMangerViewController::setListHidden(bool hidden, bool searched) {
  // Nothing found for a search says so: the book itself may hold addresses.
  emptyNote_->setText(QString::fromUtf8(searched ? kNoMatchNote : kEmptyBookNote));
  tableView_->setHidden(hidden);
  emptyView_->setVisible(hidden);
}

void AddressMangerViewController::didClicksegmentedControlAction(int selectedIndex) {
  type_ = selectedIndex == 0 ? 1 : 2;
  // The table redraws from the rows already held, with that tab's finish flag. A request is sent
  // only when the tab holds no rows.
  tableView_->reloadData(finishOf(type_));
  checkAddBtn();
  setListHidden(false);
  if (currentRows().empty()) startRequest();
}

void AddressMangerViewController::addAddressClick() {
  // The form opens in add mode for the tab currently showing.
  if (platform::NavigationController* nav = navigationController()) nav->pushViewController(links::addressForm(type_), true);
}

// roleType comes from the row at the time it was tapped, not from the current tab.
void AddressMangerViewController::deleteAddress(const std::string& addressId, int roleType) {
  showHudInView(view(), QString());
  Json param = Json::object();
  param["businessType"] = "1026";
  param["memberId"] = NetWork::getNetWork().memberId();
  param["addressId"] = addressId;
  param["roleType"] = decimal(roleType).toStdString();
  QPointer<AddressMangerViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      param,
      [self](const Json&) {
        if (!self) return;
        self->hideHud();
        // On success the tab currently showing is asked again; that may differ from roleType if
        // the member switched tabs.
        self->startRequest();
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

bool AddressMangerViewController::textFieldShouldReturn(QLineEdit* field) {
  // Other fields keep the base behaviour; only the search box starts a request on return.
  if (field != searchTF_) return BaseViewController::textFieldShouldReturn(field);
  field->clearFocus();
  startRequest();
  return true;
}

// A pull down restarts at page 1; a pull up asks for the next page of the current tab.
void AddressMangerViewController::pullDownEvent() { send(type_, listOf(type_).restart(1)); }

void AddressMangerViewController::pullUpEvent() { send(type_, listOf(type_).next()); }

int AddressMangerViewController::numberOfRowsInSection(platform::TableView&, int) {
  return static_cast<int>(currentRows().size());
}

platform::TableViewCell* AddressMangerViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                           platform::IndexPath ip) {
  // A row past the held rows gets no cell.
  if (ip.row >= static_cast<int>(currentRows().size())) return nullptr;
  auto* cell = static_cast<AddressMangerTableViewCell*>(table.dequeueReusableCell(AddressMangerTableViewCell::kIdentifier));
  if (!cell) cell = new AddressMangerTableViewCell();
  // The cell keeps a guarded pointer back to this list so its delete can reach deleteAddress.
  cell->setList(this);
  cell->loadDataWithDic(currentRows()[ip.row], type_);
  return cell;
}

double AddressMangerViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
  return AddressMangerTableViewCell::kHeight;
}

void AddressMangerViewController::didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath ip) {
  if (ip.row >= static_cast<int>(currentRows().size())) return;
  const AddressRecord record = currentRows()[ip.row];
  platform::NavigationController* nav = navigationController();
  // orderTag_ "1" or "2" selects which notification carries the chosen record. Any other value
  // opens the record for editing.
  const char* answer = orderTag_ == QStringLiteral("1") ? "postOrderAddress"
                       : orderTag_ == QStringLiteral("2") ? "postOrderInfo"
                                                          : nullptr;
  if (!answer) {
    if (nav) nav->pushViewController(links::addressForm(type_, true, record.dic()), true);
    return;
  }
  // The record goes to whoever listens for that name, and the list then pops back to them.
  platform::NotificationCenter::defaultCenter().post(answer, nullptr, record.dic());
  if (nav) nav->popViewController(true);
}

// Scroll events are passed on so the pull-to-refresh table can track the drag.
void AddressMangerViewController::scrollViewDidScroll(platform::ScrollView&) { tableView_->tableViewDidDragging(); }

void AddressMangerViewController::scrollViewDidEndDragging(platform::ScrollView&, bool) {
  tableView_->tableViewDidEndDragging();
}
