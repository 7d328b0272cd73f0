// Sending a braille graphic to a print queue as it is: a raw job, which the
// print server hands to the queue's device without converting it. The print
// server's library is linked only into the print module (dudivizi-print.so
// beside the program), loaded the first time something is printed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class TPrintProblem : std::uint8_t {
  None,          // sent
  NoModule,      // the print module cannot be loaded
  BadName,       // the name cannot be a queue's
  NoServer,      // the print server cannot be reached
  NoQueue,       // the server has no queue of that name
  NotAccepting,  // the queue rejects jobs (cupsreject)
  Refused,       // the server refused the job
};

struct TPrintRequest {
  std::string Queue;
  std::string Title;       // the job's name, such as the file's
  std::string_view Bytes;  // the whole .gra
};

struct TPrintOutcome {
  TPrintProblem Problem = TPrintProblem::None;
  int JobId = 0;
  // The print server's or the system's words on a problem.
  std::string Detail;
};

// Whether a name may be a queue's: 1 to 127 printable characters, none of
// them a space, "/", "\", "?", "'", '"' or "#" (the print server's rule).
bool IsQueueName(std::string_view name);

// Submits the request through the module at modulePath; never waits for a
// password (a server that asks for one refuses the job).
TPrintOutcome PrintRaw(const std::string& modulePath, const TPrintRequest& request);

// The module's entry.
using TPrintRawEntry = void (*)(const TPrintRequest& request, TPrintOutcome& outcome);
constexpr char kPrintRawSymbol[] = "DudiviziPrintRaw";
