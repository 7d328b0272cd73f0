#include "app/many_pictures.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/app.h"
#include "app/file_names.h"
#include "app/progress_line.h"
#include "editor/selection.h"
#include "platform/child_jobs.h"
#include "platform/piped_console.h"
#include "platform/standard_output.h"
#include "platform/text_console.h"

namespace {

struct TPictureRun {
  std::string Input, Output;
  bool OutputDerived = false;
  // The picture before it that writes the same file, if any.
  std::string SameOutputAs;
};

// The file a run writes, as CompleteNames will name it.
std::string WrittenName(const TPictureRun& run) {
  if (!run.Output.empty()) return CompletedOutputName(run.Output);
  return run.Input.empty() ? std::string() : DeriveOutputName(CompletedInputName(run.Input));
}

// Names of one file compare equal ("pic.gra", "./pic.gra", a folder through
// a link), so far as the folders exist.
std::string FileKey(const std::string& name) {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::weakly_canonical(std::filesystem::absolute(name, error), error);
  return error ? name : path.string();
}

// The first picture with the names the form may have changed, then the
// others with their derived output names. A picture whose file another one
// before it writes (a.png and a.bmp both give a.gra) is refused: converted
// at the same time, which of them stayed would be chance.
std::vector<TPictureRun> PictureRuns(const TGraphicApp& request) {
  std::vector<TPictureRun> runs{{request.InputName, request.OutputName, request.OutputDerived, {}}};
  for (const std::string& picture : request.MorePictures) runs.push_back({picture, DeriveOutputName(picture), true, {}});
  std::vector<std::string> keys;
  for (TPictureRun& run : runs) {
    keys.push_back(FileKey(WrittenName(run)));
    for (std::size_t before = 0; before + 1 < keys.size(); ++before) {
      if (keys[before] == keys.back() && !keys.back().empty()) {
        run.SameOutputAs = runs[before].Input;
        break;
      }
    }
  }
  return runs;
}

// One picture's run, on a fresh application object that starts from what
// the user asked for: the settings, labels, text and print queue of the
// command line and the form, the letter table, and the host's seams.
int RunPicture(const TGraphicApp& request, const TPictureRun& run, TextConsole* con, TDevices* devices,
               TDotBlock* clipboard) {
  auto app = std::make_unique<TGraphicApp>();
  app->Con = con;
  app->Devices = devices;
  app->Clipboard = clipboard;
  app->ProgramPath = request.ProgramPath;
  app->HeapLimit = request.HeapLimit;
  app->PictureModuleFolder = request.PictureModuleFolder;
  app->Settings = request.Settings;
  app->BrailleTable = request.BrailleTable;
  app->Labels = request.Labels;
  app->Text = request.Text;
  app->PrintQueue = request.PrintQueue;
  app->InputName = run.Input;
  app->OutputName = run.Output;
  app->OutputDerived = run.OutputDerived;
  app->AmongPictures = true;
  if (run.SameOutputAs.empty()) return RunWork(*app);
  const std::string written = WrittenName(run);
  return ExitCodeOf([&] {
    app->ReportError(3, "Output file \"" + written + "\" is written from \"" + run.SameOutputAs + "\" already. ",
                     {run.Input, "its output file " + written + " is also that of " + run.SameOutputAs +
                                     "; convert it on its own, naming another output file"});
  });
}

// The runs that cannot go on side by side: an editor needs the screen and
// the keys, the jobs of a print queue come in the order they are sent, and
// a graphic written to standard output (the file the shell sent it to)
// takes the console's text off it for the runs after.
bool OneAfterTheOther(const TGraphicApp& request, const std::vector<TPictureRun>& runs) {
  const bool toStandardOutput =
      std::any_of(runs.begin(), runs.end(), [](const TPictureRun& run) { return IsStandardOutput(WrittenName(run)); });
  return request.Settings.OpenEditor || request.InputName.empty() || NameEnding(request.InputName) == "GRA" ||
         !request.PrintQueue.empty() || toStandardOutput;
}

int InTurn(TGraphicApp& request, const std::vector<TPictureRun>& runs) {
  TDotBlock clipboard;
  int first = 0;
  for (const TPictureRun& run : runs) {
    const int code = RunPicture(request, run, request.Con, request.Devices, &clipboard);
    if (first == 0) first = code;
  }
  return first;
}

// What a child's end tells besides its own lines: a crash, or no process.
int ChildFailure(TGraphicApp& request, const TPictureRun& run, const TChildEnd& end) {
  if (end.StartError != 0) {
    request.WriteReason({run.Input, std::string("no process could be started to convert it: ") + std::strerror(end.StartError)});
    return 5;
  }
  if (end.Signal != 0) {
    request.WriteReason({run.Input, std::string("its conversion ended by signal ") + std::to_string(end.Signal) + " (" +
                                        strsignal(end.Signal) + ")"});
  }
  return end.ExitCode;
}

int SideBySide(TGraphicApp& request, const std::vector<TPictureRun>& runs) {
  const int columns = request.Con ? request.Con->ScreenCols() : 80;
  const int rows = request.Con ? request.Con->ScreenRows() : 25;
  TProgressLine progress(runs.size(), isatty(STDERR_FILENO) ? STDERR_FILENO : -1);
  const auto start = std::chrono::steady_clock::now();
  int first = 0;
  TChildJobs jobs;
  jobs.Count = runs.size();
  jobs.AtOnce = ProcessorCount();
  jobs.Run = [&](std::size_t job, int pipe) {
    PipedConsole console(pipe, columns, rows);
    return RunPicture(request, runs[job], request.Con ? &console : nullptr, nullptr, nullptr);
  };
  jobs.Ended = [&](std::size_t job, TChildEnd end) {
    progress.Clear();
    if (request.Con) PlayPipedFrames(end.Output, *request.Con);
    const int code = ChildFailure(request, runs[job], end);
    if (first == 0) first = code;
  };
  jobs.Waiting = [&](std::size_t ended) {
    progress.Update(ended, std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start));
  };
  RunChildJobs(jobs);
  progress.Clear();
  return first;
}

}  // namespace

int RunPictures(TGraphicApp& request) {
  const std::vector<TPictureRun> runs = PictureRuns(request);
  return OneAfterTheOther(request, runs) ? InTurn(request, runs) : SideBySide(request, runs);
}
