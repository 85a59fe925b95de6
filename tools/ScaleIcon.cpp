// Writes the program's 32 x 32 icon at the sizes of the desktop's icon theme, by
// nearest-neighbour sampling: every pixel of a scaled icon is one pixel of the
// original, so the pixel art stays sharp and keeps its 16 colours.
//   scale_icon SOURCE OUTPUT_FOLDER NAME SIZE...
// writes OUTPUT_FOLDER/SIZExSIZE/apps/NAME.png for each size.
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <cstdio>

namespace {

// The source pixel whose centre lies nearest to the centre of target pixel `t`.
int Nearest(int t, int targetSize, int sourceSize) { return (2 * t + 1) * sourceSize / (2 * targetSize); }

QImage Scaled(const QImage& source, int size) {
  QImage target(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      target.setPixel(x, y, source.pixel(Nearest(x, size, source.width()), Nearest(y, size, source.height())));
    }
  }
  return target;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);  // lets QImage find its format plug-ins
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s SOURCE OUTPUT_FOLDER NAME SIZE...\n", argv[0]);
    return 2;
  }
  const QImage source = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
  if (source.isNull()) {
    std::fprintf(stderr, "cannot read %s\n", argv[1]);
    return 1;
  }
  for (int i = 4; i < argc; ++i) {
    const int size = QByteArray(argv[i]).toInt();
    if (size <= 0) {
      std::fprintf(stderr, "not a size: %s\n", argv[i]);
      return 2;
    }
    const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
    const QString file = folder + "/" + QString::fromLocal8Bit(argv[3]) + ".png";
    if (!QDir().mkpath(folder) || !Scaled(source, size).save(file, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
