// Inner steps of the conversion, timed on their own: PCX line decoding (to
// bytes, and straight to dark bits for the 8-bit palette rule), BMP
// line to strip row, the dark areas of one resized dot row, the resized
// conversion per dot row, and the .gra reader.
// The pictures are the drawing of bench/pictures.h, written to a temporary
// folder when the program starts.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>
#include <unistd.h>

#include "bench/bench_app.h"
#include "bench/pictures.h"
#include "image/conversion.h"
#include "image/dark_area.h"
#include "image/line_bits.h"
#include "image/pcx_decoder.h"

namespace {

// The temporary folder, removed with everything in it when the program ends.
struct Scratch {
  std::string Folder;
  std::vector<std::string> Files;
  ~Scratch() {
    for (const std::string& file : Files) unlink(file.c_str());
    if (!Folder.empty()) rmdir(Folder.c_str());
  }
};
Scratch scratch;

std::string TempFolder() {
  static const std::string folder = [] {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/dudivizi-microbench.XXXXXX";
    if (!mkdtemp(pattern.data())) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    scratch.Folder = pattern;
    scratch.Files.push_back(pattern + "/out.gra");
    return pattern;
  }();
  return folder;
}

// The file of a picture, made on first use.
std::string PictureFile(PictureKind kind, int width, int height, const char* extension) {
  static std::map<std::string, std::string> made;
  const std::string name = std::to_string(static_cast<int>(kind)) + "-" + std::to_string(width) + "x" +
                           std::to_string(height) + extension;
  auto found = made.find(name);
  if (found != made.end()) return found->second;
  const std::string path = TempFolder() + "/" + name;
  scratch.Files.push_back(path);
  if (!WritePicture(path, kind, width, height)) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::exit(1);
  }
  return made[name] = path;
}

std::unique_ptr<TGraphicApp> AppOn(const std::string& picture, std::vector<std::string> switches) {
  std::vector<std::string> params = {picture, TempFolder() + "/out.gra", "-i"};
  params.insert(params.end(), switches.begin(), switches.end());
  auto app = PreparedApp(params);
  if (!app) {
    std::fprintf(stderr, "Init refused %s\n", picture.c_str());
    std::exit(1);
  }
  return app;
}

void DecodePcxLine(benchmark::State& state, PictureKind kind, int width, int height) {
  auto app = AppOn(PictureFile(kind, width, height, ".pcx"), {});
  const int lineBytes = static_cast<int>(app->Picture->StoredLineBytes());
  app->InStream.Seek(128);
  TPcxDecoder decoder(app->InStream, lineBytes, true);
  std::vector<std::uint8_t> line(kLineBufferBytes);
  int row = 0;
  for (auto _ : state) {
    decoder.Decode(line.data());
    benchmark::DoNotOptimize(line.data());
    if (++row >= height) {
      // The picture starts again, as a second conversion starts it.
      row = 0;
      app->InStream.Seek(128);
      decoder.Restart();
    }
  }
  state.SetBytesProcessed(state.iterations() * lineBytes);
}

// The 8-bit palette rule's rows as the reader takes them: decoded straight
// into dark bits, no byte a pixel.
void DecodePcxDarkBits(benchmark::State& state, PictureKind kind, int width, int height) {
  auto app = AppOn(PictureFile(kind, width, height, ".pcx"), {});
  const int lineBytes = static_cast<int>(app->Picture->StoredLineBytes());
  app->InStream.Seek(128);
  TPcxDecoder decoder(app->InStream, lineBytes, true);
  std::vector<std::uint8_t> bits(kStripRowBytes);
  int row = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(decoder.DecodeDarkBits(bits.data(), width));
    benchmark::DoNotOptimize(bits.data());
    if (++row >= height) {
      row = 0;
      app->InStream.Seek(128);
      decoder.Restart();
    }
  }
  state.SetBytesProcessed(state.iterations() * lineBytes);
}

void BmpLineToStrip(benchmark::State& state, PictureKind kind, int depth) {
  auto app = AppOn(PictureFile(kind, 6000, 64, ".bmp"), {});
  // A row from the middle of the drawing, as stored.
  const auto lineBytes = static_cast<std::size_t>(app->Picture->StoredLineBytes());
  std::vector<std::uint8_t> line(kLineBufferBytes + 8);
  for (int i = 0; i < 32; ++i) app->InStream.Read(line.data(), lineBytes);
  int row = 0;
  for (auto _ : state) {
    LineToBits(app->Strip->Row(row), line.data(), 6000, depth);
    benchmark::DoNotOptimize(app->Strip->Row(row));
    row = (row + 1) % 80;
  }
  state.SetItemsProcessed(state.iterations() * 6000);
}

