#include "results/register_results.h"

namespace gallopex {

void registerResults(AppContext&, const std::filesystem::path&) {}

}  // namespace gallopex
