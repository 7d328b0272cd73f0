// An open picture: a reader of one format that owns what reading it needs
// (its header's values, its line buffer, its decoder's state, the rows the
// file holds) and hands its rows, in file order, as dark (1) and light (0)
// pixels through the line-source seam. Opening one gives the reader or what
// stopped it; nothing here ends the program.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "document/paper_sizes.h"
#include "image/line_source.h"
#include "image/shape_rule.h"

class TFileStream;

// Takes a line for the user about the picture (on standard error); the run
// goes on.
using TNoteSink = std::function<void(const std::string& text)>;

struct TPictureOpening {
  // The name as the user gave it: the notes and messages name it so.
  std::string Path;
  // The file a library reads: Path when empty (a picture that came on
  // standard input is read from its copy).
  std::string File;
  std::uint8_t Format = 0;  // an ImageFormat of a picture
  // The -t switch, 1 to 9; 0 when none was given.
  int Lightness = 0;
  // Which pixels are the shape (--negative, --opaque): the rows' set bits.
  TShapeRule Shape = TShapeRule::DarkPixels;
  // The size the picture is fitted into: a vector page is rendered for it,
  // a large picture of a library reduced to fit the strip on it.
  PaperSize Paper{0, 0};
  // The page or frame asked for, from 1; 0 for none asked.
  int Page = 0;
  // Where the picture modules lie: ModuleFolder when given, else beside the
  // program at ProgramPath.
  std::string ProgramPath, ModuleFolder;
  TNoteSink Notes;
  // The colour classes of the tactile modes are wanted: a reader that can
  // give its pixels' colours (NextKeyRow) is set up to.
  bool Colours = false;
};

class TPicture : public TLineSource {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Rows arrive bottom row first (a BMP stored so).
  bool BottomUp() const { return bottomUp_; }
  // The bytes of one stored line of the file (a PCX line of all planes, a
  // BMP row with its padding, the bits of a decoded row).
  std::int64_t StoredLineBytes() const { return lineBytes_; }
  std::int64_t RowsHeld() const override { return rowsHeld_; }
  // Moves past `rows` rows unlooked at: where the format allows it, without
  // reading them. False as NextRow is.
  virtual bool SkipRows(int rows);
  // Back to the first row after a conversion that looked at the rows read so
  // far only: a picture whose rewind reads on to its end (so that damage
  // anywhere in it stops a conversion of the whole) reads no further.
  // Otherwise as Rewind.
  virtual bool RewindSkippingRest() { return Rewind(); }

 protected:
  TPicture(const TPictureOpening& opening, int width, int height, std::int64_t lineBytes, bool bottomUp);
  // The file's data ends after `rows` rows (the first time only counts).
  void HoldsRows(std::int64_t rows) {
    if (rowsHeld_ < 0) rowsHeld_ = rows;
  }
  // The line about a file cut short, once, when it is known to be.
  void NoteTruncation();
  // The line about a palette rule that disagrees with the colours, once.
  void NotePaletteRule();
  // The rule the rows' bits follow.
  TShapeRule Shape() const { return shape_; }

 private:
  std::string path_;
  TNoteSink notes_;
  TShapeRule shape_;
  int width_, height_;
  std::int64_t lineBytes_;
  bool bottomUp_;
  std::int64_t rowsHeld_ = -1;
  bool truncationNoted_ = false, paletteNoted_ = false;
};

struct TOpenedPicture {
  std::unique_ptr<TPicture> Picture;  // null when it cannot be read
  TPictureFailure Failure;
};

// Reads the picture's header from `in` (open at the file's start; a picture
// of a library is opened by its module from the path) and checks it. The
// reader reads its rows from `in`, which must stay open while it lives.
TOpenedPicture OpenPicture(TFileStream& in, const TPictureOpening& opening);
