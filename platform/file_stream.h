// Buffered file stream with sticky status codes. Reads past the end (and every
// read after a failure) deliver zero bytes; writes after a failure do nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Status values of a stream; their texts are in the error message table.
enum StreamStatus : int16_t {
  stOk = 0,
  stError = -1,       // a system call failed (ErrorInfo holds errno)
  stInitError = -2,   // the file was not opened or created
  stReadError = -3,   // read beyond the end
  stWriteError = -4,  // fewer bytes written than asked (disk full, quota, size limit)
  stGetError = -5,
  stPutError = -6,
};

enum class StreamMode {
  ReadExisting,  // open an existing file, read only
  // Write a new file that replaces the name only when closed intact. A
  // device, a pipe, a socket and standard output ("-", /dev/stdout and the
  // like) are written straight; a file that standard output is open on
  // loses again what was written to it when writing fails.
  Create,
  // Make the checks and the temporary file that Create makes, then remove it
  // again: whether creating the name can succeed, without touching it. A
  // device or pipe (standard output too) is only checked for write access.
  Probe,
  // As Create, for a name that must not exist yet: nothing in place is ever
  // replaced, not even by a file made under that name meanwhile.
  CreateNew,
};

// Longest file name the stream opens; a longer one fails with stInitError.
constexpr std::size_t kMaxFileName = 4095;

class TFileStream {
 public:
  TFileStream() = default;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;
  ~TFileStream();

  // Opens name; Status is 0 on success, stInitError otherwise.
  void Init(const std::string& name, StreamMode mode, std::size_t bufferSize);
  // Flushes, closes and, for a created file, puts it in place of the name.
  // A failure on the way sets Status (stWriteError or stError).
  void Done();
  bool IsOpen() const { return fd_ >= 0; }
  // True when name, however spelt, stands for the file this stream has open.
  bool IsSameFile(const std::string& name) const;

  void Read(void* buffer, std::size_t count);
  std::uint8_t ReadByte() {
    if (pos_ < end_) return buffer_[pos_++];
    std::uint8_t b;
    Read(&b, 1);
    return b;
  }
  // The bytes the next ReadByte calls return from the buffer, for a reader
  // that takes many at once: Buffered() of them from BufferedBytes() on;
  // SkipBuffered(n) passes over n of them as n ReadByte calls would.
  std::size_t Buffered() const { return pos_ < end_ ? end_ - pos_ : 0; }
  const std::uint8_t* BufferedBytes() const { return buffer_.data() + pos_; }
  void SkipBuffered(std::size_t n) { pos_ += n; }
  void Write(const void* buffer, std::size_t count);
  void WriteByte(std::uint8_t b) {
    if (writing_ && pos_ < buffer_.size() && Status == stOk) {
      buffer_[pos_++] = b;
      return;
    }
    Write(&b, 1);
  }
  // The open file's size in bytes; -1 when it is not a regular file.
  std::int64_t Size() const;
  // Next read starts at position (a negative position counts as 0).
  void Seek(std::int64_t position);

  std::int16_t Status = stOk;
  int ErrorInfo = 0;

 private:
  void Fail(std::int16_t status, int error);
  bool FillBuffer();
  bool Flush();
  bool CommitCreatedFile();
  void DiscardCreatedFile();
  void WriteToStandardOutput(StreamMode mode);

  int fd_ = -1;
  bool writing_ = false;
  std::vector<std::uint8_t> buffer_;
  std::size_t pos_ = 0;  // next byte in buffer_
  std::size_t end_ = 0;  // bytes valid in buffer_ (reading)
  std::int64_t filePos_ = 0;  // file offset of buffer_[0] (reading)
  // Create mode: the temporary file and the name it replaces when done.
  std::string tempName_;
  std::string finalName_;
  bool inPlace_ = false;  // a device or pipe: written directly
  // Standard output open on a file: its length before the graphic.
  std::int64_t keepFrom_ = -1;
  bool noReplace_ = false;  // CreateNew
};
