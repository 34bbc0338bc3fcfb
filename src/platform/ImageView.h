#pragma once
// A picture scaled into its frame: stretched (the default), fitted whole,
// filling (cropped) or centred at its own size.
#include <QPixmap>
#include <QWidget>

namespace platform {

class ImageView : public QWidget {
  Q_OBJECT
 public:
  enum class ContentMode { ScaleToFill, AspectFit, AspectFill, Center };

  explicit ImageView(QWidget* parent = nullptr);
  explicit ImageView(const QString& imageName, QWidget* parent = nullptr);

  void setImage(const QPixmap& image);
  void setImageNamed(const QString& imageName);
  QPixmap image() const { return image_; }
  void setContentMode(ContentMode mode);
  ContentMode contentMode() const { return mode_; }
  // Rounded corners that clip the picture (a circle when half the side).
  void setCornerRadius(double radius);
  void setBackgroundColor(const QColor& color);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap image_;
  ContentMode mode_ = ContentMode::ScaleToFill;
  double cornerRadius_ = 0;
  QColor background_;
};

}  // namespace platform
