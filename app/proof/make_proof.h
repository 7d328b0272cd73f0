// The proof tool's work: read the braille graphic, find its paper, write the
// proof. Every refusal comes before anything is written and ends through the
// application's ReportError, as the converter's do.
#pragma once

#include <string>

#include "app/app.h"
#include "app/proof/proof_options.h"

// app is fresh, with Con set. The braille text without an output name is
// handed back in standardOutput for the caller to write.
void MakeProof(TGraphicApp& app, const TProofRequest& request, std::string& standardOutput);
