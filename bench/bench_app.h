// An application object prepared as a batch run prepares it (Init with the
// given command line), with a console that swallows the banner; pictures of
// the libraries are read by the picture module of the build.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/app.h"

// Init on the command-line words; null (with the exit code in *exitCode) when
// Init stopped on an error.
std::unique_ptr<TGraphicApp> PreparedApp(const std::vector<std::string>& params, int* exitCode = nullptr);
