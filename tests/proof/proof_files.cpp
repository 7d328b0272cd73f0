/*
 * Builds graphics with known dots, runs the proof program or a tool on them in a folder, and turns
 * the resulting pictures back into dot positions. A test makes a DotGrid, has it encoded by
 * GraBytes, and hands the file to RunProof. ReadPgm or ReadPng then loads the rendered page,
 * DarkBlobs finds the dark spots in millimetres, and MatchDots compares them with the same grid.
 * Both runners go through Spawn, which leaves the child's output in two hidden files that the
 * runners remove before returning.
 */
#include "proof_files.h"

#include <cairo.h>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>


// The same seed and size give the same grid within one build, so a failing case can be repeated.
DotGrid DotGrid::Random(int width, int height, unsigned seed, double share) {
  DotGrid grid(width, height);
  std::mt19937 random(seed);
  std::bernoulli_distribution raised(share);
  for (auto& row : grid.Dots) {
    for (auto& dot : row) dot = raised(random) ? 1 : 0;
  }
  return grid;
}

int DotGrid::Raised() const {
  int count = 0;
  for (const auto& row : Dots) {
    for (auto dot : row) count += dot;
  }
  return count;
}

std::vector<unsigned char> GraBytes(const DotGrid& grid) {
  std::vector<unsigned char> bytes = {0x1B, 0x35, 0x00, 0x1B, 0x07};
  for (int top = 0; top < grid.Height; top += 4) {
    for (int x = 0; x < grid.Width; ++x) {
      int v = 0;
      // Each byte covers one column of four rows, the top row in bit 0. The second test stops at
      // the grid's end: with 270 rows the last line starts at row 268 and holds two rows.
      for (int j = 0; j < 4 && top + j < grid.Height; ++j) v |= grid.Dots[top + j][x] << j;
      // An empty column is a space, not '@'. Raised first and third rows give v = 1 + 4 = 5 and
      // the byte 'E'.
      bytes.push_back(v == 0 ? ' ' : static_cast<unsigned char>('@' + v));
    }
    bytes.push_back(0x0D);
    bytes.push_back(0x0A);
  }
  bytes.insert(bytes.end(), {0x1B, 0x06, 0x1A});
  return bytes;
}

