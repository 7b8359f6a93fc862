#pragma once
#include "context/app_context.h"

namespace gallopex {

// The start window's data button: takes in every archive of the download
// folder, renames and registers them one at a time.
void runIntake(AppContext& ctx);

}  // namespace gallopex
