// The tactile conversion modes: the picture's pixels put in classes (dark
// and light by the lightness rule, or colour classes), each dot given the
// class that covers most of it, and the dots raised along the regions'
// boundaries (outline) and inside them as textures.
#pragma once

#include <optional>
#include <vector>

#include "document/dot_matrix.h"
#include "document/paper_sizes.h"
#include "image/colour_classes.h"
#include "image/dot_classes.h"
#include "image/picture.h"
#include "image/picture_fit.h"
#include "image/texture_key.h"

struct TTactileModes {
  bool Outline = false;   // --outline
  bool Textures = false;  // --textures: textures inside the outlines
  int Colours = 0;        // --colours K: up to K colour classes; 0 the lightness rule's dark and light
  int Clean = 0;          // --clean N: groups and holes under N dots go (0: none)
  bool Thin = false;      // --thin
  bool Check = false;     // --check
  // Whether the conversion itself is a tactile one (clean, thin and check
  // work on any conversion's dots). Colour classes are the classes of the
  // outline: asked alone, they bring it.
  bool Converts() const { return Outline || Textures || Colours > 0; }
  bool operator==(const TTactileModes&) const = default;
};

struct TTactileResult {
  TPictureFailure Failure;  // Code 0 when the picture was read
  std::vector<TKeyEntry> Key;  // the textures used (empty without them)
  int TexturesWanted = 0;   // regions' classes that asked for a texture
  bool ColoursRead = true;  // false: colour classes asked, but the reader gave dark and light only
};

// What tactile conversions of one open picture keep for the next one with
// the same modes, so that the editor's rereads need not read the picture
// again: each dot's class areas (image/dot_classes.h), of the resized and of
// the direct layout, whichever was read (a resized conversion, which reads
// every row, takes the direct layout's rows too as it reads them). The
// darkness is not looked at by these modes; the classes, outlines and
// textures are found again from the areas. A conversion with other modes,
// paper or fit starts it afresh.
struct TKeptTactile {
  TTactileModes Modes;
  PaperSize Paper{0, 0};
  TFit Fit;
  int PictureWidth = 0, PictureHeight = 0;
  bool BottomUp = false;
  struct Layer {
    std::optional<TDotClassAreas> Areas;  // none: not kept
    bool ColoursRead = true;
  };
  Layer Resized, Direct;
};

// Converts the picture from its first row into `matrix` with the dots laid
// as the plain conversion lays them (image/conversion_layout.h): with
// `resize`, every one of the fit's columns and rows over fit.Scale pixels a
// dot; without, a pixel a dot within the paper. Rows that arrive bottom row first are turned over
// as the plain conversion turns them. The dots it decides are written, the
// rest left as they were; the picture is left ready to be read again.
// textureGap: empty dots between a texture and an outline. With `keep`,
// the class areas read are kept there too.
TTactileResult ConvertTactile(TPicture& picture, const TTactileModes& modes, bool resize, PaperSize paper,
                              const TFit& fit, int textureGap, TDotMatrix& matrix, TKeptTactile* keep = nullptr);

// The conversion ConvertTactile gives with these settings, from the class
// areas kept: nothing, and `matrix` untouched, when they were not kept (the
// picture must be read).
std::optional<TTactileResult> ConvertTactileKept(const TKeptTactile& kept, const TTactileModes& modes, bool resize,
                                                 PaperSize paper, const TFit& fit, int textureGap,
                                                 TDotMatrix& matrix);
