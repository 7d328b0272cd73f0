// Printing a braille graphic: the bytes of its file sent unchanged to a
// print queue, through the print module (platform/print_queue.h).
#include <cstdlib>
#include <string>

#include "app/app.h"
#include "document/graphic_file.h"
#include "platform/file_name_part.h"
#include "platform/program_files.h"
#include "platform/text_console.h"

namespace {

// What stopped a job, for the user: a sentence after the output file's
// name, and the reason line's name and words.
struct TPrintRefusal {
  std::string Sentence;
  TReason Reason;
};

TPrintRefusal RefusalOf(const TPrintOutcome& outcome, const std::string& queue, const std::string& module) {
  switch (outcome.Problem) {
    case TPrintProblem::None: break;
    case TPrintProblem::NoModule:
      return {"the print module \"" + module + "\" cannot be loaded: " + outcome.Detail + ".", {module, outcome.Detail}};
    case TPrintProblem::BadName:
      return {"\"" + queue + "\" cannot be the name of a print queue.", {queue, "not a print queue's name"}};
    case TPrintProblem::NoServer:
      return {"the print server does not answer; is CUPS running (systemctl start cups)?",
              {"print server", outcome.Detail}};
    case TPrintProblem::NoQueue:
      return {"there is no print queue \"" + queue + "\" (lpstat -p lists the queues).", {queue, outcome.Detail}};
    case TPrintProblem::NotAccepting:
      return {"the print queue \"" + queue + "\" does not accept jobs (cupsaccept " + queue + " lets it).",
              {queue, outcome.Detail}};
    case TPrintProblem::Refused:
      return {"the print server refused the job: " + outcome.Detail + ".", {queue, outcome.Detail}};
  }
  // Reached for None, which has no refusal: both fields come back empty, so callers test for None
  // first.
  return {};
}

// The panel's two short lines on why nothing was sent.
TPrintNote NotSent(TPrintProblem problem, const std::string& queue) {
  // These lines carry no outcome.Detail; PrintFromEditor writes that to the reason line before it
  // asks for this note.
  switch (problem) {
    case TPrintProblem::None: break;
    case TPrintProblem::NoModule: return {false, {}, {"No print", "module"}};
    case TPrintProblem::BadName: return {false, {}, {"Bad queue", "name"}};
    case TPrintProblem::NoServer: return {false, {}, {"No print", "server"}};
    case TPrintProblem::NoQueue: return {false, {}, {"No queue", queue}};
    case TPrintProblem::NotAccepting: return {false, {}, {queue, "rejects"}};
    case TPrintProblem::Refused: return {false, {}, {"Refused", ""}};
  }
  return {};
}

std::string PrintModulePath(const TGraphicApp& app) {
  constexpr char kPrintModule[] = "dudivizi-print.so";
  // A named PictureModuleFolder wins over the program's own place: "/opt/m" gives
  // "/opt/m/dudivizi-print.so". The callers work the path out again for a refusal, so the message
  // names the path that was tried.
  return app.PictureModuleFolder.empty() ? ProgramFile(app.ProgramPath, "lib/dudivizi", kPrintModule)
                                         : app.PictureModuleFolder + "/" + kPrintModule;
}

}  // namespace

// Encodes the dots for the current paper and hands them over in memory, so the output file is not
// read back. It reports nothing itself: each caller words the outcome in its own way.
TPrintOutcome TGraphicApp::PrintDots(const TDotMatrix& dots, const std::string& queue) {
  const std::string bytes = GraphicBytes(dots, Settings.Paper.Paper());
  // Only the file name goes with the job, without the folders of OutputName.
  return PrintRaw(PrintModulePath(*this), {queue, std::string(FileNamePart(OutputName)), bytes});
}

// To be called once the output file is written, since the refusal tells the user that it is.
void TGraphicApp::PrintGraphicFile() {
  const TPrintOutcome outcome = PrintDots(Matrix, PrintQueue);
  if (outcome.Problem == TPrintProblem::None) {
    // Without a console a sent job is passed over in silence; a failure is still reported.
    if (Con) Con->WriteLine("Sent to " + PrintQueue + ": job " + std::to_string(outcome.JobId) + ".");
    return;
  }
  const TPrintRefusal refusal = RefusalOf(outcome, PrintQueue, PrintModulePath(*this));
  ReportError(9, "Output file \"" + OutputName + "\" is written but not printed: " + refusal.Sentence,
              refusal.Reason);
}

// Takes the dots from the caller rather than from Matrix. A failure is told twice: in full on the
// reason line, in short in the returned note.
TPrintNote TGraphicApp::PrintFromEditor(const TDotMatrix& dots) {
  std::string queue = PrintQueue;
  // PrintQueue goes first and the variable only fills in for an empty one. The null test must
  // stay, since a string cannot be assigned from null; a variable set to nothing leaves the queue
  // empty and ends in the refusal below.
  if (const char* named = std::getenv("DUDIVIZI_QUEUE"); queue.empty() && named) queue = named;
  if (queue.empty()) {
    WriteReason({"F12", "no print queue is named: --print QUEUE or DUDIVIZI_QUEUE names one"});
    return {false, {}, {"No queue", "named"}};
  }
  const TPrintOutcome outcome = PrintDots(dots, queue);
  if (outcome.Problem == TPrintProblem::None) return {true, queue, {}};
  WriteReason(RefusalOf(outcome, queue, PrintModulePath(*this)).Reason);
  return NotSent(outcome.Problem, queue);
}
