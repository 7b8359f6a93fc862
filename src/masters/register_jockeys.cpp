/*
 * Hands the trainer-free jockey settings to the shared master registration, which checks each
 * line's code and year and stores its record through the index.
 */
#include "masters/register_jockeys.h"

#include "masters/master_registration.h"
#include "storage/jockey_record.h"
#include "storage/master_files.h"

namespace gallopex {

void registerJockeys(AppContext& ctx, const std::filesystem::path& archive) {
  // Built on the first call and reused; each line's year is read from four bytes at position 160.
  static const MasterRegistration kJockeys{
      "騎手データを登録中　：",
      "騎手",
      "zep_kis.zd2",
      JockeyLayout::lineBytes,
      JockeyLayout::size,
      160,
      jockeyFilePath,
      jockeyIndexPath,
      [](std::string_view line) { return jockeyRecordOf(line).bytes(); }};
  registerMasterFile(ctx, kJockeys, archive);
}

}  // namespace gallopex
