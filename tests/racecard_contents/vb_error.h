#pragma once
// Checks that a step ends with a run-time error of a given number.

#include <gtest/gtest.h>

#include "storage/vb_runtime.h"

namespace gallopex::testing {

template <class F>
void expectVbError(F&& f, int number) {
  try {
    f();
    ADD_FAILURE() << "no error, expected error " << number;
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), number);
  }
}

}  // namespace gallopex::testing
