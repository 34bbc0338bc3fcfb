// Build-time tool: draws each SVG picture given once per pixel ratio the
// program usually meets (1 and 2) and saves the pixels as NAME.argb and
// NAME@2x.argb in OUTDIR (platform/SvgArtwork.h says how), so that a start
// unpacks pixels instead of parsing and drawing SVG. The program keeps the SVG
// for any other ratio.
//   velko_render_artwork OUTDIR FILE.svg...
#include "platform/SvgArtwork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTDIR FILE.svg...\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(out.path())) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    const QString path = QString::fromLocal8Bit(argv[i]);
    QSvgRenderer svg(path);
    const QString name = QFileInfo(path).completeBaseName();
    for (const auto& [ratio, suffix] : {std::pair{1.0, ""}, std::pair{2.0, "@2x"}}) {
      const QImage image = platform::images::drawSvg(svg, ratio);
      const QString target = out.filePath(name + QLatin1String(suffix) + QStringLiteral(".argb"));
      QFile file(target);
      if (image.isNull() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
          file.write(platform::images::packPixels(image)) < 0 || !file.flush()) {
        std::fprintf(stderr, "cannot draw %s into %s\n", argv[i], qPrintable(target));
        return 1;
      }
    }
  }
  return 0;
}
