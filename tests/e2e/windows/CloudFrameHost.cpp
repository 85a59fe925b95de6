// The frames CloudFrame.exe shows, drawn again by the core built for the build
// machine, as the Linux program draws them: the cloud from the same seed, each view of
// the view file (one line each, as CloudFrame.exe writes them) drawn in turn on one
// picture, and each frame written as a binary PPM, frame1.ppm, frame2.ppm and so on.
//   cloud_frame_host SEED VIEWFILE FOLDER
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "canvas/Canvas.h"
#include "illusion/cloud/CloudRenderer.h"
#include "illusion/cloud/PointCloud.h"
#include "illusion/cloud/Random.h"

namespace {

float FloatOf(std::uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

bool WritePpm(const Canvas& canvas, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << canvas.Width() << ' ' << canvas.Height() << "\n255\n";
  for (int y = 0; y < canvas.Height(); ++y) {
    const std::uint32_t* row = canvas.Bits() + static_cast<std::ptrdiff_t>(y) * canvas.Stride();
    for (int x = 0; x < canvas.Width(); ++x) {
      const char rgb[3] = {static_cast<char>(row[x] >> 16), static_cast<char>(row[x] >> 8), static_cast<char>(row[x])};
      out.write(rgb, 3);
    }
  }
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) return 2;
  RandSeed(static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)));
  std::vector<CloudPoint> cloud;
  constexpr std::int32_t kPointCount = 500;
  CreateCloud(cloud, kPointCount);
  std::ifstream views(argv[2]);
  Canvas canvas;
  CloudRenderer renderer;
  int mode, colourMode, lines, points, width, height, frame = 0;
  std::uint32_t angle, wobble;
  while (views >> mode >> colourMode >> lines >> points >> std::hex >> angle >> wobble >> std::dec >> width >>
         height) {
    canvas.SetSize(width, height);
    const CloudView view{mode,       ViewAngle::Of(FloatOf(angle), FloatOf(wobble)), FrameGeometry::Of(width, height),
                         colourMode, kPointCount, lines != 0, points != 0};
    renderer.DrawFrame(canvas, cloud, view);
    if (!WritePpm(canvas, std::string(argv[3]) + "/frame" + std::to_string(++frame) + ".ppm")) return 1;
  }
  return frame > 0 ? 0 : 1;
}
