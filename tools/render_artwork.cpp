// Build-time tool: draws each SVG picture given once per pixel ratio the
// program usually meets (1 and 2) and saves the pixels as NAME.argb and
// NAME@2x.argb in OUTDIR (platform/SvgArtwork.h says how), so that a start
// unpacks pixels instead of parsing and drawing SVG. The program keeps the SVG
// for any other ratio. Each --card RADIUS draws the picture cards of that
// radius are stretched from (shell/CardShapes.h) the same way.
//   velko_render_artwork OUTDIR [--card RADIUS]... FILE.svg...
#include "platform/SvgArtwork.h"
#include "shell/CardShapes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s OUTDIR [--card RADIUS]... FILE.svg...\n", argv[0]);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QDir out(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(out.path())) {
    std::fprintf(stderr, "cannot make %s\n", argv[1]);
    return 1;
  }
  auto save = [&out](const QImage& image, const QString& name, const char* suffix, const char* from) {
    const QString target = out.filePath(name + QLatin1String(suffix) + QStringLiteral(".argb"));
    QFile file(target);
    if (image.isNull() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(platform::images::packPixels(image)) < 0 || !file.flush()) {
      std::fprintf(stderr, "cannot draw %s into %s\n", from, qPrintable(target));
      return false;
    }
    return true;
  };
  for (int i = 2; i < argc; ++i) {
    const bool isCard = std::strcmp(argv[i], "--card") == 0;
    if (isCard && i + 1 >= argc) {
      std::fprintf(stderr, "--card needs a radius\n");
      return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[isCard ? ++i : i]);
    bool radiusRead = true;
    const double radius = isCard ? path.toDouble(&radiusRead) : 0;
    if (!radiusRead || radius < 0) {
      std::fprintf(stderr, "not a radius: %s\n", argv[i]);
      return 2;
    }
    QSvgRenderer svg;
    if (!isCard) svg.load(path);
    const QString name = isCard ? card::patchName(radius) : QFileInfo(path).completeBaseName();
    for (const auto& [ratio, suffix] : {std::pair{1.0, ""}, std::pair{2.0, "@2x"}}) {
      const QImage image = isCard ? card::drawPatch(radius, ratio, true) : platform::images::drawSvg(svg, ratio);
      if (!save(image, name, suffix, argv[i])) return 1;
    }
  }
  return 0;
}
