// Rasters an SVG into a square PNG of the given size: the desktop's icon sizes at build time.
//   dovidu_icon PICTURE.svg SIZE OUT.png

#include <charconv>
#include <cstdio>
#include <cstring>

#include "engine/draw/SvgImage.h"
#include "engine/render/PngWriter.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::printf("uso: dovidu_icon DIBUJO.svg TAMAÑO SALIDA.png\n");
    return 2;
  }
  int side = 0;
  const char* end = argv[2] + std::strlen(argv[2]);
  const auto [stop, failed] = std::from_chars(argv[2], end, side);
  if (failed != std::errc() || stop != end || side <= 0 || side > 4096) {
    std::printf("icono: tamaño inválido %s\n", argv[2]);
    return 2;
  }
  const auto svg = eng::SvgImage::load(argv[1]);
  if (!svg) {
    std::printf("icono: no pude leer %s\n", argv[1]);
    return 1;
  }
  if (!eng::writePNG(svg->render(side, side), argv[3])) {
    std::printf("icono: no pude escribir %s\n", argv[3]);
    return 1;
  }
  return 0;
}
