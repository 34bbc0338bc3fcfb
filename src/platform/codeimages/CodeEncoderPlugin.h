#pragma once
// The module behind barcode and QR pictures: zint's Code 128 and
// libqrencode's QR codes as modules of the code, for the program to paint.
// It uses nothing of the program but platform/CodeImages.h, so it carries no
// second copy of the platform library's state.
#include "platform/CodeImages.h"

#include <QObject>

namespace platform {

class CodeEncoderPlugin : public QObject, public CodeEncoder {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VelkoCodeEncoder_iid)
  Q_INTERFACES(platform::CodeEncoder)
 public:
  std::vector<bool> code128Bars(const std::string& data) override;
  QrModules qrCode(const QByteArray& bytes) override;
};

}  // namespace platform
