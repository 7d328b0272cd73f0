// The command-line reader on arbitrary words. Input: words separated by zero
// bytes; the first one holds the keys typed at usage screens, one per key.
// Checks every setting, both names and the list of every file name against
// an independent reading of the words by the switch rules (a value in the
// word after its switch included), the number of lines about letters and
// values it does not take as written, and that the reader ends the program
// only at a usage screen answered with anything but Y, with exit code 0.
#include <cctype>
#include <string>
#include <vector>

#include "app/app.h"
#include "fuzz_support.h"
#include "support/recording_console.h"

namespace {

struct Settings {
  std::string input, output;
  std::vector<std::string> names;  // every file name, in order
  int darkness = 3, lightness = 0, sizeIndex = 0, width = 76, height = 112;
  int customWidth = 0, customHeight = 0;
  bool resize = true, graphic = false, form = true;
  int usageScreens = 0;
  int notes = 0;       // letters that are no switch, values out of range
  bool ended = false;  // a usage screen was declined
};

FUZZ_ORACLE bool IsSwitchGroup(const std::string& w) {
  if (w.empty() || w == "-") return false;  // "-": standard input or output
  if (w[0] == '/') return w.find('/', 1) == std::string::npos;  // "/a/b" is a path
  return w[0] == '-' || w[0] == '_' || w[0] == '\\';
}

FUZZ_ORACLE bool Digits(const std::string& w) {
  return !w.empty() && w.find_first_not_of("0123456789") == std::string::npos;
}

// A group whose last letter waits for its value (S, D, T: a character; H, W:
// digits) takes the next word when that is such a value: one digit, digits.
FUZZ_ORACLE std::vector<std::string> Joined(const std::vector<std::string>& words) {
  std::vector<std::string> out;
  for (std::size_t k = 0; k < words.size(); ++k) {
    const std::string& w = words[k];
    int waits = 0;  // 1: a character, 2: digits
    // A word that begins with "--" is a long option's (refused before the
    // switch groups are read): it never takes the next word.
    if (IsSwitchGroup(w) && w.rfind("--", 0) != 0) {
      for (std::size_t i = 1; i < w.size();) {
        const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(w[i++])));
        waits = 0;
        if (c == 'H' || c == 'W') {
          if (i == w.size()) waits = 2;
          while (i < w.size() && w[i] >= '0' && w[i] <= '9') ++i;
        } else if (c == 'S' || c == 'D' || c == 'T') {
          if (i == w.size()) waits = 1;
          else ++i;
        }
      }
    }
    const bool takes = k + 1 < words.size() && Digits(words[k + 1]) && (waits == 2 || (waits == 1 && words[k + 1].size() == 1));
    out.push_back(takes ? w + words[++k] : w);
  }
  return out;
}

FUZZ_ORACLE Settings Expected(const std::vector<std::string>& given, std::string keys) {
  Settings s;
  for (const std::string& w : Joined(given)) {
    if (!IsSwitchGroup(w)) {
      s.names.push_back(w);
      if (s.input.empty()) {
        s.input = w;
        std::size_t slash = w.rfind('/');
        if (w != "-" && w.find('.', slash == std::string::npos ? 0 : slash + 1) == std::string::npos) s.input += ".pcx";
      } else {
        s.output = w;
      }
      continue;
    }
    for (std::size_t i = 1; i < w.size();) {
      const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(w[i++])));
      if (c == '?') {
        ++s.usageScreens;
        const char key = keys.empty() ? '\r' : keys[0];
        if (!keys.empty()) keys.erase(0, 1);
        if (key != 'y' && key != 'Y') {
          s.ended = true;
          return s;
        }
      } else if (c == 'I') {
        s.form = false;
      } else if (c == 'G') {
        s.graphic = true;
      } else if (c == 'R') {
        s.resize = false;
      } else if (std::string("?IGRHWSDT").find(c) == std::string::npos) {
        ++s.notes;  // no such switch
      } else if (c == 'H' || c == 'W') {
        long long n = 0;
        for (; i < w.size() && w[i] >= '0' && w[i] <= '9'; ++i) n = std::min(65535LL, n * 10 + (w[i] - '0'));
        s.sizeIndex = 9;
        (c == 'H' ? s.height : s.width) = static_cast<int>(n);
        (c == 'H' ? s.customHeight : s.customWidth) = static_cast<int>(n);
      } else if ((c == 'S' || c == 'D' || c == 'T') && i == w.size()) {
        ++s.notes;  // no value
      } else if (c == 'S' || c == 'D' || c == 'T') {
        const char d = w[i++];
        // A value of more digits is one line, its other digits go with it.
        const bool longer = d >= '0' && d <= '9' && i < w.size() && w[i] >= '0' && w[i] <= '9';
        while (longer && i < w.size() && w[i] >= '0' && w[i] <= '9') ++i;
        if (longer || d < (c == 'D' ? '0' : '1') || d > '9') ++s.notes;
        if (d < (c == 'D' ? '0' : '1') || d > '9') continue;  // darkness 0: any dark pixel
        if (c == 'D') {
          s.darkness = d - '0';
        } else if (c == 'T') {
          s.lightness = d - '0';
        } else {
          s.sizeIndex = d - '1';
          s.width = fuzz::kPaper[s.sizeIndex][0];
          s.height = fuzz::kPaper[s.sizeIndex][1];
        }
      }
    }
  }
  return s;
}

