// Placeholder until the new-catalogue command lands.
#include "core/new_catalogue.h"

namespace core {

Catalogue EmptyCatalogue(int, int, const std::string&) { return Catalogue(); }
std::string NewCatalogue(const std::filesystem::path&, int, int) { return "not built yet"; }

}  // namespace core
