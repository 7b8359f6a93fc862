#pragma once
// A settings store whose file cannot be written while it is broken: every
// save fails with an I/O error, as a full or failing disk makes it fail.

#include <string>
#include <string_view>

#include "storage/settings_store.h"
#include "storage/vb_runtime.h"

namespace gallopex::testing {

class UnsavableStore : public MemorySettingsStore {
 public:
  bool broken = false;

 protected:
  void writeStored(std::string_view key, std::string_view value) override {
    if (broken) vb::raise(vb::kDeviceIo, std::string(key));
    MemorySettingsStore::writeStored(key, value);
  }
};

}  // namespace gallopex::testing
