// Standard input copied whole into a private temporary file: the readers
// open a picture by its name, several of them more than once (the editor
// reads it again at another lightness), and a pipe can be read only once.
#pragma once

#include <cstdint>
#include <string>

// How far a copy came, and the system's error number where it stopped.
enum class TCopyStep : std::uint8_t {
  Done,
  Reading,   // reading standard input failed
  Making,    // the temporary file could not be made in the folder
  Writing,   // the copy could not be written whole (a full disk)
  TooLarge,  // more bytes came than the limit
  Opening,   // the copy cannot be opened by its name (no /proc)
};
struct TCopyOutcome {
  TCopyStep Step = TCopyStep::Done;
  int Error = 0;
};

class TStandardInputCopy {
 public:
  TStandardInputCopy() = default;
  TStandardInputCopy(const TStandardInputCopy&) = delete;
  TStandardInputCopy& operator=(const TStandardInputCopy&) = delete;
  ~TStandardInputCopy();

  // Copies what `from` gives, to its end, into a new file of mode 0600 in
  // `folder`, and takes the file's name off the folder at once: nothing of
  // it stays there, whatever ends the program. More than `limit` bytes are
  // refused (TooLarge), without reading on.
  TCopyOutcome Make(int from, const std::string& folder, std::uint64_t limit);
  // The name the copy opens by (under /proc/self/fd) while this object
  // lives; empty before Make has succeeded.
  const std::string& Path() const { return path_; }
  // The copy's first bytes, up to count of them.
  std::string FirstBytes(std::size_t count) const;

 private:
  int fd_ = -1;
  std::string path_;
};

// The folder of temporary files: $TMPDIR when it is set, else /tmp.
std::string TemporaryFolder();
