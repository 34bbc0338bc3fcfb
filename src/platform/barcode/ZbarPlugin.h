#pragma once
// The barcode module: zbar's image scanner over grey bytes. It uses nothing
// of the program but platform/Barcode.h, so it carries no second copy of the
// platform library's state.
#include "platform/Barcode.h"

#include <QObject>

namespace platform {

class ZbarPlugin : public QObject, public BarcodeScannerFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VelkoBarcodeScannerFactory_iid)
  Q_INTERFACES(platform::BarcodeScannerFactory)
 public:
  std::unique_ptr<BarcodeScanner> createScanner() override;
};

}  // namespace platform
