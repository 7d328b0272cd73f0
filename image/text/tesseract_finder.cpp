// The text-finding module: Tesseract reads the words of a grey picture. Its
// language data is looked for where Tesseract itself looks (the folder of
// TESSDATA_PREFIX, else the one the distribution installs into), so that a
// missing file can be named before any picture is read.
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string_view>

#include "image/text_finder.h"

namespace {

std::string DataFolder() {
  const char* prefix = std::getenv("TESSDATA_PREFIX");
  std::string folder = prefix != nullptr && *prefix != '\0' ? prefix : DUDIVIZI_TESSDATA_FOLDER;
  if (!folder.ends_with('/')) folder += '/';
  return folder;
}

// Debian packs the data of language "chi_sim" as tesseract-ocr-chi-sim.
std::string PackageOf(std::string_view language) {
  std::string package = "tesseract-ocr-";
  for (char c : language) package += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return package;
}

// The first of the languages joined by "+" whose data file is not there,
// with the sentence that says so; empty when all are.
std::string MissingData(const std::string& folder, const std::string& languages) {
  std::size_t start = 0;
  while (start <= languages.size()) {
    const std::size_t end = std::min(languages.find('+', start), languages.size());
    const std::string language = languages.substr(start, end - start);
    const std::string file = folder + language + ".traineddata";
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
      return "Tesseract's language data \"" + language + "\" is not installed: " + file +
             " is missing (Debian package " + PackageOf(language) + ").";
    start = end + 1;
  }
  return "";
}

std::string Owned(char* text) {
  std::unique_ptr<char[]> owner(text);
  return text != nullptr ? std::string(text) : std::string();
}

class TTesseractFinder : public TTextFinder {
 public:
  // False with `failure` set when Tesseract cannot start on the data.
  bool Start(const std::string& folder, const std::string& language, std::string& failure) {
    // Tesseract's notes (the resolution it guesses, its version) would
    // fill the user's terminal; this program says what matters itself.
    api_.SetVariable("debug_file", "/dev/null");
    if (api_.Init(folder.c_str(), language.c_str(), tesseract::OEM_DEFAULT) != 0) {
      failure = "Tesseract cannot read its language data \"" + language + "\" in " + folder + ".";
      return false;
    }
    api_.SetPageSegMode(tesseract::PSM_AUTO);
    return true;
  }

  std::vector<TTextLine> FindText(const TGreyPicture& picture) override {
    std::vector<TTextLine> lines;
    if (picture.Width <= 0 || picture.Height <= 0) return lines;
    api_.SetImage(picture.Pixels, picture.Width, picture.Height, 1, picture.Width);
    if (api_.Recognize(nullptr) != 0) return lines;
    std::unique_ptr<tesseract::ResultIterator> words(api_.GetIterator());
    if (!words) return lines;
    constexpr auto kWord = tesseract::RIL_WORD;
    do {
      if (words->Empty(kWord)) continue;
      TFoundWord word;
      word.Text = Owned(words->GetUTF8Text(kWord));
      word.Confidence = words->Confidence(kWord);
      TPixelBox& box = word.Box;
      if (!words->BoundingBox(kWord, &box.Left, &box.Top, &box.Right, &box.Bottom)) continue;
      if (lines.empty() || words->IsAtBeginningOf(tesseract::RIL_TEXTLINE)) lines.emplace_back();
      lines.back().Words.push_back(std::move(word));
    } while (words->Next(kWord));
    api_.Clear();
    return lines;
  }

 private:
  tesseract::TessBaseAPI api_;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) TTextFinder* DudiviziOpenTextFinder(
    const TTextFinderRequest& request, std::string& failure) {
  const std::string folder = DataFolder();
  failure = MissingData(folder, request.Language);
  if (!failure.empty()) return nullptr;
  auto finder = std::make_unique<TTesseractFinder>();
  if (!finder->Start(folder, request.Language, failure)) return nullptr;
  return finder.release();
}
