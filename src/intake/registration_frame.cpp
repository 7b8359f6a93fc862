#include "intake/registration_frame.h"
