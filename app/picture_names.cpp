/*
 * Sorts the file names of a command line into pictures and an output, then refuses the mixtures
 * that cannot be run together. PlanNames opens no file itself: whether a name would overwrite
 * other data it asks of the function handed in. ReplacesOtherFile answers that question from the
 * first bytes on disk.
 */
#include "app/picture_names.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/file_names.h"
#include "document/graphic_bytes.h"
#include "platform/standard_output.h"

TNamePlan PlanNames(const std::vector<std::string>& names,
                    const std::function<bool(const std::string&)>& replacesOtherFile) {
  TNamePlan plan;
  std::vector<std::string> outputs;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    // A .gra is the embosser's file, never a picture: an output as always;
    // so is "-", standard output.
    const bool output = NameEnding(name) == "GRA" || name == kStandardStreamName;
    // The function is asked last, only for a later name that is neither .gra nor "-" and has no
    // picture ending. So a.png b.pcx c.gra gives two pictures and one output, which is refused
    // below.
    const bool picture = i == 0 || (!output && (HasPictureEnding(name) || replacesOtherFile(name)));
    (picture ? plan.Pictures : outputs).push_back(name);
  }
  if (plan.Pictures.size() == 1) {
    if (!outputs.empty()) plan.Output = outputs.back();
  } else if (!outputs.empty()) {
    plan.Refusal = TNameRefusal::OutputBesidePictures;
    plan.RefusedName = outputs.front();
  } else if (NameEnding(plan.Pictures.front()) == "GRA") {
    plan.Refusal = TNameRefusal::GraphicBesidePictures;
    plan.RefusedName = plan.Pictures.front();
  } else if (plan.Pictures.front() == kStandardStreamName) {
    plan.Refusal = TNameRefusal::StandardInputBesidePictures;
    plan.RefusedName = plan.Pictures.front();
  }
  return plan;
}

bool ReplacesOtherFile(const std::string& name) {
  const std::string output = CompletedOutputName(name);
  struct stat st;
  if (stat(output.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return false;
  const int fd = open(output.c_str(), O_RDONLY | O_CLOEXEC);
  // A file that cannot be read cannot be told from a picture: it is kept.
  if (fd < 0) return true;
  std::uint8_t opening[sizeof kGraOpening] = {};
  ssize_t got = 0;
  while ((got = read(fd, opening, sizeof opening)) < 0 && errno == EINTR) {
  }
  close(fd);
  // A file shorter than the opening, or a failed read (-1), counts as other data and is kept.
  return got != static_cast<ssize_t>(sizeof opening) || !std::equal(opening, opening + sizeof opening, kGraOpening);
}
