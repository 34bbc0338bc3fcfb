#pragma once
// Writing one shipment and placing it as an order (1028): the express
// company, the sender (the member's default one, 1056, or one chosen in the
// address book), the recipient from the address book, the goods category and
// weight chosen from the company's lists (1023) and a remark for the courier.
// The company list and the address book answer by notification; every write
// screen alive hears them, so a choice made from a later write screen also
// reaches an earlier one still on the stack.
#include "platform/Json.h"
#include "shell/BaseViewController.h"
#include "shipping/ListDemoViewController.h"

#include <QString>
#include <QStringList>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace platform {
class Button;
class ScrollView;
struct Notification;
}  // namespace platform

class WriteKuaiViewController : public BaseViewController, public ListDemoViewDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "填写快件信息";
  // The remark's first text, which stands in for a placeholder: it is never
  // sent and it goes away when editing begins.
  static constexpr const char* kRemarkPlaceholder = "您想对快递员说点什么呢？";
  // Where the form scrolls while the remark is being edited.
  static constexpr double kRemarkEditingOffset = 118;

  WriteKuaiViewController();
  ~WriteKuaiViewController() override;

  // Set by an opener that already knows the company; a null text is absent.
  QString expressId() const { return expressId_; }
  void setExpressId(const QString& id) { expressId_ = id; }
  QString expressName() const { return expressName_; }
  void setExpressName(const QString& name) { expressName_ = name; }

  const std::optional<Json>& dicSender() const { return dicSender_; }
  const std::optional<Json>& dicReceiver() const { return dicReceiver_; }
  const std::optional<QStringList>& arrCatetory() const { return arrCatetory_; }
  const std::optional<QStringList>& arrHeavy() const { return arrHeavy_; }
  bool isCatetory() const { return isCatetory_; }

  // Controls.
  QLabel* labName() const { return labName_; }
  QLineEdit* fldProviderName() const { return fldProviderName_; }
  platform::Button* btnPoster() const { return btnPoster_; }
  QLabel* labNamePerson() const { return labNamePerson_; }
  QLabel* labTel() const { return labTel_; }
  QLabel* labPostAddress() const { return labPostAddress_; }
  platform::Button* btnReceiver() const { return btnReceiver_; }
  QLabel* labReceverName() const { return labReceverName_; }
  QLabel* labReceiverTel() const { return labReceiverTel_; }
  QLabel* labReceiverAddress() const { return labReceiverAddress_; }
  platform::Button* btnCatetory() const { return btnCatetory_; }
  QLabel* labCatetory() const { return labCatetory_; }
  platform::Button* btnHeavy() const { return btnHeavy_; }
  QLabel* labHeavy() const { return labHeavy_; }
  QPlainTextEdit* textBackup() const { return textBackup_; }
  platform::Button* doneButton() const { return btnDone_; }
  platform::ScrollView* scrollView() const { return scrollView_; }
  ListDemoViewController* listDemo() const { return listDemo_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Actions.
  void clickModify();
  void clickPerson();
  void clickAddress();
  void clickCatetory();
  void clickHeavy();
  void clickDone();
  void clickProtal();

  // The choice list.
  void clickList(qint64 row) override;
  void clickYes(qint64 index) override;
  void clickNo() override;

  // The answers of the company list and the address book.
  void getMessage(const platform::Notification& note);
  void getInfoMessage(const platform::Notification& note);
  void getOrderMessage(const platform::Notification& note);

  // The remark: editing begins (answers true); a change of `replacement`
  // text is accepted unless it is a Return, which ends editing instead.
  bool textViewShouldBeginEditing();
  bool textViewShouldChangeText(const QString& replacement);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void layoutControls();
  void initList();
  void requestDefaultSender();
  void showSender(const Json& record);
  void showReceiver(const Json& record);
  void chooseFromList(bool catetory);
  void showList(bool catetory, const QStringList& rows);
  Json orderRequest() const;

  QString expressId_;
  QString expressName_;
  std::optional<Json> dicSender_;
  std::optional<Json> dicReceiver_;
  std::optional<QStringList> arrCatetory_;
  std::optional<QStringList> arrHeavy_;
  bool isCatetory_ = false;

  platform::ScrollView* scrollView_ = nullptr;
  QWidget* companyCard_ = nullptr;
  QWidget* senderCard_ = nullptr;
  QWidget* receiverCard_ = nullptr;
  QWidget* goodsCard_ = nullptr;
  QWidget* remarkCard_ = nullptr;
  QLabel* labName_ = nullptr;
  QLineEdit* fldProviderName_ = nullptr;
  platform::Button* btnCompany_ = nullptr;
  platform::Button* btnPoster_ = nullptr;
  QLabel* labNamePerson_ = nullptr;
  QLabel* labTel_ = nullptr;
  QLabel* labPostAddress_ = nullptr;
  platform::Button* btnReceiver_ = nullptr;
  QLabel* labReceverName_ = nullptr;
  QLabel* labReceiverTel_ = nullptr;
  QLabel* labReceiverAddress_ = nullptr;
  platform::Button* btnCatetory_ = nullptr;
  QLabel* labCatetory_ = nullptr;
  platform::Button* btnHeavy_ = nullptr;
  QLabel* labHeavy_ = nullptr;
  QWidget* textView_ = nullptr;
  QPlainTextEdit* textBackup_ = nullptr;
  platform::Button* btnDone_ = nullptr;
  platform::Button* btnProtal_ = nullptr;
  ListDemoViewController* listDemo_ = nullptr;
};
