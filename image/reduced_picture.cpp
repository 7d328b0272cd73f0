/*
 * Puts a reducing layer between a full-size picture and its reader, so that rows are asked for and
 * delivered at the smaller size. ReducedPicture chooses one factor for both sides from the
 * picture's size and the paper, then stacks an adapter over the full picture, the row reducer and
 * the outer picture. Each layer owns the one beneath it, and failures are asked for down the same
 * chain.
 */
#include "image/reduced_picture.h"

#include "image/format_readers.h"
#include "image/picture_fit.h"
#include "image/reduced_rows.h"

namespace {

// The full-size reader's rows; where its data ends they stop.
class TWholeRows : public TLineSource {
 public:
  TWholeRows(std::unique_ptr<TPicture> picture, std::string path)
      : picture_(std::move(picture)), path_(std::move(path)) {}

  bool NextRow(std::uint8_t* bits) override { return picture_->NextRow(bits) && Held(); }
  bool NextKeyRow(std::uint16_t* keys, std::int64_t width) override {
    return picture_->NextKeyRow(keys, width) && Held();
  }
  TUniformRows UniformRowsAhead() const override { return picture_->UniformRowsAhead(); }
  bool SkipUniformRows(std::int64_t rows) override { return picture_->SkipUniformRows(rows) && Held(); }
  bool GaveColours() const override { return picture_->GaveColours(); }
  bool SawTransparency() const override { return picture_->SawTransparency(); }
  bool Rewind() override { return picture_->Rewind(); }
  // An early end found by Held comes before the reader's own failure; a Code of 0 means none was
  // noted.
  TPictureFailure Failure() const override { return failure_.Code != 0 ? failure_ : picture_->Failure(); }

 private:
  // Runs only after a successful read, as && stops at a failed one. A negative count lets the row
  // stand; with 60 rows held of 100, the row is refused although the reader returned true.
  bool Held() {
    const std::int64_t held = picture_->RowsHeld();
    if (held < 0) return true;
    failure_ = EndsEarly(path_, held, picture_->Height());
    return false;
  }

  std::unique_ptr<TPicture> picture_;
  std::string path_;
  TPictureFailure failure_;
};

class TReducedPicture : public TPicture {
 public:
  // Rows take whole bytes: a width of 13 gives (13 + 7) / 8 = 2.
  TReducedPicture(const TPictureOpening& opening, int width, int height, bool bottomUp,
                  std::unique_ptr<TLineSource> rows)
      : TPicture(opening, width, height, (width + 7) / 8, bottomUp), rows_(std::move(rows)) {}

  bool NextRow(std::uint8_t* bits) override { return rows_->NextRow(bits); }
  bool NextKeyRow(std::uint16_t* keys, std::int64_t width) override { return rows_->NextKeyRow(keys, width); }
  bool GaveColours() const override { return rows_->GaveColours(); }
  bool SawTransparency() const override { return rows_->SawTransparency(); }
  bool Rewind() override { return rows_->Rewind(); }
  TPictureFailure Failure() const override { return rows_->Failure(); }

 private:
  std::unique_ptr<TLineSource> rows_;
};

}  // namespace

TOpenedPicture ReducedPicture(std::unique_ptr<TPicture> full, const TPictureOpening& opening) {
  // Sides and direction are read before the move below leaves `full` null.
  const int width = full->Width(), height = full->Height();
  const bool bottomUp = full->BottomUp();
  const int factor = ReductionFactor(width, height, opening.Paper);
  const int w = static_cast<int>(ReducedSide(width, factor)), h = static_cast<int>(ReducedSide(height, factor));
  auto rows =
      ReducedRows(std::make_unique<TWholeRows>(std::move(full), opening.Path), width, height, factor, bottomUp);
  return {std::make_unique<TReducedPicture>(opening, w, h, bottomUp, std::move(rows)), {}};
}
