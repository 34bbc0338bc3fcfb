/*
 * Flattens the contact book into one row for each (person, property) pair when constructed. It
 * builds a bar with a title and a cancel button, a table whose callbacks look people up through
 * those row indices, and a label that shows the book's problem text when there are no rows. Cancel
 * and row selection are passed on to the weak delegate, and only while that delegate still exists.
 */
#include "platform/PeoplePickerViewController.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/Label.h"

#include <QLabel>

namespace platform {

namespace {
constexpr int kBarHeight = 64;
constexpr int kPeopleRowHeight = 56;
}  // namespace

PeoplePickerViewController::PeoplePickerViewController(std::optional<ContactBook> book)
    : book_(book ? std::move(*book) : loadContacts()) {
  // A person with two phone numbers and one e-mail address gives three rows; a person with no
  // properties gives none. rows_ is built only here, and book_ is exposed only as const, so the
  // indices stay valid.
  for (std::size_t p = 0; p < book_.contacts.size(); ++p)
    for (std::size_t k = 0; k < book_.contacts[p].properties.size(); ++k) rows_.push_back({p, k});
}

void PeoplePickerViewController::viewDidLoad() {
  bar_ = new QWidget(view());
  auto* title = new Label(QStringLiteral("通讯录"), bar_);
  title->setObjectName(QStringLiteral("title"));
  title->setAlignment(Qt::AlignCenter);
  title->setFont(style::font(17, QFont::Medium));
  auto* cancelButton = new Button(bar_);
  cancelButton->setObjectName(QStringLiteral("cancel"));
  cancelButton->setTitle(QStringLiteral("取消"));
  cancelButton->setTitleColor(QColor(0, 122, 255));
  cancelButton->setTitleFont(style::font(16));
  cancelButton->setGeometry(10, 27, 60, 30);
  QObject::connect(cancelButton, &QAbstractButton::clicked, this, [this] { cancel(); });
  tableView_ = new TableView(view());
  tableView_->setRowHeight(kPeopleRowHeight);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  emptyLabel_ = new Label(book_.problem, view());
  emptyLabel_->setAlignment(Qt::AlignCenter);
  emptyLabel_->setWordWrap(true);
  emptyLabel_->setFont(style::font(14));
  // The label is shown only when no row exists, and shows book_.problem.
  emptyLabel_->setVisible(rows_.empty());
  // Lays out before reloading so that the table already has its size when it asks for cells.
  viewDidLayoutSubviews();
  tableView_->reloadData();
}

void PeoplePickerViewController::viewDidLayoutSubviews() {
  // Layout requested before viewDidLoad built the bar does nothing.
  if (!bar_) return;
  const QRect r = view()->rect();
  bar_->setGeometry(0, 0, r.width(), kBarHeight);
  // Leaves 80 pixels on each side, which clears the cancel button at x 10 to 70.
  if (auto* title = bar_->findChild<QLabel*>(QStringLiteral("title"))) title->setGeometry(80, 20, r.width() - 160, 44);
  tableView_->setGeometry(0, kBarHeight, r.width(), r.height() - kBarHeight);
  emptyLabel_->setGeometry(20, kBarHeight + 40, r.width() - 40, 60);
}

void PeoplePickerViewController::cancel() {
  // Once the delegate is gone, get() is null and cancelling does nothing.
  if (PeoplePickerDelegate* d = delegate_.get()) d->peoplePickerDidCancel(*this);
}

int PeoplePickerViewController::numberOfRowsInSection(TableView&, int) { return static_cast<int>(rows_.size()); }

TableViewCell* PeoplePickerViewController::cellForRowAtIndexPath(TableView& table, IndexPath ip) {
  // An index outside rows_ yields no cell at all.
  if (ip.row < 0 || ip.row >= static_cast<int>(rows_.size())) return nullptr;
  auto* cell = table.dequeueReusableCell(QStringLiteral("person"));
  if (!cell) cell = new TableViewCell(QStringLiteral("person"));
  const Contact& person = book_.contacts[rows_[ip.row].person];
  const ContactProperty& property = person.properties[rows_[ip.row].property];
  const QString kind = property.kind == ContactProperty::Kind::Phone ? QStringLiteral("电话") : QStringLiteral("邮箱");
  // The name, four spaces, the kind, one space, then the number or address.
  cell->textLabel()->setText(QStringLiteral("%1    %2 %3").arg(person.name, kind, property.value));
  return cell;
}

void PeoplePickerViewController::didSelectRowAtIndexPath(TableView&, IndexPath ip) {
  if (ip.row < 0 || ip.row >= static_cast<int>(rows_.size())) return;
  // Copies rather than referring into book_, so what the delegate receives does not depend on the
  // picker staying alive while the delegate dismisses it.
  const Contact person = book_.contacts[rows_[ip.row].person];
  const ContactProperty property = person.properties[rows_[ip.row].property];
  if (PeoplePickerDelegate* d = delegate_.get()) d->peoplePickerDidSelect(*this, person, property);
}

}  // namespace platform
