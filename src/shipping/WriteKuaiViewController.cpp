/*
 * Runs the send-a-parcel form: the member picks a courier, a sender, a receiver, a goods category
 * and a weight, adds a remark and places the order. On load the form asks the service for the
 * member's default sender (1056). The courier, the sender and the receiver each come back from a
 * pushed screen through three notifications, and each one fills its part of the form. The category
 * and weight lists are fetched per courier (1023), kept once fetched, and shown in a child list
 * controller laid over the whole view, which its delegate calls hide again. clickDone checks the
 * required parts in form order, sends 1028 built by orderRequest and pushes the success screen
 * with the order id from the reply.
 */
#include "shipping/WriteKuaiViewController.h"

#include "platform/AlertPresenter.h"
#include "platform/Button.h"
#include "platform/Log.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/ScrollView.h"
#include "service/NetWork.h"
#include "shell/NavHeadView.h"
#include "shell/ScreenLinks.h"
#include "shipping/AddressMangerViewController.h"
#include "shipping/AddressRecord.h"
#include "shipping/SuccessViewController.h"
#include "shipping/kuaidiListViewController.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// A list reply's `list` as strings; nullopt when there is none to keep.
std::optional<QStringList> stringList(const Json& payload) {
  const Json* list = payload.is_object() ? json::find(payload, "list") : nullptr;
  // An absent or non-array list gives nullopt, so nothing is kept and the next tap asks again; a
  // present but empty list is still kept.
  if (!list || !list->is_array()) return std::nullopt;
  QStringList rows;
  for (const Json& row : *list) {
    // Number items keep their JSON text (5 becomes "5"); items of any other kind are skipped.
    if (row.is_string()) rows << qs(row.get<std::string>());
    else if (row.is_number()) rows << qs(row.dump());
  }
  return rows;
}

// Puts `key` = the record's text value in the request, leaving out one that is absent.
void putFrom(Json& request, const char* key, const Json& record, const char* recordKey) {
  if (std::optional<std::string> v = json::readString(record, recordKey)) request[key] = *v;
}

}  // namespace

WriteKuaiViewController::WriteKuaiViewController() = default;

WriteKuaiViewController::~WriteKuaiViewController() {
  // Removes the three observers added in viewDidLoad, whose callbacks capture this.
  platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void WriteKuaiViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  // The controls and the list overlay must exist before the default-sender request, because its
  // reply writes into the sender labels.
  buildControls();
  initList();
  labName_->setText(expressName_);
  requestDefaultSender();

  auto& center = platform::NotificationCenter::defaultCenter();
  // "postExpressDetail" carries a courier's name and id, "postOrderAddress" a receiver address and
  // "postOrderInfo" a sender address.
  center.addObserver(this, "postExpressDetail", [this](const platform::Notification& n) { getMessage(n); });
  center.addObserver(this, "postOrderAddress", [this](const platform::Notification& n) { getOrderMessage(n); });
  center.addObserver(this, "postOrderInfo", [this](const platform::Notification& n) { getInfoMessage(n); });
}

void WriteKuaiViewController::viewDidLayoutSubviews() {
  if (scrollView_) layoutControls();
  // Keeps the overlay covering the whole view on every layout, but only once its view exists.
  if (listDemo_ && listDemo_->isViewLoaded()) listDemo_->view()->setGeometry(view()->rect());
}

void WriteKuaiViewController::initList() {
  // The list overlay is a child controller whose view is stacked on this one and hidden; showList
  // raises it over the form.
  listDemo_ = new ListDemoViewController();
  addChildViewController(listDemo_);
  listDemo_->view()->setParent(view());
  listDemo_->view()->setGeometry(view()->rect());
  listDemo_->view()->hide();
  listDemo_->setDelegate(this);
}

