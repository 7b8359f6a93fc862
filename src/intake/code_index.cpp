#include "intake/code_index.h"
