// The DotPad's file of tactile pages (.dtms), as the DotPad SDK guide's
// sample shows it: one line of JSON,
//   {"title":FILE,"lang":LANGUAGE,"lang_option":"1","device":"dotpad320",
//    "items":[{"page":I,"title":TITLE,
//              "graphic":{"name":"I.dtm","data":HEX},
//              "text":{"name":"I.txt","data":HEX,"plain":TEXT}}, ...]}
// The graphic is the 30 x 10 cells of the 60 x 40 dot area, row by row from
// the top left, one byte a cell as two hex digits: bits 0 to 3 the cell's
// left column from the top, bits 4 to 7 its right column. The text is the
// braille line under the graphic, one byte a cell (bit k - 1 for dot k),
// and the same line in print.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/proof/display_pages.h"
#include "document/dot_matrix.h"

struct TDtmsPage {
  std::vector<std::uint8_t> Graphic;  // the display's cells, row by row
  std::vector<std::uint8_t> Braille;  // the text line's cells
  std::string Plain;                  // the text line in print (UTF-8)
};

struct TDtmsDocument {
  std::string FileName;     // the .dtms file's own name
  std::string Title;        // the graphic's name, on every page
  std::string Language;     // the braille's language, as the DotPad names it ("english")
  std::vector<TDtmsPage> Pages;
};

// The display-size part of a matrix as the display's cells: one byte a cell
// of 2 x 4 dots, bits 0 to 3 down the left column, 4 to 7 down the right.
std::vector<std::uint8_t> DisplayCells(const TDotMatrix& dots, TDisplaySize display);

// The file's text.
std::string DtmsText(const TDtmsDocument& document);

// The DotPad's name of the language of a liblouis table ("en-ueb-g1.ctb" is
// "english"); "english" for a language it does not name.
std::string DotPadLanguage(const std::string& tableName);
