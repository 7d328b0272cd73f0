/*
 * Checks the queue's name before fetching the module's entry, which then fills in the outcome, so
 * a bad name never loads the module.
 */
#include "platform/print_queue.h"

#include "platform/loaded_module.h"

bool IsQueueName(std::string_view name) {
  if (name.empty() || name.size() > 127) return false;
  // Unsigned, so that bytes from 80h up pass; as negative values they would fall under the test
  // against the space.
  for (unsigned char c : name) {
    if (c <= ' ' || c == 0x7F || c == '/' || c == '\\' || c == '?' || c == '\'' || c == '"' || c == '#') return false;
  }
  return true;
}

TPrintOutcome PrintRaw(const std::string& modulePath, const TPrintRequest& request) {
  TPrintOutcome outcome;
  if (!IsQueueName(request.Queue)) {
    outcome.Problem = TPrintProblem::BadName;
    return outcome;
  }
  std::string why;
  auto print = reinterpret_cast<TPrintRawEntry>(ModuleEntry(modulePath, kPrintRawSymbol, why));
  if (!print) {
    outcome.Problem = TPrintProblem::NoModule;
    outcome.Detail = why;
    return outcome;
  }
  print(request, outcome);
  return outcome;
}
