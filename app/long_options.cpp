/*
 * Turns long options into settings of the application, or into a finished run for --help and
 * --version. One table pairs each name with a handler of a common signature; FindLongOption gives
 * the entry, and its Apply does the work. Handlers judge a value only by itself and store it; what
 * depends on the paper or on the translation of a text waits for later steps such as
 * PrepareLabels. A refused value goes to ReportMessage with code 10, which ends the program, so
 * the lines after a check rely on a good value.
 */
#include "app/long_options.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <unistd.h>

#include "app/app.h"
#include "app/banner.h"
#include "image/text_language.h"
#include "platform/text_console.h"

namespace {

// Ends the run by throwing its exit code, so that the objects on the way out are destroyed as the
// stack unwinds.
void Help(TGraphicApp& app, std::string_view) {
  app.WriteUsage(true);
  throw ProgramEnd{0};
}

void Version(TGraphicApp& app, std::string_view) {
  const std::string table = app.LetterTablePath();
  app.Con->WriteLine("dudivizi " + std::string(kVersion));
  app.Con->WriteLine("letter table: " + table);
  // The path is printed even when the file cannot be read, with the system's reason after it; the
  // exit code is 0 either way. errno must be taken before another call can change it.
  if (access(table.c_str(), R_OK) != 0) app.WriteReason(SystemReason(table, errno));
  throw ProgramEnd{0};
}

// Only stored here; PrepareLabels checks the table, even when no label or title uses it. An empty
// list leaves the choice to the user's locale.
void BrailleTable(TGraphicApp& app, std::string_view value) { app.Labels.BrailleTable = TidyTableList(value); }

// A second --title replaces the first, whereas each --label adds one more.
void Title(TGraphicApp& app, std::string_view value) {
  if (IsBlankText(value)) app.ReportMessage(10, "Option --title needs a text.", {"--title", "needs a text"});
  app.Labels.Title = std::string(value);
}

void Label(TGraphicApp& app, std::string_view value) {
  std::optional<TLabelText> label = ParseLabelOption(value);
  if (!label) {
    app.ReportMessage(10, "Option --label needs COL,ROW:TEXT (the column and row of the first cell's dot 1, "
                          "counted from 1), as in --label 12,30:Kitchen; \"" + std::string(value) + "\" is not.",
                      {"--label", "needs COL,ROW:TEXT, not \"" + std::string(value) + "\""});
  }
  // The column and row are still counted from 1 here; PrepareLabels takes 1 from each, so
  // "12,30:Kitchen" is placed at 11, 29.
  app.Labels.Labels.push_back(std::move(*label));
}

// A whole number from `least` to `most`, the whole of the value, or the end
// of the program with what the option needs.
int Count(TGraphicApp& app, std::string_view option, std::string_view value, int least, int most,
          const std::string& what) {
  int number = 0;
  bool ok = !value.empty() && value.size() <= 4;
  for (char c : value) {
    // One character that is no digit spoils the whole value, so "-5", "+5" and "5 " are refused.
    // Leading zeros pass: "007" counts as 7.
    ok = ok && c >= '0' && c <= '9';
    number = number * 10 + (c - '0');
  }
  if (!ok || number < least || number > most) {
    const std::string needs = "needs " + what + " from " + std::to_string(least) + " to " + std::to_string(most);
    app.ReportMessage(10, "Option " + std::string(option) + " " + needs + "; \"" + std::string(value) + "\" is not.",
                      {std::string(option), needs + ", not \"" + std::string(value) + "\""});
  }
  return number;
}

void Outline(TGraphicApp& app, std::string_view) { app.Settings.Tactile.Outline = true; }
void Textures(TGraphicApp& app, std::string_view) { app.Settings.Tactile.Textures = true; }
void Thin(TGraphicApp& app, std::string_view) { app.Settings.Tactile.Thin = true; }
void Check(TGraphicApp& app, std::string_view) { app.Settings.Tactile.Check = true; }
void Colours(TGraphicApp& app, std::string_view value) {
  app.Settings.Tactile.Colours = Count(app, "--colours", value, kMinColourClasses, kMaxColourClasses, "a number of colours");
}
// The upper limit is the largest number that Count's four digits can hold; 0 is refused.
void Clean(TGraphicApp& app, std::string_view value) {
  app.Settings.Tactile.Clean = Count(app, "--clean", value, 1, 9999, "a number of dots");
}

// --negative and --opaque each name the shape: both together ask for two
// different pictures, and neither is taken over the other.
void TakeShape(TGraphicApp& app, TShapeRule shape, std::string_view option) {
  const TShapeRule other = shape == TShapeRule::LightPixels ? TShapeRule::OpaquePixels : TShapeRule::LightPixels;
  // The shape already stored tells whether the opposite option came earlier, so the pair is
  // refused in either order, while the same option given twice does no harm. The option given last
  // is the one named in the reason.
  if (app.Settings.Shape == other) {
    app.ReportMessage(10, "Options --negative and --opaque cannot be given together: --negative takes the light "
                          "pixels as the shape, --opaque every pixel at least half opaque. Give one of them.",
                      {std::string(option), "cannot be given with " +
                                                std::string(shape == TShapeRule::LightPixels ? "--opaque" : "--negative")});
  }
  app.Settings.Shape = shape;
}
void Negative(TGraphicApp& app, std::string_view) { TakeShape(app, TShapeRule::LightPixels, "--negative"); }
void Opaque(TGraphicApp& app, std::string_view) { TakeShape(app, TShapeRule::OpaquePixels, "--opaque"); }

void Text(TGraphicApp& app, std::string_view value) {
  const std::optional<TTextMode> mode = ParseTextMode(value);
  if (!mode) {
    app.ReportMessage(10, "Option --text needs keep, remove or braille; \"" + std::string(value) + "\" is not.",
                      {"--text", "needs keep, remove or braille, not \"" + std::string(value) + "\""});
  }
  app.Text.Mode = *mode;
}

void TextLanguage(TGraphicApp& app, std::string_view value) {
  if (!ValidTextLanguage(value)) {
    app.ReportMessage(10, "Option --text-language needs the name of Tesseract's language data, as in eng, deu or "
                          "deu+eng; \"" + std::string(value) + "\" is not.",
                      {"--text-language", "needs a name of language data, not \"" + std::string(value) + "\""});
  }
  app.Text.Language = std::string(value);
}

void TextConfidence(TGraphicApp& app, std::string_view value) {
  int confidence = 0;
  // At most three digits get through to std::stoi, which therefore cannot throw. The range is
  // judged afterwards: "100" is taken, "101" refused.
  const bool digits = !value.empty() && value.size() <= 3 &&
                      std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (digits) confidence = std::stoi(std::string(value));
  if (!digits || confidence > 100) {
    app.ReportMessage(10, "Option --text-confidence needs a whole number from 0 to 100; \"" + std::string(value) +
                              "\" is not.",
                      {"--text-confidence", "needs a whole number from 0 to 100, not \"" + std::string(value) + "\""});
  }
  app.Text.Confidence = confidence;
}

// Pages and frames are counted from 1.
void Page(TGraphicApp& app, std::string_view value) {
  // A first digit of 0 is refused, which rules out page 0 but also "007". Six digits at most keep
  // the number within an int, up to 999999.
  const bool digits = !value.empty() && value.size() <= 6 && value[0] != '0' &&
                      std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!digits)
    app.ReportMessage(10, "Option --page needs the number of a page, from 1; \"" + std::string(value) + "\" is not.",
                      {"--page", "needs the number of a page, from 1, not \"" + std::string(value) + "\""});
  app.Settings.Page = std::stoi(std::string(value));
}

