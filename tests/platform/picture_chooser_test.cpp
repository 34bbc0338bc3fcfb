// The picture file chooser: Qt's own dialog in Chinese, inside the
// phone-sized window, answering the chosen file and going away when done.
#include "UiTestSupport.h"
#include "platform/PictureFile.h"
#include "platform/ViewController.h"
#include "platform/Window.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace platform;

namespace {

class PictureChooserTest : public ::testing::Test {
 protected:
  PictureChooserTest() {
    window.resize(Window::kWidth, Window::kHeight);
    window.setRootViewController(screen);
    window.show();
  }
  // Deletes any file dialog still standing as a top-level widget, then runs pending events so the
  // deletion is handled before the next test builds its own window.
  ~PictureChooserTest() override {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<QFileDialog*>(w)) delete w;
    uitest::runPendingEvents();
  }
  // The chooser on show, wherever it was put.
  static QFileDialog* shownChooser() {
    // Searches every widget, not only top-level ones, because the chooser is expected to be a
    // child inside the window; returns the first visible one, or null when none shows.
    for (QWidget* w : QApplication::allWidgets())
      if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) return dialog;
    return nullptr;
  }
  Window window;
  ViewController* screen = new ViewController();
};

TEST_F(PictureChooserTest, IsQtsOwnChooserInChineseInsideThePhoneSizedWindow) {
  choosePictureFile(screen->view(), QStringLiteral("选择头像"), [](const QString&) {});
  // Events are processed once so that a chooser put on show on a later turn of the event loop is
  // found.
  QCoreApplication::processEvents();
  QFileDialog* dialog = shownChooser();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
  EXPECT_FALSE(dialog->isWindow()) << "no desktop window of its own";
  EXPECT_EQ(dialog->window(), &window);
  // Maps the dialog's origin into window coordinates so its whole rectangle can be checked against
  // the window's.
  const QRect inWindow(dialog->mapTo(&window, QPoint(0, 0)), dialog->size());
  EXPECT_TRUE(window.rect().contains(inWindow)) << inWindow.width() << "x" << inWindow.height();
  EXPECT_LE(dialog->minimumSizeHint().width(), Window::kWidth) << "it fits the window's width";

  EXPECT_EQ(dialog->labelText(QFileDialog::Accept), QStringLiteral("选择"));
  EXPECT_EQ(dialog->labelText(QFileDialog::Reject), QStringLiteral("取消"));
  // Nothing on show speaks English.
  const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
  QStringList english;
  // Labels are looked for in the whole window, but only those shown in the dialog's own top-level
  // window.
  for (QLabel* label : window.findChildren<QLabel*>())
    if (label->isVisible() && dialog->window() == label->window() && label->text().contains(latin))
      english << label->text();
  for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
    if (button->isVisible() && (button->text().contains(latin) || button->toolTip().contains(latin)))
      english << button->text() + "|" + button->toolTip();
  EXPECT_TRUE(english.isEmpty()) << english.join(", ").toStdString();
  bool titled = false;
  for (QLabel* label : window.findChildren<QLabel*>()) titled = titled || (label->isVisible() && label->text() == "选择头像");
  EXPECT_TRUE(titled) << "the title shows";
}

TEST_F(PictureChooserTest, AnswersTheChosenFileOnceAndGoesAwayWhetherChosenOrCancelled) {
  QTemporaryDir dir;
  const QString path = dir.filePath("photo.png");
  // A real 40x30 PNG is written to disk so the dialog has an existing file to select.
  QImage photo(40, 30, QImage::Format_RGB32);
  photo.fill(Qt::blue);
  ASSERT_TRUE(photo.save(path));
  for (const bool choose : {true, false}) {
    SCOPED_TRACE(choose ? "chosen" : "cancelled");
    QStringList picked;
    choosePictureFile(screen->view(), QStringLiteral("选择图片"), [&picked](const QString& p) { picked << p; });
    QCoreApplication::processEvents();
    // Held by QPointer so that once the dialog has been deleted it reads as null instead of
    // dangling.
    QPointer<QFileDialog> dialog = shownChooser();
    ASSERT_TRUE(dialog);
    if (choose) {
      dialog->setDirectory(dir.path());
      dialog->selectFile(path);
      QMetaObject::invokeMethod(dialog.data(), "accept");
    } else {
      dialog->reject();
    }
    uitest::runPendingEvents();
    // Every answer is appended, so comparing against a one-item list checks that the chosen path
    // came exactly once; a cancel must answer nothing.
    EXPECT_EQ(picked, choose ? QStringList{path} : QStringList{});
    EXPECT_FALSE(dialog) << "gone with its sheet";
    EXPECT_EQ(shownChooser(), nullptr);
  }
}

}  // namespace
