#include "results/register_old_format_results.h"

namespace gallopex {

void registerOldFormatResults(AppContext&, const std::filesystem::path&) {}

}  // namespace gallopex
