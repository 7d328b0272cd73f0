// What only the program around the editor can do: read the picture again,
// write the output file, print the drawing, translate a label's text into
// braille, and have a turn while the editor waits for input.
// Kept to these few calls; what the editor needs to know at its start is
// handed to it as values (editor/editor.h), and what the program needs when
// it ends is returned.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "document/braille_translation.h"
#include "document/dot_matrix.h"
#include "editor/read_settings.h"

// What came of sending the drawing to a print queue, in the status panel's
// words: sent to the queue named, or not, for a reason of up to two short
// lines.
struct TPrintNote {
  bool Sent = false;
  std::string Queue;
  std::string Why[2];
};

class TEditorHost {
 public:
  // The whole matrix the picture gives when read again with these settings
  // (from a cleared matrix, as the first reading did); nothing when the
  // editor was not opened on a picture (a new drawing, a braille graphic).
  virtual std::optional<TDotMatrix> Reread(TReadSettings settings) = 0;
  // Writes these dots to the output file while the editor stays open; false
  // when they did not reach the disk (the file as it was stays in place).
  virtual bool Save(const TDotMatrix& dots) = 0;
  // Sends these dots to the user's print queue as they are; nothing is
  // saved.
  virtual TPrintNote Print(const TDotMatrix& dots) = 0;
  // The braille cells of a label's text (UTF-8) by the table the program
  // translates labels with; a failure names the table.
  virtual TBrailleTranslation TranslateLabel(std::string_view text) = 0;
  // Called each time the editor's wait for input wakes.
  virtual void Idle() = 0;

 protected:
  ~TEditorHost() = default;
};
