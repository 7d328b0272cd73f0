#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/picture_names.h"
#include "support/temp_folder.h"

namespace {

// Which names are pictures, which is the output, and which cannot go
// together; the files that writing would replace are those of `others`.
TEST(PictureNames, PicturesAndTheOutput) {
  using R = TNameRefusal;
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> pictures;
    std::string output;
    R refusal = R::None;
    std::string refused = {};
  } cases[] = {
      {{"pic.bmp"}, {"pic.bmp"}, ""},
      // A second name without a picture's ending is the output, as always;
      // a later one replaces an earlier one.
      {{"pic.bmp", "out"}, {"pic.bmp"}, "out"},
      {{"a.pcx", "b.gra", "c.gra"}, {"a.pcx"}, "c.gra"},
      {{"pic.png", "/dev/null"}, {"pic.png"}, "/dev/null"},
      // A picture's ending, whatever its case, is never an output.
      {{"circle.png", "frame.png"}, {"circle.png", "frame.png"}, ""},
      {{"a.PNG", "b.Jpeg", "c.pcx", "d.BMP", "e.svgz", "f.tiff"}, {"a.PNG", "b.Jpeg", "c.pcx", "d.BMP", "e.svgz", "f.tiff"}, ""},
      // Nor a file that holds something else than a braille graphic.
      {{"a.png", "notes.txt", "b.png"}, {"a.png", "notes.txt", "b.png"}, ""},
      {{"a.png", "notes.txt"}, {"a.png", "notes.txt"}, ""},
      // The first name is the input whatever it is; a .gra never a picture.
      {{"notes.txt", "out.gra"}, {"notes.txt"}, "out.gra"},
      {{"a.gra", "b.gra"}, {"a.gra"}, "b.gra"},
      // Endings only count at the end of the file-name part.
      {{"a.png", "pics.png/plan"}, {"a.png"}, "pics.png/plan"},
      {{"a.png", "apng"}, {"a.png"}, "apng"},
      // Names that cannot go together: nothing is done with them.
      {{"a.png", "b.png", "out.gra"}, {"a.png", "b.png"}, "", R::OutputBesidePictures, "out.gra"},
      {{"a.png", "out", "b.png", "c.gra"}, {"a.png", "b.png"}, "", R::OutputBesidePictures, "out"},
      {{"plan.gra", "a.png"}, {"plan.gra", "a.png"}, "", R::GraphicBesidePictures, "plan.gra"},
      // "-": standard input first, standard output later.
      {{"-", "a.png"}, {"-", "a.png"}, "", R::StandardInputBesidePictures, "-"},
      {{"a.png", "-"}, {"a.png"}, "-"},
      {{"a.png", "b.png", "-"}, {"a.png", "b.png"}, "", R::OutputBesidePictures, "-"},
  };
  // "-" as though a file of that name were there: standard output still.
  const std::set<std::string> others = {"notes.txt", "-"};
  const auto replacesOtherFile = [&](const std::string& name) { return others.count(name) > 0; };
  for (const Case& c : cases) {
    const TNamePlan plan = PlanNames(c.names, replacesOtherFile);
    const std::string what = c.names[0] + " ... " + c.names.back();
    EXPECT_EQ(plan.Refusal, c.refusal) << what;
    EXPECT_EQ(plan.RefusedName, c.refused) << what;
    if (c.refusal != R::None) continue;
    EXPECT_EQ(plan.Pictures, c.pictures) << what;
    EXPECT_EQ(plan.Output, c.output) << what;
  }
}

// What a file holds decides, not its name: a braille graphic may be written
// over, an empty file or a name not there lose nothing, a picture or any
// other file would be lost. A name without an ending is asked of as its
// output is written ("plan" writes "plan.gra").
TEST(PictureNames, WhatWritingWouldReplace) {
  TempFolder dir;
  dir.Write("old.out", std::string("\x1b\x35\x00\x1b\x07  AB\r\n\x1b\x06\x1a", 14));
  dir.Write("empty.out", "");
  dir.Write("short.out", std::string("\x1b\x35", 2));
  dir.Write("picture.out", "\x89PNG\r\n\x1a\n....");
  dir.Write("plan.gra", "\x89PNG\r\n\x1a\n....");
  dir.Write("plan", "\x89PNG\r\n\x1a\n....");
  struct Case {
    std::string name;
    bool replaces;
  } cases[] = {
      {dir / "old.out", false},    {dir / "empty.out", false}, {dir / "missing.out", false},
      {dir / "short.out", true},   {dir / "picture.out", true}, {dir / "plan", true},
      {dir / "missing", false},    {"/dev/null", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ReplacesOtherFile(c.name), c.replaces) << c.name;
}

}  // namespace
