#include "app/long_options.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <unistd.h>

#include "app/app.h"
#include "app/banner.h"
#include "platform/text_console.h"

namespace {

void Help(TGraphicApp& app, std::string_view) {
  app.WriteUsage();
  throw ProgramEnd{0};
}

void Version(TGraphicApp& app, std::string_view) {
  const std::string table = app.LetterTablePath();
  app.Con->WriteLine("dudivizi " + std::string(kVersion));
  app.Con->WriteLine("letter table: " + table);
  if (access(table.c_str(), R_OK) != 0) app.WriteReason(SystemReason(table, errno));
  throw ProgramEnd{0};
}

void BrailleTable(TGraphicApp& app, std::string_view value) { app.Labels.BrailleTable = value; }

void Title(TGraphicApp& app, std::string_view value) {
  if (value.empty()) app.ReportMessage(10, "Option --title needs a text.", {"--title", "needs a text"});
  app.Labels.Title = std::string(value);
}

void Label(TGraphicApp& app, std::string_view value) {
  std::optional<TLabelText> label = ParseLabelOption(value);
  if (!label) {
    app.ReportMessage(10, "Option --label needs COL,ROW:TEXT (the column and row of the first cell's dot 1, "
                          "counted from 1), as in --label 12,30:Kitchen; \"" + std::string(value) + "\" is not.",
                      {"--label", "needs COL,ROW:TEXT, not \"" + std::string(value) + "\""});
  }
  app.Labels.Labels.push_back(std::move(*label));
}

void Print(TGraphicApp& app, std::string_view value) {
  if (!IsQueueName(value)) {
    app.ReportMessage(10, "Option --print needs the name of a print queue (lpstat -p lists them); \"" +
                              std::string(value) + "\" is not one.",
                      {"--print", "needs the name of a print queue, not \"" + std::string(value) + "\""});
  }
  app.PrintQueue = std::string(value);
}

constexpr TLongOption kLongOptions[] = {
    {"--help", false, Help},
    {"--version", false, Version},
    {"--braille-table", true, BrailleTable},
    {"--label", true, Label},
    {"--title", true, Title},
    {"--print", true, Print},
};

}  // namespace

std::span<const TLongOption> LongOptions() { return kLongOptions; }

const TLongOption* FindLongOption(std::string_view name) {
  const auto found = std::find_if(std::begin(kLongOptions), std::end(kLongOptions),
                                  [&](const TLongOption& option) { return option.Name == name; });
  return found == std::end(kLongOptions) ? nullptr : found;
}
