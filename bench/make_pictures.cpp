// Writes the benchmark's input pictures into a folder, skipping those already
// there: they never change, so they are made once and kept.
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "bench/pictures.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const std::string folder = argv[1];
  for (const PictureRecipe& picture : BenchPictures()) {
    const std::string path = folder + "/" + picture.FileName;
    struct stat st;
    if (stat(path.c_str(), &st) == 0) continue;
    // Made under another name first, so that a stopped run leaves no half file.
    const std::string partial = path + ".partial";
    std::printf("making %s\n", picture.FileName);
    std::fflush(stdout);
    if (!WritePicture(partial, picture.Kind, picture.Width, picture.Height) ||
        std::rename(partial.c_str(), path.c_str()) != 0) {
      std::fprintf(stderr, "cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
