// The proof tool's work: read the braille graphic, find its paper, write the
// proof. Every refusal comes before anything is written, in the converter's
// words and with its exit codes.
#pragma once

#include <string>

#include "app/proof/proof_options.h"

// How the proof ended: exit code 0, with the braille text for standard
// output when no output file was named; or a refusal, its exit code and the
// message that tells it.
struct TProofOutcome {
  int ExitCode = 0;
  std::string Message;
  std::string StandardOutput;
};

TProofOutcome MakeProof(const TProofRequest& request);

// A refusal of an error code in the converter's words: the extra words, then
// the code's fixed text; the exit code is the code's size.
TProofOutcome ProofRefusal(int code, const std::string& extra);
