// The fuzz targets without a fuzzing engine: a plain program that hands every
// file named on its command line, and every file in a named folder, to the
// target once. A target's checks abort on a finding, so the program fails on
// the first input that shows one.
//   fuzz_<target> FILE_OR_FOLDER...
// A folder that does not exist is passed over (regressions/<target> exists
// only once the target has a regression); at least one input must run.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::uint8_t> WholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files to run, in name order so that a failing run can be told again.
std::vector<std::filesystem::path> Inputs(const std::filesystem::path& given) {
  std::vector<std::filesystem::path> files;
  if (std::filesystem::is_directory(given)) {
    for (const auto& entry : std::filesystem::directory_iterator(given))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
  } else if (std::filesystem::exists(given)) {
    files.push_back(given);
  }
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  int ran = 0;
  for (int i = 1; i < argc; ++i) {
    for (const auto& file : Inputs(argv[i])) {
      std::printf("%s\n", file.c_str());
      std::fflush(stdout);  // the name stands before a finding's report
      const std::vector<std::uint8_t> bytes = WholeFile(file);
      // An empty file is an empty input; data() may then be null, which
      // the targets must take too.
      LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
      ++ran;
    }
  }
  std::printf("%d inputs ran\n", ran);
  if (ran == 0) {
    std::fprintf(stderr, "no input found\n");
    return 1;
  }
  return 0;
}
