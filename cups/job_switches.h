// A print job's options as the program's switches. Every option of the
// queue (dudivizi.ppd) is a fixed table from its choices to one switch; the
// text a job brings is only compared with the tables, never passed on.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The choice of an option by its PPD name (the job's, or the queue's
// default); nothing when none is named.
using TOptionChoice = std::function<std::optional<std::string>(std::string_view option)>;

struct TJobSwitches {
  std::vector<std::string> Switches;  // such as "-s2", "-d5", "-r"
  // The options named with a choice that is not one of the queue's.
  std::vector<std::string> Unknown;
};

// The job's choice of an option wins over the queue's default; a choice the
// table does not know is passed over for the next (the program's default
// when neither is known).
TJobSwitches JobSwitches(const TOptionChoice& job, const TOptionChoice& queue);

// The choices the tables know for an option, in the queue's order; empty for
// an option they do not know.
std::vector<std::string_view> KnownChoices(std::string_view option);

// The default choices of a PPD's text: "*DefaultDarkness: 3" gives Darkness = 3.
std::optional<std::string> PpdDefault(std::string_view ppdText, std::string_view option);

// The file-name ending the program reads a document of this MIME type by
// (".png"); nothing for a type it does not read.
std::optional<std::string_view> PictureEnding(std::string_view mimeType);
