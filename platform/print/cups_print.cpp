// The print module: a raw job on a queue of the print server (CUPS), made
// with its library, which only this module links.
#include <cups/cups.h>

#include <cstring>

#include "platform/print_queue.h"

namespace {

// No prompt on the terminal: a server that wants a password refuses the job.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

// The server's words on its last answer.
std::string LastError() {
  const char* text = cupsLastErrorString();
  return text && *text ? text : ippErrorString(cupsLastError());
}

void Fail(TPrintOutcome& outcome, TPrintProblem problem, std::string detail) {
  outcome.Problem = problem;
  outcome.Detail = std::move(detail);
}

// How long a server that does not answer is waited for.
constexpr int kConnectMilliseconds = 10000;

void PrintOn(http_t* http, const TPrintRequest& request, TPrintOutcome& outcome) {
  const char* queue = request.Queue.c_str();
  cups_dest_t* dest = cupsGetNamedDest(http, queue, nullptr);
  if (!dest) {
    const ipp_status_t status = cupsLastError();
    if (status == IPP_STATUS_ERROR_NOT_FOUND || status == IPP_STATUS_OK) {
      Fail(outcome, TPrintProblem::NoQueue, "no such print queue");
    } else if (status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE || status == IPP_STATUS_ERROR_INTERNAL) {
      Fail(outcome, TPrintProblem::NoServer, LastError());
    } else {
      Fail(outcome, TPrintProblem::Refused, LastError());
    }
    return;
  }
  const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
  const bool rejects = accepting && std::strcmp(accepting, "false") == 0;
  cupsFreeDests(1, dest);
  if (rejects) {
    Fail(outcome, TPrintProblem::NotAccepting, "the queue does not accept jobs");
    return;
  }
  const int job = cupsCreateJob(http, queue, request.Title.c_str(), 0, nullptr);
  if (job == 0) {
    Fail(outcome, cupsLastError() == IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS ? TPrintProblem::NotAccepting
                                                                           : TPrintProblem::Refused,
         LastError());
    return;
  }
  // Raw: the server converts nothing; the device gets the .gra's bytes.
  if (cupsStartDocument(http, queue, job, request.Title.c_str(), CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE ||
      cupsWriteRequestData(http, request.Bytes.data(), request.Bytes.size()) != HTTP_STATUS_CONTINUE ||
      cupsFinishDocument(http, queue) > IPP_STATUS_OK_CONFLICTING) {
    const std::string why = LastError();
    cupsCancelJob2(http, queue, job, 0);
    Fail(outcome, TPrintProblem::Refused, why);
    return;
  }
  outcome.JobId = job;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) void DudiviziPrintRaw(const TPrintRequest& request,
                                                                       TPrintOutcome& outcome) {
  cupsSetPasswordCB2(NoPassword, nullptr);
  http_t* http = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                              kConnectMilliseconds, nullptr);
  if (!http) {
    // The library's words here ("Host is down") say less than where it looked.
    const std::string server = cupsServer();
    const bool socket = server.starts_with("/");
    Fail(outcome, TPrintProblem::NoServer, "no answer at " + server + (socket ? "" : ":" + std::to_string(ippPort())));
    return;
  }
  PrintOn(http, request, outcome);
  httpClose(http);
}
