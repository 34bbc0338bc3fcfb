/*
 * readPictureFile decodes a file through decodePictureFile, logging the reason and answering
 * nullopt when it fails. choosePictureFile answers with a test's injected path when one is set;
 * otherwise it opens the chooser and passes the selected path on. openPictureChooser builds a
 * white sheet holding a heading and an embedded, relabelled QFileDialog. It places the sheet as an
 * overlay, a child of the window, or a free window, and deletes it when the dialog finishes.
 * ScopedPictureFileChoice sets and clears the single injected path.
 */
#include "platform/PictureFile.h"

#include "platform/AppStyle.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/ModalLayer.h"
#include "platform/Window.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QImageReader>
#include <QVBoxLayout>

namespace platform {

namespace {

// The file a test chose for the person; null while no test does.
std::optional<QString>& injectedChoice() {
  // One slot for the whole process: set by the ScopedPictureFileChoice constructor and setPath,
  // cleared by its destructor.
  static std::optional<QString> path;
  return path;
}

}  // namespace

std::optional<QImage> readPictureFile(const QString& path, PictureBox box) {
  QString why;
  QImage picture = decodePictureFile(path, box, &why);
  if (picture.isNull()) {
    qCInfo(lcPlatform) << "not a picture:" << path << why;
    return std::nullopt;
  }
  return picture;
}

void choosePictureFile(QWidget* parent, const QString& title, std::function<void(const QString& path)> picked) {
  // With an injected path, picked runs synchronously with it and no dialog appears; the path is
  // not checked.
  if (injectedChoice()) {
    if (picked) picked(*injectedChoice());
    return;
  }
  QFileDialog* dialog = openPictureChooser(parent, title);
  // Tied to the dialog, so the connection ends with it; a cancelled dialog emits no fileSelected,
  // so picked never runs.
  QObject::connect(dialog, &QFileDialog::fileSelected, dialog, [picked = std::move(picked)](const QString& path) {
    if (picked) picked(path);
  });
}

QFileDialog* openPictureChooser(QWidget* parent, const QString& title) {
  QStringList patterns;
  // Each readable format becomes a wildcard, "png" giving "*.png".
  for (const QByteArray& format : QImageReader::supportedImageFormats())
    patterns << QStringLiteral("*.") + QString::fromLatin1(format);
  QWidget* window = parent ? parent->window() : nullptr;
  // Null when the top-level widget is not a Window, which picks one of the placements below.
  auto* host = qobject_cast<Window*>(window);

  // Qt's own chooser, in Chinese, as a sheet over the whole phone-sized
  // window: the desktop's dialog is wider than the window and speaks the
  // desktop's language. Not a blocking dialog: the window keeps running.
  auto* sheet = new QWidget();
  sheet->setObjectName(QStringLiteral("pictureChooser"));
  sheet->setAttribute(Qt::WA_StyledBackground, true);
  sheet->setStyleSheet(QStringLiteral("#pictureChooser{background:white;}"));
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* heading = new Label(title, sheet);
  heading->setObjectName(QStringLiteral("pictureChooserTitle"));
  heading->setAlignment(Qt::AlignCenter);
  heading->setFixedHeight(44);
  heading->setFont(style::font(17, QFont::DemiBold));
  column->addWidget(heading);

  auto* dialog = new QFileDialog(sheet, title);
  // Qt::Widget turns the dialog into a plain child, so it sits inside the column instead of
  // opening its own window.
  dialog->setWindowFlags(Qt::Widget);
  dialog->setSizeGripEnabled(false);
  // Only Qt's own dialog has child widgets to hide and labels that setLabelText can change.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setOption(QFileDialog::HideNameFilterDetails);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setViewMode(QFileDialog::List);
  dialog->setNameFilter(QStringLiteral("图片 (%1)").arg(patterns.join(QLatin1Char(' '))));
  dialog->setLabelText(QFileDialog::LookIn, QStringLiteral("位置"));
  dialog->setLabelText(QFileDialog::FileName, QStringLiteral("文件名"));
  dialog->setLabelText(QFileDialog::FileType, QStringLiteral("类型"));
  dialog->setLabelText(QFileDialog::Accept, QStringLiteral("选择"));
  dialog->setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
  // A phone has no room for the places column or the detail table, and the
  // folder tools and their menus would speak English.
  for (const char* name : {"sidebar", "listModeButton", "detailModeButton", "newFolderButton"})
    if (auto* part = dialog->findChild<QWidget*>(QLatin1String(name))) part->hide();
  const std::pair<const char*, const char*> tips[] = {
      {"backButton", "后退"}, {"forwardButton", "前进"}, {"toParentButton", "上一级文件夹"}};
  for (const auto& [name, tip] : tips)
    if (auto* button = dialog->findChild<QWidget*>(QLatin1String(name))) button->setToolTip(QString::fromUtf8(tip));
  // Removes the item views' right-click menus, whose entries setLabelText does not translate.
  for (auto* view : dialog->findChildren<QAbstractItemView*>()) view->setContextMenuPolicy(Qt::NoContextMenu);
  column->addWidget(dialog, 1);

  // finished comes on both accept and reject, so the sheet goes either way. deleteLater waits
  // until the dialog, which lives inside the sheet, has finished emitting.
  QObject::connect(dialog, &QDialog::finished, sheet, [sheet] {
    sheet->hide();
    sheet->deleteLater();
  });
  // The chooser answers Escape and Return itself.
  makeModal(sheet);
  if (host) {
    host->addOverlay(sheet, Window::OverlayLevel::Alert);
  } else if (window) {
    sheet->setParent(window);
    sheet->setGeometry(window->rect());
    sheet->show();
    sheet->raise();
  } else {
    // Without any window, the sheet becomes its own top-level window at the phone window's fixed
    // size.
    sheet->resize(Window::kWidth, Window::kHeight);
    sheet->show();
  }
  // open() shows the dialog window-modally and returns at once, unlike exec(), so the caller
  // continues without waiting.
  dialog->open();
  dialog->setFocus();
  return dialog;
}

ScopedPictureFileChoice::ScopedPictureFileChoice(QString path) { injectedChoice() = std::move(path); }
// Clears the injection, so later calls ask the person again.
ScopedPictureFileChoice::~ScopedPictureFileChoice() { injectedChoice().reset(); }
// Replaces the answer while this scope still lives.
void ScopedPictureFileChoice::setPath(QString path) { injectedChoice() = std::move(path); }

}  // namespace platform
