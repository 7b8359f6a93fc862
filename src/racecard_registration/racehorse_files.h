#pragma once
// The racehorse files below database/uma_data/: the master file
// kyousouba.dbf with its <prefix>uma.idx indexes and the day's horse
// file (dummy_data.dbf while a delivery is registered, <DayKey>.dbf after).

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "storage/program_folder.h"
#include "storage/racehorse_record.h"

namespace gallopex {

std::filesystem::path racehorseFilePath(const ProgramFolder& folder);
std::filesystem::path racehorseIndexPath(const ProgramFolder& folder, std::string_view prefix);
// The horse file being built by a racehorse delivery (dummy_data.dbf).
std::filesystem::path pendingDayHorseFilePath(const ProgramFolder& folder);
// The horse file of a race day, database/uma_data/<DayKey>.dbf.
std::filesystem::path dayHorseFilePath(const ProgramFolder& folder, std::string_view dayKey);

// Whether a HorseId can name files: a prefix of two ASCII letters or
// digits and a serial of five digits.
bool isValidHorseId(std::string_view horseId);

// The record number of a horse in kyousouba.dbf (32-bit), 0 when it is not
// registered or its prefix has no index file. A serial that is no number
// is error 13.
std::int32_t racehorseRecordNumber(const ProgramFolder& folder, std::string_view horseId);

// Fills every field of record but the memo from a racehorse line of 5164
// bytes: the horse part as it stands, the past-run and older-run blocks
// transposed into their tables.
void fillRacehorseFromLine(RacehorseRecord& record, std::string_view line);

}  // namespace gallopex
