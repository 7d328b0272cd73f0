// The filter's tables against the files the queue is made with, and a job's
// options turned into switches.
#include "cups/job_switches.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

namespace {

// Binary mode keeps carriage returns for the parsers to deal with. A file that cannot be opened
// gives an empty text, which the expected counts of 7 options and 14 types turn into a failure.
std::string ReadText(const char* path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The options of a PPD's OpenUI groups and their choices, in order.
std::map<std::string, std::vector<std::string>> PpdChoices(const std::string& text) {
  std::map<std::string, std::vector<std::string>> options;
  std::istringstream in(text);
  // `open` names the option whose group is being read and is empty between groups, so that lines
  // there are passed over.
  std::string line, open;
  while (std::getline(in, line)) {
    if (line.starts_with("*OpenUI *")) {
      // The name starts after the nine characters of "*OpenUI *" and ends at a slash or colon.
      open = line.substr(9, line.find_first_of("/:") - 9);
      // Enters the option even if no choice follows, so an empty group still counts.
      options[open];
    } else if (line.starts_with("*CloseUI")) {
      open.clear();
    } else if (!open.empty() && line.starts_with("*" + open + " ")) {
      // Skips the asterisk, the name and the blank: for Resize the choice starts at 8. Without a
      // slash or colon after it, the choice runs to the end of the line.
      const std::size_t start = open.size() + 2;
      options[open].push_back(line.substr(start, line.find_first_of("/:", start) - start));
    }
  }
  return options;
}

TEST(JobSwitches, EveryChoiceOfTheQueueIsInTheTablesAndNoOther) {
  const std::string ppd = ReadText(PPD_FILE);
  const auto options = PpdChoices(ppd);
  // PageSize, PageRegion, DotDistance, Darkness, Lightness, Resize, ConversionMode
  ASSERT_EQ(options.size(), 7u);
  for (const auto& [option, choices] : options) {
    const std::vector<std::string_view> known = KnownChoices(option);
    // Whole lists are compared, so a choice missing on either side, a repeated one or another
    // order fails.
    EXPECT_EQ(std::vector<std::string_view>(choices.begin(), choices.end()), known) << option;
    const std::optional<std::string> byDefault = PpdDefault(ppd, option);
    ASSERT_TRUE(byDefault) << option;
    EXPECT_NE(std::find(known.begin(), known.end(), *byDefault), known.end()) << option;
  }
}

TEST(JobSwitches, QueueDefaultsGiveTheProgramsDefaults) {
  const std::string ppd = ReadText(PPD_FILE);
  // The job names nothing, so the PPD's defaults decide. Comparing the whole list also shows that
  // the defaults of the other options add no switch.
  const TJobSwitches result =
      JobSwitches([](std::string_view) { return std::nullopt; }, [&](std::string_view o) { return PpdDefault(ppd, o); });
  // -s1 and -d3 are the program's own defaults, written out.
  EXPECT_EQ(result.Switches, (std::vector<std::string>{"-s1", "-d3"}));
  EXPECT_TRUE(result.Unknown.empty());
}

// A value of the job goes before that of the queue. Paper and distance share one -s number: A4
// with 2.0mm is -s2 and with 1.6mm -s3, while A3 with 1.6mm is -s9.
TEST(JobSwitches, ChoicesBecomeSwitches) {
  using Options = std::map<std::string, std::string, std::less<>>;
  struct Case {
    const char* Name;
    Options Job, Queue;
    std::vector<std::string> Switches;
    // Options whose value was refused, one entry for each refusal: Resize bad in both job and
    // queue stands here twice.
    std::vector<std::string> Unknown;
  };
  const Case cases[] = {
      {"nothing named", {}, {}, {}, {}},
      {"paper and distance", {{"PageSize", "A4Rotated"}, {"DotDistance", "2.0mm"}}, {}, {"-s5"}, {}},
      {"paper of the job, distance of the queue", {{"PageSize", "A3"}}, {{"DotDistance", "1.6mm"}}, {"-s9"}, {}},
      {"distance alone takes A4", {{"DotDistance", "1.6mm"}}, {}, {"-s3"}, {}},
      {"job wins over queue", {{"Darkness", "0"}}, {{"Darkness", "5"}}, {"-d0"}, {}},
      {"lightness", {{"Lightness", "7"}}, {}, {"-t7"}, {}},
      {"automatic lightness is no switch", {{"Lightness", "Auto"}}, {{"Lightness", "2"}}, {}, {}},
      {"no resizing", {{"Resize", "False"}}, {}, {"-r"}, {}},
      {"case of a choice does not matter", {{"Resize", "false"}, {"PageSize", "a3"}}, {}, {"-s7", "-r"}, {}},
      {"resizing is no switch", {{"Resize", "true"}}, {{"Resize", "False"}}, {}, {}},
      {"outlines", {{"ConversionMode", "Outline"}}, {}, {"--outline"}, {}},
      {"textures over the queue's plain", {{"ConversionMode", "textures"}}, {{"ConversionMode", "Plain"}},
       {"--textures"}, {}},
      {"every option", {{"PageSize", "A4"}, {"DotDistance", "2.0mm"}, {"Darkness", "9"}, {"Lightness", "1"},
                        {"Resize", "False"}, {"ConversionMode", "Textures"}}, {}, {"-s2", "-d9", "-t1", "-r", "--textures"}, {}},
      // Text that is no choice is never passed on: the queue's default is taken.
      {"shell text", {{"Darkness", "3; rm -rf /"}}, {{"Darkness", "5"}}, {"-d5"}, {"Darkness"}},
      {"a switch as a choice", {{"Lightness", "-t1 -g"}}, {}, {}, {"Lightness"}},
      {"a path as a choice", {{"PageSize", "../../etc/passwd"}}, {}, {}, {"PageSize"}},
      {"a number too many", {{"Darkness", "33"}}, {}, {}, {"Darkness"}},
      {"unknown default too", {{"Resize", "maybe"}}, {{"Resize", "sometimes"}}, {}, {"Resize", "Resize"}},
  };
  for (const Case& c : cases) {
    const auto lookup = [](const Options& options) {
      // Holds the row's map by reference, which is sound because `cases` outlives the call.
      // Nullopt means "not named", which is not reported as unknown.
      return [&options](std::string_view option) -> std::optional<std::string> {
        const auto found = options.find(option);
        if (found == options.end()) return std::nullopt;
        return found->second;
      };
    };
    const TJobSwitches result = JobSwitches(lookup(c.Job), lookup(c.Queue));
    EXPECT_EQ(result.Switches, c.Switches) << c.Name;
    EXPECT_EQ(result.Unknown, c.Unknown) << c.Name;
  }
}

TEST(JobSwitches, PpdDefaultReadsOnlyItsOwnLine) {
  // The longer name comes first, so a match that ignored the colon would give 7 instead of 4.
  // Blanks and the carriage return around a value are dropped, and an empty value counts as none.
  const std::string ppd = "*PPD-Adobe: \"4.3\"\r\n*DefaultDarknessMore: 7\r\n*DefaultDarkness:  4 \r\n*DefaultResize:\n";
  EXPECT_EQ(PpdDefault(ppd, "Darkness"), "4");
  EXPECT_EQ(PpdDefault(ppd, "Resize"), std::nullopt);
  EXPECT_EQ(PpdDefault(ppd, "Lightness"), std::nullopt);
}

TEST(JobSwitches, EveryTypeTheConversionsSendHasAnEnding) {
  std::istringstream in(ReadText(CONVS_FILE));
  std::string line;
  int types = 0;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string source, destination, cost, filter;
    // A line with too few words leaves the later strings empty, and the checks below then fail.
    words >> source >> destination >> cost >> filter;
    EXPECT_EQ(destination, "application/vnd.dudivizi-gra") << line;
    EXPECT_EQ(filter, "dudivizi-filter") << line;
    EXPECT_TRUE(PictureEnding(source)) << source;
    ++types;
  }
  // Without this count an empty file would pass, since the loop would check nothing. It must
  // change along with the conversions.
  EXPECT_EQ(types, 14);
  EXPECT_EQ(PictureEnding("IMAGE/PNG"), ".png");
  EXPECT_EQ(PictureEnding("image/x-bitmap"), ".bmp");
  EXPECT_EQ(PictureEnding("text/plain"), std::nullopt);
  EXPECT_EQ(PictureEnding("application/vnd.dudivizi-gra"), std::nullopt);
}

}  // namespace
