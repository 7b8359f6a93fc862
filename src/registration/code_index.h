#pragma once
// Code index files (.idx): 100,000 signed 32-bit entries; entry code + 1
// holds the record number of the entity in its data file, 0 = none.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "context/app_context.h"
#include "storage/record_file.h"

namespace gallopex {

inline constexpr std::int32_t kCodeIndexEntries = 100000;
inline constexpr int kCodeIndexEntryBytes = 4;  // the record length of an index file

// Creates the index file with 100,000 zero entries, showing the
// index-creation captions, then restores the caption that stood before.
void createCodeIndex(AppContext& ctx, const std::filesystem::path& indexPath);
// Creates the index file when it does not exist yet, and completes one cut
// short (by a kill while it was made) to its full length with zero entries,
// keeping the entries it holds.
void ensureCodeIndex(AppContext& ctx, const std::filesystem::path& indexPath);

// The entry of a code (numeric value of its digits; error 13 when it is no
// number); 0 when the index holds none.
std::int32_t readIndexEntry(const std::filesystem::path& indexPath, std::int32_t code);
// The same through an index file already open.
std::int32_t readIndexEntry(const RecordFile& index, std::int32_t code);
void writeIndexEntry(const std::filesystem::path& indexPath, std::int32_t code, std::int32_t entry);

// Writes record into data at the number the index names for code, or
// appends it and enters its number; returns the record number written
// (0 when the entry was negative and nothing was written).
std::int32_t storeByCode(const std::filesystem::path& indexPath, RecordFile& data, std::string_view record,
                         std::string_view code);
// The same through an index file already open for writing (one open for a
// whole run of lines).
std::int32_t storeByCode(RecordFile& index, RecordFile& data, std::string_view record, std::string_view code);
// Opens an index file for writing entries (creating it when missing).
RecordFile openCodeIndexForWriting(const std::filesystem::path& indexPath);

}  // namespace gallopex
