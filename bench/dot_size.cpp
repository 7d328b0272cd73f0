// Prints what a batch run on the given command line will produce, as Init
// computes it: the dot size of the picture (columns and rows), and how many
// scan lines of how many bytes the conversion reads.
//   dot_size IN OUT SWITCHES...   ->   "WIDTH HEIGHT LINES LINE_BYTES"
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bench/bench_app.h"

int main(int argc, char** argv) {
  int code = 0;
  auto app = PreparedApp(std::vector<std::string>(argv + 1, argv + argc), &code);
  if (!app) {
    std::fprintf(stderr, "Init ended with exit code %d\n", code);
    return 1;
  }
  int width, height;
  long lines;
  if (app->Settings.Resize) {
    width = app->Fit.Width;
    height = app->Fit.Height;
    // Every dot row is computed: the last one reaches the picture's end.
    lines = app->Picture->Height();
  } else {
    width = std::min<int>(app->Picture->Width(), app->PaperWidth());
    height = std::min<int>(app->Picture->Height(), app->PaperHeight());
    // A BMP also reads the lowest rows it cuts off.
    lines = app->Format == fmtBmp ? app->Picture->Height() : height;
  }
  lines = std::min<long>(lines, app->Picture->Height());
  std::printf("%d %d %ld %d\n", width, height, lines, static_cast<int>(app->Picture->StoredLineBytes()));
  return 0;
}
