#pragma once
// The person picker: the device's contacts (platform/Contacts.h), one row per
// phone number or e-mail address of each person, presented modally. Picking
// a row hands its person and property to the delegate; "取消" tells the
// delegate so. The delegate dismisses the picker.
#include "platform/Contacts.h"
#include "platform/TableView.h"
#include "platform/ViewController.h"
#include "platform/WeakDelegate.h"

#include <optional>

class QLabel;

namespace platform {

class PeoplePickerViewController;

class PeoplePickerDelegate {
 public:
  virtual ~PeoplePickerDelegate() = default;
  virtual void peoplePickerDidCancel(PeoplePickerViewController& picker) = 0;
  virtual void peoplePickerDidSelect(PeoplePickerViewController& picker, const Contact& person,
                                     const ContactProperty& property) = 0;
};

class PeoplePickerViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
  Q_OBJECT
 public:
  // The configured contacts (loadContacts()) unless a book is given.
  explicit PeoplePickerViewController(std::optional<ContactBook> book = std::nullopt);

  void setPeoplePickerDelegate(PeoplePickerDelegate* delegate) { delegate_ = delegate; }
  const ContactBook& book() const { return book_; }
  TableView* tableView() const { return tableView_; }
  QLabel* emptyLabel() const { return emptyLabel_; }
  void cancel();

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  int numberOfRowsInSection(TableView&, int section) override;
  TableViewCell* cellForRowAtIndexPath(TableView& table, IndexPath indexPath) override;
  void didSelectRowAtIndexPath(TableView& table, IndexPath indexPath) override;

 private:
  struct Row {
    std::size_t person;
    std::size_t property;
  };
  ContactBook book_;
  std::vector<Row> rows_;
  WeakDelegate<PeoplePickerDelegate> delegate_;
  TableView* tableView_ = nullptr;
  QWidget* bar_ = nullptr;
  QLabel* emptyLabel_ = nullptr;
};

}  // namespace platform
