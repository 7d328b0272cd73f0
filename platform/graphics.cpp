/*
 * Draws into pixels_, one byte a pixel, and asks the driver only to start, open, close and report
 * its screen. RegisterDisplayDriver has to come first; DetectDisplay then gives the class and mode
 * that EnterGraphics accepts, and all three leave their result in status_. Shapes, text and
 * restored areas all end in Plot, which drops what lies off the screen, so coordinates may run
 * past it. A drawing call that runs to its end raises version_ once, even if no pixel changed.
 */
#include "platform/graphics.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "platform/font8x8.h"
#include "platform/straight_line.h"

namespace {

constexpr int kAreaHeaderBytes = 4;  // width - 1 and height - 1, 16 bits each, low byte first

// Two pixels share a byte and each row starts on a new one, so an odd width rounds up: 5 pixels
// take 3 bytes.
int RowBytes(int width) { return (width + 1) / 2; }

}  // namespace

// Keeps the bare pointer without owning it, so the driver must outlive its use here. A null
// pointer leaves an earlier driver registered.
std::int16_t TGraphics::RegisterDisplayDriver(TDisplay* driver) {
  if (!driver) {
    status_ = grNoDriver;
    return grNoDriver;
  }
  driver_ = driver;
  status_ = grOk;
  return 0;
}

void TGraphics::DetectDisplay(std::int16_t& driverClass, std::int16_t& mode) {
  mode = 0;
  if (!driver_) {
    status_ = driverClass = grNoDriver;
  } else if (!driver_->StartVideo()) {
    status_ = driverClass = grNoDisplay;
  } else {
    status_ = grOk;
    driverClass = kVgaClass;
    mode = kVgaHiMode;
  }
}

// The driver path is ignored. The screen is opened only after class and mode pass, and on failure
// the old picture and drawing state stay as they were.
void TGraphics::EnterGraphics(std::int16_t driverClass, std::int16_t mode, std::string_view) {
  // An EGA has no 640 x 480 mode; the VGA's is the only one there is.
  if (!driver_) {
    status_ = grNoDriver;
  } else if (driverClass != kVgaClass || mode != kVgaHiMode) {
    status_ = grInvalidMode;
  } else if (!driver_->OpenScreen()) {
    status_ = grCannotOpen;
  } else {
    status_ = grOk;
    pixels_.fill(0);
    ++version_;
    colour_ = 15;
    fillColour_ = 15;
    lineMode_ = 0;
    textSize_ = 1;
    alignH_ = alignV_ = 0;
    curX_ = curY_ = 0;
  }
}

std::string_view TGraphics::GraphicsStatusText(std::int16_t status) {
  switch (status) {
    case grOk: return "No error";
    case grNoDisplay: return "No display found";
    case grNoDriver: return "No display driver registered";
    case grCannotOpen: return "The graphics screen could not be opened";
    case grInvalidMode: return "Graphics mode not supported";
    default: return "Unknown graphics error";
  }
}

// The picture and status_ are left alone; without a driver or an open screen nothing happens.
void TGraphics::CloseGraphics() {
  if (driver_ && driver_->ScreenOpen()) driver_->CloseScreen();
}

void TGraphics::Plot(int x, int y, std::uint8_t colour) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  pixels_[static_cast<std::size_t>(y * kScreenWidth + x)] = colour;
}

// Off the screen the answer is 0, which a caller cannot tell from a real pixel of colour 0.
std::uint8_t TGraphics::GetPixel(std::int16_t x, std::int16_t y) const {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  return pixels_[static_cast<std::size_t>(y * kScreenWidth + x)];
}

void TGraphics::PutPixel(std::int16_t x, std::int16_t y, std::uint8_t colour) {
  // The mask keeps pixels within 4 bits, which SaveArea relies on when it packs two into a byte.
  Plot(x, y, colour & 15);
  ++version_;
}

void TGraphics::LinePixel(int x, int y) {
  if (lineMode_ == 1) {
    // XOR undoes itself when repeated: colour 15 over 6 gives 9, and over 9 gives 6 again.
    Plot(x, y, GetPixel(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)) ^ colour_);
  } else {
    Plot(x, y, colour_);
  }
}