void Print(TGraphicApp& app, std::string_view value) {
  // Only the form of the name is judged here, and the name is kept for the printing of the written
  // file.
  if (!IsQueueName(value)) {
    app.ReportMessage(10, "Option --print needs the name of a print queue (lpstat -p lists them); \"" +
                              std::string(value) + "\" is not one.",
                      {"--print", "needs the name of a print queue, not \"" + std::string(value) + "\""});
  }
  app.PrintQueue = std::string(value);
}

// A new option needs a handler above and a row here: name, whether a value follows, handler, the
// value's name and the help text.
constexpr TLongOption kLongOptions[] = {
    {"--help", false, Help, "", "this usage with every option"},
    {"--version", false, Version, "", "the version and the letter table's path"},
    {"--braille-table", true, BrailleTable, "LIST", "liblouis table list of the labels"},
    {"--label", true, Label, "COL,ROW:TEXT", "a braille label, its dot 1 at COL,ROW"},
    {"--title", true, Title, "TEXT", "a braille title at the top left"},
    {"--outline", false, Outline, "", "the regions' boundaries, one dot wide"},
    {"--colours", true, Colours, "K", "regions of up to K colours (2 to 8)"},
    {"--textures", false, Textures, "", "a texture in each region, and its key"},
    {"--clean", true, Clean, "N", "groups and holes under N dots removed"},
    {"--thin", false, Thin, "", "lines thinned to one dot"},
    {"--check", false, Check, "", "what breaks the rules of tactile graphics"},
    {"--negative", false, Negative, "", "the light pixels raised, not the dark ones"},
    {"--opaque", false, Opaque, "", "every pixel at least half opaque raised"},
    {"--text", true, Text, "keep|remove|braille", "the picture's printed text"},
    {"--text-language", true, TextLanguage, "LANG", "Tesseract's language data of the text"},
    {"--text-confidence", true, TextConfidence, "N", "confidence (0 to 100) a word needs"},
    {"--print", true, Print, "QUEUE", "the written file sent to a print queue"},
    {"--page", true, Page, "N", "the page of a PDF or TIFF, frame of a GIF or WebP"},
};

// An option is listed on the usage screen with its value's name and what it
// does; one added without them would be an option nobody is told of.
constexpr bool Listed(const TLongOption& option) {
  // The second test works both ways: an option with a value must name it, and one without must
  // leave the name empty. For --thin, false == false holds.
  return !option.Help.empty() && option.TakesValue == !option.Value.empty();
}
// Checked while compiling, so a row that lacks its usage text stops the build.
static_assert(std::all_of(std::begin(kLongOptions), std::end(kLongOptions), Listed),
              "every long option needs its usage line: the name of its value (if it takes one) and what it does");

}  // namespace

std::span<const TLongOption> LongOptions() { return kLongOptions; }

const TLongOption* FindLongOption(std::string_view name) {
  // The whole name must match, in the same case: "--text" does not find "--text-language", and
  // "--title=Plan" finds nothing until the part from "=" on is cut off.
  const auto found = std::find_if(std::begin(kLongOptions), std::end(kLongOptions),
                                  [&](const TLongOption& option) { return option.Name == name; });
  // The pointer leads into the constant table, so it stays valid for the whole run and is not to
  // be freed.
  return found == std::end(kLongOptions) ? nullptr : found;
}
