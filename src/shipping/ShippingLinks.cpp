#include "shipping/ShippingLinks.h"

#include <QWidget>  // before the screen headers, which use it inline

#include "shell/PlaceholderViewController.h"
#include "shipping/WriteKuaiViewController.h"

namespace links {

platform::ViewController* writeShipment(const std::string& expressId, const std::string& expressName) {
  auto* write = new WriteKuaiViewController();
  write->setExpressId(QString::fromStdString(expressId));
  write->setExpressName(QString::fromStdString(expressName));
  return write;
}

platform::ViewController* addressForm(int type, bool isEdit, const Json& dataDic) {
  Json handoff{{"type", type}};
  if (isEdit) {
    handoff["isEdit"] = true;
    handoff["dataDic"] = dataDic;
  }
  return new PlaceholderViewController(QStringLiteral("AddAddressViewController"),
                                       isEdit ? QStringLiteral("修改地址") : QStringLiteral("新增地址"), handoff);
}

}  // namespace links
