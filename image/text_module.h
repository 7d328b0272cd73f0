// The text finder from its module beside the program (image/text_finder.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "image/text_finder.h"

// The finder for the first of `languages` whose data can be loaded, from
// the module at modulePath; null with `failure` saying why (the module
// cannot be loaded, or which data of the first language is missing).
std::unique_ptr<TTextFinder> OpenTextFinder(const std::string& modulePath, const std::vector<std::string>& languages,
                                            std::string& failure);
