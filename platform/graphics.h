// The graphics services: one 640 x 480 screen of palette indices (16 colours,
// origin top left, corners inclusive, everything clipped to the screen), solid
// one-pixel lines and the built-in 8 x 8 code page 437 font. The picture is
// kept here; a display backend (platform/display.h) only shows it.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/display.h"

// Driver classes and the one mode the program uses.
constexpr std::int16_t kEgaClass = 3;
constexpr std::int16_t kVgaClass = 9;
constexpr std::int16_t kVgaHiMode = 2;  // 640 x 480, 16 colours

enum GraphicsStatusCode : std::int16_t {
  grOk = 0,
  grNoDisplay = -2,     // no display adapter detected
  grNoDriver = -3,      // no display driver registered
  grCannotOpen = -4,    // the screen could not be opened
  grInvalidMode = -10,  // a driver class or mode this library does not have
};

class TGraphics {
 public:
  using Picture = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

  // --- driver and mode ---
  // Negative when there is no driver to register.
  std::int16_t RegisterDisplayDriver(TDisplay* driver);
  // kVgaClass and kVgaHiMode when the display starts; a negative class when not.
  void DetectDisplay(std::int16_t& driverClass, std::int16_t& mode);
  // Opens the screen cleared to colour 0 with the drawing state at its defaults.
  void EnterGraphics(std::int16_t driverClass, std::int16_t mode, std::string_view driverPath);
  std::int16_t GraphicsStatus() const { return status_; }
  static std::string_view GraphicsStatusText(std::int16_t status);
  void CloseGraphics();
  bool InGraphics() const { return driver_ && driver_->ScreenOpen(); }
  std::int16_t MaxX() const { return kScreenWidth - 1; }
  std::int16_t MaxY() const { return kScreenHeight - 1; }

  // --- drawing ---
  void SetColor(std::uint8_t colour) { colour_ = colour & 15; }
  std::uint8_t Color() const { return colour_; }
  // Pattern 0 fills with colour 0, any other pattern solid in the colour.
  void SetFill(std::uint8_t pattern, std::uint8_t colour);
  void FillRect(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
  void MoveTo(std::int16_t x, std::int16_t y);
  void LineTo(std::int16_t x, std::int16_t y);
  void Rectangle(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
  void Circle(std::int16_t x, std::int16_t y, std::int16_t radius);
  void PutPixel(std::int16_t x, std::int16_t y, std::uint8_t colour);
  std::uint8_t GetPixel(std::int16_t x, std::int16_t y) const;
  // Line modes: 0 copy, 1 XOR.
  void SetLineMode(std::uint8_t mode) { lineMode_ = mode; }

  // --- text: font 0 only, direction 0 (horizontal), size 1..10 ---
  void SetTextFont(std::uint8_t font, std::uint8_t direction, std::uint8_t size);
  // horizontal 0 left, 1 centre, 2 right; vertical 0 top, 1 centre, 2 bottom.
  void SetTextAlign(std::uint8_t horizontal, std::uint8_t vertical);
  // Sets only the glyph pixels, in the current colour.
  void DrawText(std::int16_t x, std::int16_t y, std::string_view text);
  std::int16_t TextWidth(std::string_view text) const;
  std::int16_t TextHeight(std::string_view text) const;

  // --- saving a rectangle, 4 bits a pixel ---
  // Bytes SaveArea needs; 0 when that does not fit in 16 bits.
  std::uint16_t AreaSize(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) const;
  // Does nothing when the buffer is shorter than AreaSize.
  void SaveArea(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                std::span<std::uint8_t> buffer) const;
  // Puts a saved rectangle back with its top left at (x, y); mode 0 copies,
  // 1 XORs.
  void RestoreArea(std::int16_t x, std::int16_t y, std::span<const std::uint8_t> buffer,
                   std::uint8_t mode);

  // --- the picture, for the display and for tests ---
  const Picture& Pixels() const { return pixels_; }
  // Changes whenever the picture does.
  std::uint32_t Version() const { return version_; }

 private:
  void Plot(int x, int y, std::uint8_t colour);
  // One pixel of a line or outline, in the line mode.
  void LinePixel(int x, int y);
  void Line(int x1, int y1, int x2, int y2);

  Picture pixels_{};
  std::uint32_t version_ = 0;
  TDisplay* driver_ = nullptr;
  std::int16_t status_ = grOk;
  std::uint8_t colour_ = 15;
  std::uint8_t fillColour_ = 15;
  std::uint8_t lineMode_ = 0;
  std::uint8_t textSize_ = 1;
  std::uint8_t alignH_ = 0, alignV_ = 0;
  int curX_ = 0, curY_ = 0;
};