void TGraphics::Line(int x1, int y1, int x2, int y2) {
  // Both ends drawn.
  ForEachLinePoint(x1, y1, x2, y2, [this](int x, int y) { LinePixel(x, y); });
  ++version_;
}

void TGraphics::SetFill(std::uint8_t pattern, std::uint8_t colour) {
  fillColour_ = pattern == 0 ? 0 : colour & 15;
}

void TGraphics::FillRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  // Corners may come in either order. For a rectangle wholly off the screen, such as x 700 to 800,
  // left (700) exceeds right (639) and the loops do not run.
  const int left = std::max<int>(std::min(x1, x2), 0);
  const int right = std::min<int>(std::max(x1, x2), kScreenWidth - 1);
  const int top = std::max<int>(std::min(y1, y2), 0);
  const int bottom = std::min<int>(std::max(y1, y2), kScreenHeight - 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) Plot(x, y, fillColour_);
  }
  ++version_;
}

void TGraphics::MoveTo(std::int16_t x, std::int16_t y) {
  curX_ = x;
  curY_ = y;
}

// Both ends are drawn, so chained calls visit the shared point twice; in XOR mode the second visit
// cancels the first.
void TGraphics::LineTo(std::int16_t x, std::int16_t y) {
  Line(curX_, curY_, x, y);
  curX_ = x;
  curY_ = y;
}

void TGraphics::Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  // Every outline pixel once, so that an XOR outline has no holes at the corners.
  const int left = std::min(x1, x2), right = std::max(x1, x2);
  const int top = std::min(y1, y2), bottom = std::max(y1, y2);
  for (int x = left; x <= right; ++x) {
    LinePixel(x, top);
    // Without this test a rectangle one pixel high would be drawn twice, and in XOR mode vanish.
    if (bottom != top) LinePixel(x, bottom);
  }
  for (int y = top + 1; y < bottom; ++y) {
    LinePixel(left, y);
    if (right != left) LinePixel(right, y);
  }
  ++version_;
}

// Walks one eighth of the outline, from x = 0 to the diagonal, and mirrors each point eight ways.
// Pixels go straight to Plot, so the line mode has no effect here.
void TGraphics::Circle(std::int16_t cx, std::int16_t cy, std::int16_t radius) {
  // Midpoint circle with square pixels; each outline pixel set once.
  if (radius < 1) return;
  int x = 0, y = radius, d = 1 - radius;
  while (x <= y) {
    const std::pair<int, int> points[8] = {{x, y}, {-x, y}, {x, -y}, {-x, -y},
                                           {y, x}, {-y, x}, {y, -x}, {-y, -x}};
    for (int i = 0; i < 8; ++i) {
      bool seen = false;
      // Mirrored points coincide on the axes and the diagonal: at x = 0 only 4 of the 8 differ.
      for (int j = 0; j < i; ++j) seen = seen || points[j] == points[i];
      if (!seen) Plot(cx + points[i].first, cy + points[i].second, colour_);
    }
    // The sign of d tells whether the midpoint between the next two candidates lies inside the
    // circle; if so, y stays. Radius 3 starts with d = -2 and visits (0,3), (1,3) and (2,2).
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
  ++version_;
}

void TGraphics::SetTextFont(std::uint8_t, std::uint8_t, std::uint8_t size) {
  // Font and direction are ignored; size 0 becomes 1 and anything above 10 becomes 10.
  textSize_ = std::clamp<std::uint8_t>(size, 1, 10);
}

void TGraphics::SetTextAlign(std::uint8_t horizontal, std::uint8_t vertical) {
  alignH_ = std::min<std::uint8_t>(horizontal, 2);
  alignV_ = std::min<std::uint8_t>(vertical, 2);
}

std::int16_t TGraphics::TextWidth(std::string_view text) const {
  return static_cast<std::int16_t>(8 * textSize_ * text.size());
}

std::int16_t TGraphics::TextHeight(std::string_view) const {
  return static_cast<std::int16_t>(8 * textSize_);
}

void TGraphics::DrawText(std::int16_t x, std::int16_t y, std::string_view text) {
  const int width = TextWidth(text), height = TextHeight(text);
  // Alignment moves the start: three characters at size 2 are 48 wide, so right-aligned at x = 100
  // they begin at 52.
  const int left = x - (alignH_ == 1 ? width / 2 : alignH_ == 2 ? width : 0);
  const int top = y - (alignV_ == 1 ? height / 2 : alignV_ == 2 ? height : 0);
  const int size = textSize_;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // The cast matters where char is signed, as codes from 128 up would otherwise give a negative
    // index.
    const auto& glyph = Font8x8[static_cast<std::uint8_t>(text[i])];
    const int glyphLeft = left + static_cast<int>(i) * 8 * size;
    for (int row = 0; row < 8; ++row) {
      for (int column = 0; column < 8; ++column) {
        if (!(glyph[row] & (0x80 >> column))) continue;
        for (int dy = 0; dy < size; ++dy) {
          for (int dx = 0; dx < size; ++dx)
            Plot(glyphLeft + column * size + dx, top + row * size + dy, colour_);
        }
      }
    }
  }
  ++version_;
}

