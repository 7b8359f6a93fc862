#include "masters/register_jockeys.h"

#include "masters/master_registration.h"
#include "storage/jockey_record.h"

namespace gallopex {

void registerJockeys(AppContext& ctx, const std::filesystem::path& archive) {
  static const MasterRegistration kJockeys{
      "騎手データを登録中　：",
      "騎手",
      "zep_kis.zd2",
      JockeyLayout::lineBytes,
      JockeyLayout::size,
      160,
      "database\\kis_data\\kishu.dbf",
      "database\\kis_data\\kishu.idx",
      [](std::string_view line) { return jockeyRecordOf(line).bytes(); }};
  registerMasterFile(ctx, kJockeys, archive);
}

}  // namespace gallopex
