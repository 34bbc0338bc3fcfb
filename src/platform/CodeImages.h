#pragma once
// What the barcode and QR pictures ask of zint and libqrencode. Both live in
// a module of their own that CodeImagesModule loads when the first such
// picture is drawn, so that a start that draws none never loads them. The
// module only encodes; the program paints. Only this header is shared between
// the program and the module: keep it free of code.
#include <QByteArray>
#include <QtPlugin>

#include <string>
#include <vector>

namespace platform {

// A QR code's modules, row by row from the top left, true for a dark one.
struct QrModules {
  int width = 0;  // modules across (and down); 0 when the data does not fit
  std::vector<bool> dark;
};

// The module's entry.
class CodeEncoder {
 public:
  virtual ~CodeEncoder() = default;
  // Code 128's modules from left to right without a quiet zone, true for a
  // bar; empty when the data cannot be drawn as Code 128.
  virtual std::vector<bool> code128Bars(const std::string& data) = 0;
  // The QR code of the bytes in 8-bit mode at error-correction level H, at
  // the smallest version that holds them.
  virtual QrModules qrCode(const QByteArray& bytes) = 0;
};

}  // namespace platform

#define VelkoCodeEncoder_iid "org.velko.CodeEncoder/1"
Q_DECLARE_INTERFACE(platform::CodeEncoder, VelkoCodeEncoder_iid)
