#pragma once
// The error number a step raises (0: none), for tables of steps and the
// errors they end in.

#include <functional>

#include "storage/vb_runtime.h"

namespace gallopex::testing {

inline int errorNumberRaisedBy(const std::function<void()>& step) {
  try {
    step();
  } catch (const vb::Error& e) {
    return e.number();
  }
  return 0;
}

}  // namespace gallopex::testing