// The full screen needs 4 + 480 * 320 = 153604 bytes and so gives 0; at full width 204 rows still
// fit.
std::uint16_t TGraphics::AreaSize(std::int16_t x1, std::int16_t y1, std::int16_t x2,
                                  std::int16_t y2) const {
  const long width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
  const long bytes = kAreaHeaderBytes + height * RowBytes(static_cast<int>(width));
  return bytes > 0xFFFF ? 0 : static_cast<std::uint16_t>(bytes);
}

void TGraphics::SaveArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                         std::span<std::uint8_t> buffer) const {
  const std::uint16_t size = AreaSize(x1, y1, x2, y2);
  // Size 0 needs its own test, because no buffer is shorter than 0 bytes and the copy would run
  // past its end.
  if (size == 0 || buffer.size() < size) return;
  const int left = std::min(x1, x2), top = std::min(y1, y2);
  const int width = std::abs(x2 - x1) + 1, height = std::abs(y2 - y1) + 1;
  buffer[0] = static_cast<std::uint8_t>(width - 1);
  buffer[1] = static_cast<std::uint8_t>((width - 1) >> 8);
  buffer[2] = static_cast<std::uint8_t>(height - 1);
  buffer[3] = static_cast<std::uint8_t>((height - 1) >> 8);
  std::uint8_t* out = buffer.data() + kAreaHeaderBytes;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; x += 2) {
      // The left pixel of a pair takes the high half; an odd width leaves the last low half 0.
      // Pixels off the screen are saved as 0.
      const int high = GetPixel(static_cast<std::int16_t>(left + x), static_cast<std::int16_t>(top + y));
      const int low = x + 1 < width ? GetPixel(static_cast<std::int16_t>(left + x + 1),
                                               static_cast<std::int16_t>(top + y))
                                    : 0;
      *out++ = static_cast<std::uint8_t>(high << 4 | low);
    }
  }
}

void TGraphics::RestoreArea(std::int16_t x, std::int16_t y, std::span<const std::uint8_t> buffer,
                            std::uint8_t mode) {
  if (buffer.size() < kAreaHeaderBytes) return;
  // Undoes the minus one of SaveArea: 299 is stored as 2Bh, 01h and read back as width 300.
  const int width = (buffer[0] | buffer[1] << 8) + 1;
  const int height = (buffer[2] | buffer[3] << 8) + 1;
  if (buffer.size() < static_cast<std::size_t>(kAreaHeaderBytes + height * RowBytes(width))) return;
  const std::uint8_t* in = buffer.data() + kAreaHeaderBytes;
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      // With width 5 a row takes 3 bytes, so row 2, column 3 is in the low half of byte 2 * 3 + 1
      // = 7.
      const std::uint8_t pair = in[row * RowBytes(width) + column / 2];
      std::uint8_t colour = column % 2 == 0 ? pair >> 4 : pair & 15;
      if (mode == 1) colour ^= GetPixel(static_cast<std::int16_t>(x + column), static_cast<std::int16_t>(y + row));
      Plot(x + column, y + row, colour);
    }
  }
  ++version_;
}