void WriteKuaiViewController::requestDefaultSender() {
  showHudInView(view(), QString());
  QPointer<WriteKuaiViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      Json{{"businessType", "1056"}, {"memberId", NetWork::getNetWork().memberId()}},
      [self](const Json& payload) {
        if (!self) return;
        // A member without a default sender gets something that is not an
        // address (nothing, text, an empty dictionary): the sender then stays
        // unset and the member chooses one.
        if (payload.is_object() && !payload.empty()) self->showSender(payload);
        self->hideHud();
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

void WriteKuaiViewController::showSender(const Json& record) {
  // The sender's dic() is kept for orderRequest, which reads the province, municipal, county and
  // detail fields from it; the button title is cleared so only the labels show.
  const AddressRecord sender(record);
  btnPoster_->setTitle(QString());
  dicSender_ = sender.dic();
  labNamePerson_->setText(qs(sender.name()));
  labTel_->setText(qs(sender.mobileNo()));
  labPostAddress_->setText(qs(sender.joinedAddress()));
}

void WriteKuaiViewController::showReceiver(const Json& record) {
  const AddressRecord receiver(record);
  btnReceiver_->setTitle(QString());
  dicReceiver_ = receiver.dic();
  labReceverName_->setText(qs(receiver.name()));
  labReceiverTel_->setText(qs(receiver.mobileNo()));
  labReceiverAddress_->setText(qs(receiver.joinedAddress()));
}

void WriteKuaiViewController::getMessage(const platform::Notification& note) {
  // A userInfo that is not an object is ignored; missing keys give an empty name and id, and an
  // empty id blocks both the lists and the order.
  if (!note.userInfo.is_object()) return;
  expressName_ = qs(json::stringValue(note.userInfo, "name"));
  expressId_ = qs(json::stringValue(note.userInfo, "id"));
  fldProviderName_->setText(expressName_);
}

void WriteKuaiViewController::getInfoMessage(const platform::Notification& note) {
  if (note.userInfo.is_object()) showSender(note.userInfo);
}

void WriteKuaiViewController::getOrderMessage(const platform::Notification& note) {
  if (note.userInfo.is_object()) showReceiver(note.userInfo);
}

void WriteKuaiViewController::clickModify() {
  auto* list = new kuaidiListViewController();
  list->setStrTag(QStringLiteral("1"));
  list->setStrOrderTag(QStringLiteral("1"));
  push(list);
}

void WriteKuaiViewController::clickPerson() {
  auto* book = new AddressMangerViewController();
  book->setOrderTag(QStringLiteral("2"));
  push(book);
}

void WriteKuaiViewController::clickAddress() {
  auto* book = new AddressMangerViewController();
  book->setOrderTag(QStringLiteral("1"));
  // Before the push: pushing loads the book's view, which picks its tab.
  book->changeForOnlyRight();
  push(book);
}

void WriteKuaiViewController::clickProtal() {
  push(links::servicePage(QStringLiteral("ordersHelp")));
}

void WriteKuaiViewController::clickCatetory() { chooseFromList(true); }
void WriteKuaiViewController::clickHeavy() { chooseFromList(false); }

void WriteKuaiViewController::chooseFromList(bool catetory) {
  // The lists depend on the courier, so none can be fetched before one is chosen.
  if (expressId_.isEmpty()) {
    platform::showTipAlert("请选择快递服务商");
    return;
  }
  // Any stored value, even an empty list, means this kind was fetched before, and it is shown
  // without a new request.
  const std::optional<QStringList>& kept = catetory ? arrCatetory_ : arrHeavy_;
  if (kept) {
    showList(catetory, *kept);
    return;
  }
  showHudInView(view(), QString());
  // typeId "1" asks for the category list and "2" for the weight list.
  const Json param{{"businessType", "1023"}, {"providerId", expressId_.toStdString()}, {"typeId", catetory ? "1" : "2"}};
  QPointer<WriteKuaiViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      param,
      [self, catetory](const Json& payload) {
        if (!self) return;
        // A reply without a usable list stores and shows nothing; the HUD is hidden in both cases.
        if (std::optional<QStringList> rows = stringList(payload)) {
          (catetory ? self->arrCatetory_ : self->arrHeavy_) = *rows;
          self->showList(catetory, *rows);
        }
        self->hideHud();
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}

void WriteKuaiViewController::showList(bool catetory, const QStringList& rows) {
  // Records which kind is showing, so clickList writes the pick into the right label.
  isCatetory_ = catetory;
  listDemo_->view()->setGeometry(view()->rect());
  listDemo_->view()->show();
  listDemo_->view()->raise();
  listDemo_->setData(rows);
}

void WriteKuaiViewController::clickList(qint64 row) {
  // Hidden first, so a tap always closes the list, even when the row is out of range.
  listDemo_->view()->hide();
  // The row is checked against the list's own data, which is what was on screen.
  const QStringList& rows = listDemo_->arrData();
  if (row < 0 || row >= rows.size()) return;
  (isCatetory_ ? btnCatetory_ : btnHeavy_)->setTitle(QString());
  (isCatetory_ ? labCatetory_ : labHeavy_)->setText(rows.at(row));
}

void WriteKuaiViewController::clickYes(qint64) { listDemo_->view()->hide(); }
void WriteKuaiViewController::clickNo() { listDemo_->view()->hide(); }

bool WriteKuaiViewController::textViewShouldBeginEditing() {
  // The placeholder is real text in the editor, so it is cleared on first focus; text the member
  // typed is kept.
  if (textBackup_->toPlainText() == QString::fromUtf8(kRemarkPlaceholder)) textBackup_->clear();
  QPalette pal = textView_->palette();
  pal.setColor(QPalette::Highlight, Qt::black);
  textView_->setPalette(pal);
  textBackup_->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; color: #333; }"));
  // Scrolls the form up by kRemarkEditingOffset so the remark editor stays visible while editing.
  scrollView_->setContentOffset(QPointF(0, kRemarkEditingOffset), true);
  return true;
}

bool WriteKuaiViewController::textViewShouldChangeText(const QString& replacement) {
  // Return ends editing instead of adding a newline: focus leaves, the form scrolls back to the
  // top, and false tells the caller to drop the key.
  if (replacement == QStringLiteral("\n")) {
    textBackup_->clearFocus();
    scrollView_->setContentOffset(QPointF(0, 0), true);
    return false;
  }
  return true;
}

bool WriteKuaiViewController::eventFilter(QObject* watched, QEvent* event) {
  // Routes the editor's focus and Return key through the text-view hooks; returning true when the
  // hook refuses the text swallows the key press. This needs the controller installed as the
  // editor's event filter.
  if (textBackup_ && watched == textBackup_) {
    if (event->type() == QEvent::FocusIn) textViewShouldBeginEditing();
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return !textViewShouldChangeText(QStringLiteral("\n"));
    }
  }
  return BaseViewController::eventFilter(watched, event);
}

Json WriteKuaiViewController::orderRequest() const {
  Json request;
  request["businessType"] = "1028";
  // memberId comes from the stored user info and is left out when that info or its key is missing.
  if (const Json* member = NetWork::getNetWork().userInfoDic()) putFrom(request, "memberId", *member, "memberId");
  request["providerId"] = expressId_.toStdString();
  // Category and weight are sent as the text shown in their labels, as clickList set it.
  request["goodType"] = labCatetory_->text().toStdString();
  request["goodWeight"] = labHeavy_->text().toStdString();
  // The sender's phone and name come from the labels that showSender filled; the rest of the
  // sender comes from its record.
  request["postmobileNo"] = labTel_->text().toStdString();
  request["postname"] = labNamePerson_->text().toStdString();
  // The sender and receiver records are dereferenced here; clickDone only calls this after
  // checking that both are set.
  putFrom(request, "postprovince", *dicSender_, "province");
  putFrom(request, "postmunicipal", *dicSender_, "municipal");
  putFrom(request, "postcounty", *dicSender_, "county");
  putFrom(request, "postdetail", *dicSender_, "detail");
  putFrom(request, "acceptancemobileNo", *dicReceiver_, "mobileNo");
  putFrom(request, "acceptancename", *dicReceiver_, "name");
  putFrom(request, "acceptanceprovince", *dicReceiver_, "province");
  putFrom(request, "acceptancemunicipal", *dicReceiver_, "municipal");
  putFrom(request, "acceptancecounty", *dicReceiver_, "county");
  putFrom(request, "acceptancedetail", *dicReceiver_, "detail");
  // By this point the remark holds only typed text or nothing, because clickDone clears the
  // placeholder first.
  request["comments"] = textBackup_->toPlainText().toStdString();
  return request;
}

void WriteKuaiViewController::clickDone() {
  const char* missing = nullptr;
  // Checks the parts in form order and reports only the first one missing; with no courier and no
  // sender, only the courier tip shows.
  if (expressId_.isEmpty()) missing = "请选择快递服务商";
  else if (!dicSender_) missing = "请选择寄件人信息";
  else if (!dicReceiver_) missing = "请选择收件人信息";
  else if (labCatetory_->text().isEmpty()) missing = "请选择物品类别";
  else if (labHeavy_->text().isEmpty()) missing = "请选择物品重量";
  if (missing) {
    platform::showTipAlert(missing);
    return;
  }
  if (textBackup_->toPlainText() == QString::fromUtf8(kRemarkPlaceholder)) textBackup_->clear();

  const Json request = orderRequest();
  qCInfo(lcApp).noquote() << QString::fromStdString(json::dump(platform::redacted(request)));
  showHudInView(view(), QString());
  QPointer<WriteKuaiViewController> self = this;
  NetWork::getNetWork().startRequestWithParam(
      request,
      [self](const Json& payload) {
        if (!self) return;
        auto* placed = new SuccessViewController();
        // A reply without an orderId gives the success screen an empty id.
        placed->setStrOrderId(qs(json::stringValue(payload, "orderId")));
        // Without a navigation controller nothing would own the success screen, so it is deleted
        // instead.
        if (platform::NavigationController* nav = self->navigationController()) nav->pushViewController(placed, true);
        else delete placed;
        self->hideHud();
      },
      [self](const Json&) {
        if (self) self->hideHud();
      });
}