namespace {

// A file that cannot be opened reads as an empty text, not as an error.
std::string ReadWhole(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs words[0] (searched on PATH) in folder with standard output and error
// in files there; the wait status.
int Spawn(const TempFolder& folder, const std::vector<std::string>& words, const std::function<bool()>& inChild) {
  const std::string out = folder / ".out", err = folder / ".err";
  const pid_t child = fork();
  if (child == 0) {
    if (chdir(folder.Path().c_str()) != 0) _exit(125);
    const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int nullFd = open("/dev/null", O_RDONLY);
    // The output files are opened before inChild runs, so they stay writable through their
    // descriptors even when it gives up the rights to open them.
    if (outFd < 0 || errFd < 0 || nullFd < 0) _exit(125);
    dup2(nullFd, 0);
    dup2(outFd, 1);
    dup2(errFd, 2);
    if (inChild && !inChild()) _exit(125);
    std::vector<char*> argv;
    for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    // Reached only when execvp fails. _exit ends the child without running the parent's exit
    // handlers or flushing its copied buffers a second time. A failed set-up or a refusing inChild
    // ends with 125 instead.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

}  // namespace

namespace {

// The built program, or the copy of it that DUDIVIZI_PROOF_PROGRAM names
// (a test of these tests runs them away from the build folder).
std::string ProofProgram() {
  const char* other = std::getenv("DUDIVIZI_PROOF_PROGRAM");
  // A variable that is set but empty counts as not set.
  return other && *other ? other : PROOF_PROGRAM;
}

}  // namespace

ProgramRun RunProof(const TempFolder& folder, const std::vector<std::string>& words,
                    const std::function<bool()>& inChild) {
  // A child that gives up the rights of root may not enter the build folder
  // (a clone in a home folder of mode 0700): it runs a copy of the program
  // from a folder that every user may enter.
  TempFolder programFolder;
  std::string program = ProofProgram();
  if (inChild) {
    const std::string copy = programFolder / "dudivizi-proof";
    std::filesystem::copy_file(program, copy);
    chmod(programFolder.Path().c_str(), 0755);
    chmod(copy.c_str(), 0755);
    program = copy;
  }
  std::vector<std::string> command = {program};
  command.insert(command.end(), words.begin(), words.end());
  const int status = Spawn(folder, command, inChild);
  ProgramRun run;
  // Death by a signal becomes 128 plus its number, as shells report it: signal 9 gives 137.
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.Out = ReadWhole(folder / ".out");
  run.Err = ReadWhole(folder / ".err");
  // The captured output must be gone before the caller looks at the folder, because tests compare
  // its list of files before and after a run.
  unlink((folder / ".out").c_str());
  unlink((folder / ".err").c_str());
  return run;
}

int RunTool(const TempFolder& folder, const std::vector<std::string>& words) {
  const int status = Spawn(folder, words, {});
  unlink((folder / ".out").c_str());
  unlink((folder / ".err").c_str());
  // What the tool printed is dropped, so a caller that wants it redirects it itself, as with
  // pdfinfo. A tool ended by a signal gives -1, which no exit code equals.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

GreyPicture ReadPgm(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::string magic;
  int maxValue = 0;
  GreyPicture picture;
  in >> magic >> picture.Width >> picture.Height >> maxValue;
  in.get();  // the one whitespace byte before the samples
  // Only binary grey pictures with one byte per sample are taken. Others, and a missing file, give
  // a picture of width 0.
  if (magic != "P5" || maxValue != 255) return {};
  picture.Grey.resize(static_cast<std::size_t>(picture.Width) * picture.Height);
  in.read(reinterpret_cast<char*>(picture.Grey.data()), static_cast<std::streamsize>(picture.Grey.size()));
  return picture;
}

GreyPicture ReadPng(const std::string& file) {
  cairo_surface_t* surface = cairo_image_surface_create_from_png(file.c_str());
  GreyPicture picture;
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    picture.Width = cairo_image_surface_get_width(surface);
    picture.Height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    picture.Grey.resize(static_cast<std::size_t>(picture.Width) * picture.Height);
    for (int y = 0; y < picture.Height; ++y) {
      // The stride counts bytes and may include padding, so the row is found from it and not from
      // the width.
      const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
      for (int x = 0; x < picture.Width; ++x) {
        // Pre-multiplied: a transparent pixel counts as white paper.
        const std::uint32_t p = row[x];
        // Without an alpha channel the top byte has no meaning, so the pixel counts as opaque.
        const int a = alpha ? static_cast<int>(p >> 24) : 255;
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        // Colours are already scaled by alpha, so adding 255 - a lays the pixel on white without
        // passing 255. Black at alpha 128 gives 0 + 127 = 127.
        picture.Grey[static_cast<std::size_t>(y) * picture.Width + x] =
            static_cast<std::uint8_t>((r + g + b) / 3 + (255 - a));
      }
    }
  }
  cairo_surface_destroy(surface);
  return picture;
}

std::vector<Blob> DarkBlobs(const GreyPicture& picture, double dotsPerInch) {
  const double mmPerPixel = 25.4 / dotsPerInch;
  std::vector<std::uint8_t> seen(picture.Grey.size(), 0);
  std::vector<Blob> blobs;
  std::vector<int> stack;
  // Flood fill from each dark pixel not yet visited, with a stack of its own instead of recursion.
  for (int start = 0; start < static_cast<int>(picture.Grey.size()); ++start) {
    if (seen[start] || picture.Grey[start] >= 128) continue;
    double sumX = 0, sumY = 0, sumWeight = 0;
    int pixels = 0;
    stack.assign(1, start);
    seen[start] = 1;
    while (!stack.empty()) {
      const int at = stack.back();
      stack.pop_back();
      const int x = at % picture.Width, y = at / picture.Width;
      // A dark pixel is below 128, so its weight is at least 128 and sumWeight cannot be zero. The
      // weights let grey edges move the centre by less than a pixel.
      const double weight = 255 - picture.Grey[at];
      // The half moves from the pixel's corner to its centre; without it every blob would lie half
      // a pixel too far left.
      sumX += weight * (x + 0.5);
      sumY += weight * (y + 0.5);
      sumWeight += weight;
      ++pixels;
      const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& n : next) {
        if (n[0] < 0 || n[1] < 0 || n[0] >= picture.Width || n[1] >= picture.Height) continue;
        const int i = n[1] * picture.Width + n[0];
        if (!seen[i] && picture.Grey[i] < 128) {
          // Marked when pushed, not when popped, so a pixel reached from two neighbours is counted
          // once.
          seen[i] = 1;
          stack.push_back(i);
        }
      }
    }
    blobs.push_back({sumX / sumWeight * mmPerPixel, sumY / sumWeight * mmPerPixel, pixels});
  }
  return blobs;
}

std::string MatchDots(const std::vector<Blob>& blobs, const DotGrid& grid, const SheetPlaces& places,
                      double tolerance) {
  std::vector<std::vector<int>> found(grid.Height, std::vector<int>(grid.Width, 0));
  std::ostringstream problems;
  for (const Blob& blob : blobs) {
    // Nearest place on the grid. With FirstX 11.25 and Pitch 2.5, a blob at 16.27 gives 2.008, so
    // column 2, whose centre is 16.25: off by 0.02 mm.
    const long column = std::lround((blob.X - places.FirstX) / places.Pitch);
    const long row = std::lround((blob.Y - places.FirstY) / places.Pitch);
    const bool onGrid = column >= 0 && row >= 0 && column < grid.Width && row < grid.Height;
    const double dx = blob.X - (places.FirstX + column * places.Pitch);
    const double dy = blob.Y - (places.FirstY + row * places.Pitch);
    // onGrid must come first, since it guards the index into Dots.
    if (!onGrid || !grid.Dots[row][column] || std::hypot(dx, dy) > tolerance) {
      problems << "a dot at " << blob.X << ", " << blob.Y << " mm (" << blob.Pixels << " pixels) where none belongs"
               << " (nearest place column " << column << " row " << row << ", off by " << std::hypot(dx, dy)
               << " mm)\n";
    } else {
      ++found[row][column];
    }
  }
  for (int y = 0; y < grid.Height; ++y) {
    for (int x = 0; x < grid.Width; ++x) {
      // Catches what the blobs alone cannot show: 0 means a dot was never drawn, 2 or more that it
      // came out in pieces.
      if (grid.Dots[y][x] && found[y][x] != 1) {
        problems << "raised dot at column " << x << " row " << y << " drawn " << found[y][x] << " times\n";
      }
    }
  }
  std::string text = problems.str();
  // A shifted page can misplace thousands of dots; the cut keeps the failure message readable and
  // never makes it empty.
  if (text.size() > 2000) text = text.substr(0, 2000) + "...";
  return text;
}
