#include "image/text_module.h"

#include "platform/loaded_module.h"

std::unique_ptr<TTextFinder> OpenTextFinder(const std::string& modulePath, const std::vector<std::string>& languages,
                                            std::string& failure) {
  std::string why;
  auto open = reinterpret_cast<TOpenTextFinder>(ModuleEntry(modulePath, kOpenTextFinderSymbol, why));
  if (!open) {
    failure = "The text-finding module \"" + modulePath + "\" cannot be loaded: " + why + ".";
    return nullptr;
  }
  failure.clear();
  for (const std::string& language : languages) {
    std::string missing;
    std::unique_ptr<TTextFinder> finder(open(TTextFinderRequest{language}, missing));
    if (finder) return finder;
    // The first language is the one the user asked for or would expect:
    // its reason is the one to give.
    if (failure.empty()) failure = missing;
  }
  return nullptr;
}
