#pragma once
// A file's time (as stat gives it and utimensat takes it) as a point of
// the system clock, and back.

#include <chrono>
#include <ctime>

namespace gallopex {

inline std::chrono::system_clock::time_point timeOf(const timespec& time) {
  return std::chrono::system_clock::time_point{std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec))};
}

inline timespec timespecOf(std::chrono::system_clock::time_point time) {
  const auto seconds = std::chrono::floor<std::chrono::seconds>(time);
  return {static_cast<time_t>(seconds.time_since_epoch().count()),
          static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(time - seconds).count())};
}

}  // namespace gallopex
