/*
 * Each function creates its screen with new, sets what the opener passed and returns it for the
 * caller to push. Nothing is kept here.
 */
#include "shipping/ShippingLinks.h"

#include <QWidget>  // before the screen headers, which use it inline

#include "shipping/AddAddressViewController.h"
#include "shipping/WriteKuaiViewController.h"

namespace links {

platform::ViewController* writeShipment(const std::string& expressId, const std::string& expressName) {
  auto* write = new WriteKuaiViewController();
  write->setExpressId(QString::fromStdString(expressId));
  write->setExpressName(QString::fromStdString(expressName));
  return write;
}

platform::ViewController* addressForm(int type, bool isEdit, const Json& dataDic) {
  auto* form = new AddAddressViewController();
  form->setType(type);
  form->setIsEdit(isEdit);
  // The record is applied only for an edit. A new address leaves dataDic unused.
  if (isEdit) form->setDataDic(dataDic);
  return form;
}

}  // namespace links