// The dark areas of one dot row (all but the corner terms) at the given
// scale, over strip rows taken from the drawing: every dot of a 6000 pixel
// wide picture, the edge rows partly covered. Estimates (as the conversion
// takes them for most dots) or the sums added term by term.
void DarkAreasOfDotRow(benchmark::State& state, double scale, bool exact) {
  auto app = AppOn(PictureFile(PictureKind::Bmp1, 6000, 6000, ".bmp"), {});
  // Rows from the middle of the drawing (the file's first rows are its bottom).
  TPicture& picture = *app->Picture;
  picture.SkipRows(3000);
  for (int row = 0; row < kStripRows; ++row) picture.NextRow(app->Strip->Row(row));
  const int width = static_cast<int>(6000 / scale);
  std::vector<double> pos(static_cast<std::size_t>(width) + 1);
  for (std::size_t i = 0; i < pos.size(); ++i) pos[i] = static_cast<double>(i) * scale;
  DarkAreas areas(pos, width, 5999);
  std::vector<double> sums(static_cast<std::size_t>(width));
  // The dot row from 0.3 pixels into row 0: rows 1 to trunc(scale) whole.
  const int fullRows = static_cast<int>(scale + 0.3) - 1;
  const TStrip& strip = *app->Strip;
  for (auto _ : state) {
    areas.Prepare(strip.Row(1), fullRows, strip.Row(0), 0.7, strip.Row(fullRows + 1), 0.4, strip.End());
    for (int x = 0; x < width; ++x) sums[x] = exact ? areas.Exact(x) : areas.Estimate(x);
    benchmark::DoNotOptimize(sums.data());
  }
  state.SetItemsProcessed(state.iterations() * width);
}

// A whole resized conversion; the counter gives the time of one dot row, its
// source rows' reading included.
void ResizedDotRow(benchmark::State& state, PictureKind kind, int width, int height, const char* extension,
                   std::vector<std::string> switches) {
  auto app = AppOn(PictureFile(kind, width, height, extension), std::move(switches));
  for (auto _ : state) {
    ConvertToMatrix(*app->Picture, ConversionSettings(app->Settings), app->Fit, *app->Strip, app->Matrix);
    benchmark::DoNotOptimize(app->Matrix.data());
  }
  const int dotRows = app->Fit.Height;
  state.counters["Scale"] = app->Fit.Scale;
  state.counters["dot_row_time"] =
      benchmark::Counter(dotRows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A braille graphic file of the largest paper, every column of every line set
// from a fixed pseudo-random pattern.
std::string GraphicFile() {
  static const std::string path = [] {
    std::string bytes = "\x1B\x35";
    bytes += '\0';
    bytes += "\x1B\x07";
    std::uint32_t seed = 12345;
    for (int line = 0; line < 270 / 4 + 1; ++line) {
      for (int x = 0; x < 175; ++x) {
        seed = seed * 1664525 + 1013904223;
        const int v = static_cast<int>(seed >> 28);
        bytes += v == 0 ? ' ' : static_cast<char>(0x40 + v);
      }
      bytes += "\r\n";
    }
    bytes += "\x1B\x06\x1A";
    const std::string file = TempFolder() + "/big.gra";
    scratch.Files.push_back(file);
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0) std::exit(1);
    return file;
  }();
  return path;
}

void ReadGraphicFile(benchmark::State& state) {
  TGraphicApp app;
  app.Format = fmtGra;
  app.Settings.Paper.SizeIndex = 9;
  app.Settings.Paper.Sizes[9] = {175, 270};
  const std::string file = GraphicFile();
  for (auto _ : state) {
    app.InStream.Init(file, StreamMode::ReadExisting, 4096);
    for (auto& row : app.Matrix) row.fill(0);
    app.ReadGraphicFile();
    app.InStream.Done();
    benchmark::DoNotOptimize(app.Matrix.data());
  }
}

}  // namespace

BENCHMARK_CAPTURE(DecodePcxLine, grey_8bit_6000, PictureKind::Pcx8, 6000, 6000);
BENCHMARK_CAPTURE(DecodePcxLine, rgb_3plane_2000, PictureKind::Pcx8Rgb, 2000, 600);
BENCHMARK_CAPTURE(DecodePcxLine, screen_1bit_640, PictureKind::Pcx1, 640, 480);
BENCHMARK_CAPTURE(DecodePcxDarkBits, grey_8bit_6000, PictureKind::Pcx8, 6000, 6000);
BENCHMARK_CAPTURE(BmpLineToStrip, bits_1, PictureKind::Bmp1, 1);
BENCHMARK_CAPTURE(BmpLineToStrip, bits_4, PictureKind::Bmp4, 4);
BENCHMARK_CAPTURE(BmpLineToStrip, bits_8, PictureKind::Bmp8, 8);
BENCHMARK_CAPTURE(ResizedDotRow, bmp_1bit_6000_s1, PictureKind::Bmp1, 6000, 6000, ".bmp", {"-s1"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResizedDotRow, bmp_1bit_6000_w175h270, PictureKind::Bmp1, 6000, 6000, ".bmp", {"-w175h270"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResizedDotRow, pcx_8bit_2000_s9, PictureKind::Pcx8Rgb, 2000, 2000, ".pcx", {"-s9"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResizedDotRow, pcx_1bit_640_s9, PictureKind::Pcx1, 640, 480, ".pcx", {"-s9"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ResizedDotRow, pcx_1bit_100_s9_below_one, PictureKind::Pcx1, 100, 80, ".pcx", {"-s9"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DarkAreasOfDotRow, scale_79, 78.9474, false);
BENCHMARK_CAPTURE(DarkAreasOfDotRow, scale_34, 34.2857, false);
BENCHMARK_CAPTURE(DarkAreasOfDotRow, scale_8, 7.9, false);
BENCHMARK_CAPTURE(DarkAreasOfDotRow, scale_1_5, 1.5, false);
BENCHMARK_CAPTURE(DarkAreasOfDotRow, scale_79_term_by_term, 78.9474, true);
BENCHMARK_CAPTURE(DarkAreasOfDotRow, scale_34_term_by_term, 34.2857, true);
BENCHMARK(ReadGraphicFile);

BENCHMARK_MAIN();
