// Build-time helper: turns the window icon (XPM, compiled into the editor) into the
// PNG that desktops look up in the icon theme, so both come from the one source.
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: morvik_xpm_to_png IN.xpm OUT.png\n");
    return 2;
  }
  const QImage icon(QString::fromLocal8Bit(argv[1]), "XPM");
  if (icon.isNull()) {
    std::fprintf(stderr, "morvik_xpm_to_png: cannot read \"%s\"\n", argv[1]);
    return 1;
  }
  if (!icon.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "morvik_xpm_to_png: cannot write \"%s\"\n", argv[2]);
    return 1;
  }
  return 0;
}
