/*
 * Binds PluginModule to the barcode module: its file name, the texts PluginModule uses, and, for
 * the shared instance, the folders that programFolders builds from the build directory.
 */
#include "platform/BarcodeModule.h"

#include "platform/Barcode.h"

namespace platform {

BarcodeModule::BarcodeModule(QStringList folders)
    : PluginModule(fileName(), QStringLiteral("barcode decoder"), QStringLiteral("barcodes cannot be read:"),
                   std::move(folders)) {}

BarcodeModule& BarcodeModule::shared() {
  static BarcodeModule module(programFolders(QStringLiteral(VELKO_BARCODE_BUILD_DIR)));
  return module;
}

QString BarcodeModule::fileName() { return QStringLiteral(VELKO_BARCODE_MODULE); }

BarcodeScannerFactory* BarcodeModule::factory() { return load<BarcodeScannerFactory>(); }

}  // namespace platform
