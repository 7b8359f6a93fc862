/*
 * Hands the trainer settings to the shared master registration, which checks each line's code and
 * year and stores its record through the index.
 */
#include "masters/register_trainers.h"

#include "masters/master_registration.h"
#include "storage/master_files.h"
#include "storage/trainer_record.h"

namespace gallopex {

void registerTrainers(AppContext& ctx, const std::filesystem::path& archive) {
  // Built on the first call and reused; each line's year is read from four bytes at position 111.
  static const MasterRegistration kTrainers{
      "厩舎データを登録中　：",
      "調教師",
      "zep_kyu.zd2",
      TrainerLayout::lineBytes,
      TrainerLayout::size,
      111,
      trainerFilePath,
      trainerIndexPath,
      [](std::string_view line) { return trainerRecordOf(line).bytes(); }};
  registerMasterFile(ctx, kTrainers, archive);
}

}  // namespace gallopex
