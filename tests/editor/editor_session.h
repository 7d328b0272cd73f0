// A scripted editor session: the editor object over a matrix on the headless
// display, with a host of the test's own. Steps run at quiet points of the
// editor (support/editor_screen.h); after the last one the window's close
// button ends the session.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "devices/start_graphics.h"
#include "editor/editor.h"
#include "support/editor_screen.h"

// A host that records what the editor asks of it. Without a picture a
// reread gives nothing; saving succeeds unless the test says otherwise.
class ScriptedHost : public TEditorHost {
 public:
  // The dots a reread gives; unset: the editor has no picture.
  std::function<TDotMatrix(TReadSettings)> Picture;
  bool SaveSucceeds = true;
  // The table labels are translated with, by the braille module of the build.
  std::string BrailleTable = "en-ueb-g1.ctb";
  TBrailleTranslator Braille{BRAILLE_MODULE_FILE};

  std::vector<TReadSettings> Rereads;
  std::vector<std::string> Translated;  // the texts of the labels, in UTF-8
  std::vector<TDotMatrix> Saved;  // what each save was handed, failed ones too
  long IdleCalls = 0;
  // What printing gives, and what each print was handed.
  TPrintNote PrintAnswer{true, "embosser", {}};
  std::vector<TDotMatrix> Printed;

  std::optional<TDotMatrix> Reread(TReadSettings settings) override {
    Rereads.push_back(settings);
    if (!Picture) return std::nullopt;
    return Picture(settings);
  }
  bool Save(const TDotMatrix& dots) override {
    Saved.push_back(dots);
    return SaveSucceeds;
  }
  TPrintNote Print(const TDotMatrix& dots) override {
    Printed.push_back(dots);
    return PrintAnswer;
  }
  TBrailleTranslation TranslateLabel(std::string_view text) override {
    Translated.emplace_back(text);
    return Braille.Translate(text, BrailleTable);
  }
  void Idle() override { ++IdleCalls; }
};

// A picture's dots as they depend on the reading settings, for a host that
// rereads: every setting gives other dots, with flat dots among them, and
// nothing off the paper.
inline TDotMatrix StripedPicture(TReadSettings settings, PaperSize paper) {
  TDotMatrix dots{};
  const int period = settings.Resize ? 5 : 7;
  for (int row = 0; row < paper.Height; ++row) {
    for (int column = 0; column < paper.Width; ++column) {
      dots[row][column] = (column + 2 * row + settings.Darkness + 3 * settings.Lightness) % period < 2 ? 1 : 0;
    }
  }
  return dots;
}

class EditorSession : public EditorScreen {
 public:
  ScriptedHost host;
  TLetterTable Letters{};
  TEditorSetup Setup;
  TDotMatrix Start{};  // the dots the editor opens with
  std::unique_ptr<TEditor> editor;

  // Paper size index 0..8, or 9 with a custom width and height; read with
  // darkness 3 and resizing on.
  explicit EditorSession(std::uint8_t sizeIndex = 0, std::uint16_t width = 0, std::uint16_t height = 0) {
    Setup.SizeIndex = sizeIndex;
    Setup.Paper = sizeIndex == kCustomSizeIndex ? PaperSize{width, height} : DefaultPaperSizes[sizeIndex];
    Setup.Reading = {3, true};
  }
  ~EditorSession() override { editor.reset(); }

  // The host rereads a picture that gives StripedPicture's dots, and the
  // editor opens on them.
  void WithPicture() {
    const PaperSize paper = Setup.Paper;
    host.Picture = [paper](TReadSettings settings) { return StripedPicture(settings, paper); };
    Start = StripedPicture(Setup.Reading, paper);
  }

  TViewGeometry View() const override { return ViewGeometryFor(Setup.SizeIndex, Setup.Paper); }

  // Opens the screen, runs the editor to its end and closes the screen.
  TEditorEnd Run() {
    EXPECT_EQ(StartGraphics(devices).Result, TGraphicsStart::Started);
    editor = std::make_unique<TEditor>(devices, host, Letters, Setup, Start);
    TEditorEnd end = TEditorEnd::Write;
    try {
      end = editor->Run();
    } catch (const SessionStuck&) {
    }
    devices.Graphics.CloseGraphics();
    return end;
  }

  // --- the editor's state (while it runs, or as it ended) ---
  const TDotMatrix& Dots() const { return editor->Dots(); }
  const TEditorState& State() const { return editor->State(); }
  int Width() const { return Setup.Paper.Width; }
  int Height() const { return Setup.Paper.Height; }
  // The raised dots of the paper, row by row.
  std::vector<std::pair<int, int>> RaisedDots() const {
    std::vector<std::pair<int, int>> dots;
    for (int row = 0; row < Height(); ++row) {
      for (int column = 0; column < Width(); ++column) {
        if (Dots()[row][column]) dots.emplace_back(column, row);
      }
    }
    return dots;
  }
};
