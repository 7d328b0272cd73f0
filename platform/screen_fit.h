// Where the 640 x 480 screen lies in a window of any size, and which screen
// pixel a window pixel shows. The screen keeps its aspect, centred, with black
// around it. A whole-number scale keeps every pixel a sharp square, so it is
// taken whenever one fits (a window of 1000 x 700 shows the screen at 1, one
// of 1300 x 1000 at 2); only a window smaller than the screen shows it
// smoothly scaled down, as large as it fits.
#pragma once

struct TPixel {
  int X = 0, Y = 0;
  bool operator==(const TPixel&) const = default;
};

struct TScreenFit {
  int X = 0, Y = 0, Width = 0, Height = 0;  // the screen's rectangle in the window
  bool Sharp = true;                          // a whole-number scale: no smoothing
  bool operator==(const TScreenFit&) const = default;
};

TScreenFit FitScreen(int windowWidth, int windowHeight);

// The screen pixel shown at window pixel w: the one whose area holds w's
// centre; a pixel of the border gives the nearest screen pixel on the edge.
TPixel WindowToScreen(const TScreenFit& fit, TPixel w);
// The window pixel nearest the centre of screen pixel s. At a whole-number
// scale WindowToScreen gives s back.
TPixel ScreenToWindow(const TScreenFit& fit, TPixel s);
