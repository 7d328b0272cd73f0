// A fresh folder under the system's temporary folder, removed at the end.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class TempFolder {
 public:
  TempFolder() {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable string that
    // ends in them.
    std::string pattern = (std::filesystem::temp_directory_path() / "dudivizi-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempFolder() {
    // With an error code remove_all reports a failed removal here instead of throwing, which in a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // An absolute name replaces path_ altogether, so names must be relative to stay in the folder.
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& Path() const { return path_; }

  std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const {
    std::string file = *this / name;
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // the caller gets the path.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
    return file;
  }
  std::string Write(const std::string& name, const std::string& text) const {
    return Write(name, std::vector<unsigned char>(text.begin(), text.end()));
  }
  static std::vector<unsigned char> Read(const std::string& file) {
    // A file that cannot be opened gives an empty vector, just as an empty file does.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path path_;
};
