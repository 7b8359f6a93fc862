#include "intake/intake_run.h"

namespace gallopex {

void runIntake(AppContext&) {}

}  // namespace gallopex