FUZZ_ORACLE int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

extern "C" FUZZ_ORACLE int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> segments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      segments.emplace_back();
    else
      segments.back() += static_cast<char>(data[i]);
  }
  const std::string keys = segments[0];
  const std::vector<std::string> words(segments.begin() + 1, segments.end());

  RecordingConsole console;
  for (char k : keys) console.Keys.push_back(static_cast<std::uint8_t>(k));
  TGraphicApp app;
  app.Con = &console;
  app.Params = words;
  // The defaults of Init's first step.
  app.Settings.Darkness = 3;
  app.Settings.Resize = true;
  app.Settings.ShowForm = true;
  app.Settings.Paper.Asked.Width = 76;
  app.Settings.Paper.Asked.Height = 112;

  constexpr int kWentOn = -1;
  const int exitCode = ExitCodeOf([&] { app.ReadCommandLine(); }, kWentOn);
  const bool ended = exitCode != kWentOn;
  FUZZ_CHECK(!ended || exitCode == 0, "the command line ended the program with code %d", exitCode);

  const Settings want = Expected(words, keys);
  FUZZ_CHECK(ended == want.ended, "program %s, expected it to %s", ended ? "ended" : "went on",
             want.ended ? "end" : "go on");
  const int screens = Count(console.Output, "Press Y to run Dudivizi, any key to exit... ");
  FUZZ_CHECK(screens == want.usageScreens, "%d usage screens, expected %d", screens, want.usageScreens);
  if (ended) return 0;  // the settings are of no use any more
  FUZZ_CHECK(app.InputName == want.input, "input name [%s], expected [%s]", app.InputName.c_str(), want.input.c_str());
  FUZZ_CHECK(app.OutputName == want.output, "output name [%s], expected [%s]", app.OutputName.c_str(),
             want.output.c_str());
  FUZZ_CHECK(app.Names == want.names, "%zu file names, expected %zu", app.Names.size(), want.names.size());
  FUZZ_CHECK(app.Settings.Darkness == want.darkness && app.Settings.Resize == want.resize && app.Settings.OpenEditor == want.graphic &&
                 app.Settings.ShowForm == want.form,
             "darkness %d resize %d editor %d form %d, expected %d %d %d %d", app.Settings.Darkness, app.Settings.Resize,
             app.Settings.OpenEditor, app.Settings.ShowForm, want.darkness, want.resize, want.graphic, want.form);
  FUZZ_CHECK(app.Settings.Lightness == want.lightness, "lightness %d, expected %d", app.Settings.Lightness, want.lightness);
  FUZZ_CHECK(app.Settings.Paper.SizeIndex == want.sizeIndex && app.Settings.Paper.Asked.Width == want.width && app.Settings.Paper.Asked.Height == want.height,
             "size %d (%ux%u), expected %d (%dx%d)", app.Settings.Paper.SizeIndex, app.Settings.Paper.Asked.Width, app.Settings.Paper.Asked.Height, want.sizeIndex, want.width,
             want.height);
  FUZZ_CHECK(static_cast<int>(app.SwitchNotes.size()) == want.notes, "%zu lines about the switches, expected %d",
             app.SwitchNotes.size(), want.notes);
  for (int k = 0; k < 9; ++k)
    FUZZ_CHECK(app.Settings.Paper.Sizes[k].Width == fuzz::kPaper[k][0] && app.Settings.Paper.Sizes[k].Height == fuzz::kPaper[k][1],
               "predefined size %d changed", k);
  FUZZ_CHECK(app.Settings.Paper.Sizes[9].Width == want.customWidth && app.Settings.Paper.Sizes[9].Height == want.customHeight,
             "custom size %ux%u, expected %dx%d", app.Settings.Paper.Sizes[9].Width, app.Settings.Paper.Sizes[9].Height, want.customWidth,
             want.customHeight);
  return 0;
}
