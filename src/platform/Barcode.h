#pragma once
// What the barcode decoder asks of zbar. zbar (with the video and picture
// libraries behind it) lives in a module of its own that BarcodeModule loads
// when the first decoder is made, so that a start that reads no barcode never
// loads it. Only this header is shared between the program and the module:
// keep it free of code.
#include <QString>
#include <QtPlugin>

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

struct BarcodeSymbol {
  QString type;  // zbar's name of the symbology: "CODE-128", "EAN-13", ...
  QString text;  // the decoded data, as UTF-8
};

// The symbologies a reader may switch; every other keeps zbar's default.
enum class BarcodeSymbology { Ean13, Ean8, UpcA, Code128, Code39, Interleaved2of5, QrCode };

// One zbar scanner with its own settings.
class BarcodeScanner {
 public:
  virtual ~BarcodeScanner() = default;
  virtual void setEnabled(BarcodeSymbology symbology, bool enabled) = 0;
  // A grey picture of width x height bytes, its rows end to end.
  virtual std::vector<BarcodeSymbol> scanGrey(const std::uint8_t* bytes, int width, int height) = 0;
};

// The module's entry.
class BarcodeScannerFactory {
 public:
  virtual ~BarcodeScannerFactory() = default;
  virtual std::unique_ptr<BarcodeScanner> createScanner() = 0;
};

}  // namespace platform

#define VelkoBarcodeScannerFactory_iid "org.velko.BarcodeScannerFactory/1"
Q_DECLARE_INTERFACE(platform::BarcodeScannerFactory, VelkoBarcodeScannerFactory_iid)
