#pragma once
// Fixed-length records described by field tables. A record type is a layout
// struct with its size and one constexpr field per member, for instance
//
//   struct JockeyLayout {
//     static constexpr int size = 1719;
//     static constexpr TextField code{.offset = 0, .width = 5};
//     static constexpr I16Field wins{.offset = 40, .d1 = {1, 10}};
//   };
//   using JockeyRecord = Record<JockeyLayout>;
//
// Fields lie at byte offsets with no padding; numbers are little-endian; an
// array runs its first subscript fastest; a subscript outside the declared
// bounds is error 9.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "storage/text.h"
#include "storage/vb_runtime.h"

namespace gallopex {

// Declared bounds of one subscript: lower..lower+count-1. count 0 = no subscript.
struct Dim {
  int lower = 0;
  int count = 0;
};

namespace detail {
inline int elementIndex(const Dim& d1, const Dim& d2, int nargs, long i, long j) {
  const int declared = (d1.count > 0) + (d2.count > 0);
  if (declared != nargs) vb::raise(vb::kSubscript);
  if (nargs == 0) return 0;
  if (i < d1.lower || i >= d1.lower + d1.count) vb::raise(vb::kSubscript);
  if (nargs == 1) return static_cast<int>(i - d1.lower);
  if (j < d2.lower || j >= d2.lower + d2.count) vb::raise(vb::kSubscript);
  return static_cast<int>((j - d2.lower) * d1.count + (i - d1.lower));
}
}  // namespace detail

// A fixed-width Shift-JIS text member (or a table of them).
struct TextField {
  int offset = 0;
  int width = 0;
  Dim d1{};
  Dim d2{};
  int elements() const { return (d1.count ? d1.count : 1) * (d2.count ? d2.count : 1); }
  int bytes() const { return width * elements(); }
  int at(int nargs, long i = 0, long j = 0) const {
    return offset + width * detail::elementIndex(d1, d2, nargs, i, j);
  }
};

// A numeric member of type T (int16_t, int32_t, float, double), or a table.
template <class T>
struct NumField {
  int offset = 0;
  Dim d1{};
  Dim d2{};
  int elements() const { return (d1.count ? d1.count : 1) * (d2.count ? d2.count : 1); }
  int bytes() const { return static_cast<int>(sizeof(T)) * elements(); }
  int at(int nargs, long i = 0, long j = 0) const {
    return offset + static_cast<int>(sizeof(T)) * detail::elementIndex(d1, d2, nargs, i, j);
  }
};

using I16Field = NumField<std::int16_t>;
using I32Field = NumField<std::int32_t>;
using F32Field = NumField<float>;
using F64Field = NumField<double>;

// The bytes of one record of a layout, with typed access through its fields.
template <class Layout>
class Record {
 public:
  static constexpr int kSize = Layout::size;

  Record() : bytes_(static_cast<std::size_t>(kSize), '\0') {}

  std::string& bytes() { return bytes_; }
  const std::string& bytes() const { return bytes_; }
  // Every byte zero, as a newly declared record.
  void clear() { bytes_.assign(static_cast<std::size_t>(kSize), '\0'); }

  std::string_view text(const TextField& f) const { return view(f.at(0), f.width); }
  std::string_view text(const TextField& f, long i) const { return view(f.at(1, i), f.width); }
  std::string_view text(const TextField& f, long i, long j) const { return view(f.at(2, i, j), f.width); }

  // Stores text left-aligned, blank-padded or cut to the field's width.
  void setText(const TextField& f, std::string_view v) { put(f.at(0), f.width, v); }
  void setText(const TextField& f, long i, std::string_view v) { put(f.at(1, i), f.width, v); }
  void setText(const TextField& f, long i, long j, std::string_view v) { put(f.at(2, i, j), f.width, v); }

  template <class T> T get(const NumField<T>& f) const { return load<T>(f.at(0)); }
  template <class T> T get(const NumField<T>& f, long i) const { return load<T>(f.at(1, i)); }
  template <class T> T get(const NumField<T>& f, long i, long j) const { return load<T>(f.at(2, i, j)); }

  template <class T> void set(const NumField<T>& f, T v) { store<T>(f.at(0), v); }
  template <class T> void set(const NumField<T>& f, long i, T v) { store<T>(f.at(1, i), v); }
  template <class T> void set(const NumField<T>& f, long i, long j, T v) { store<T>(f.at(2, i, j), v); }

  // The raw bytes of a whole member (all elements of a table).
  std::string_view span(int offset, int length) const { return view(offset, length); }
  void setSpan(int offset, std::string_view v) { std::memcpy(bytes_.data() + offset, v.data(), v.size()); }

 private:
  std::string_view view(int offset, int width) const {
    return std::string_view(bytes_).substr(static_cast<std::size_t>(offset), static_cast<std::size_t>(width));
  }
  // v cut to the width or padded with blanks, as text::fixedWidth makes it.
  void put(int offset, int width, std::string_view v) {
    const std::size_t n = std::min(v.size(), static_cast<std::size_t>(width));
    char* at = bytes_.data() + offset;
    if (n > 0) std::memcpy(at, v.data(), n);
    std::memset(at + n, ' ', static_cast<std::size_t>(width) - n);
  }
  template <class T> T load(int offset) const {
    T v{};
    std::memcpy(&v, bytes_.data() + offset, sizeof(T));  // the host is little-endian
    return v;
  }
  template <class T> void store(int offset, T v) { std::memcpy(bytes_.data() + offset, &v, sizeof(T)); }

  std::string bytes_;
};

}  // namespace gallopex
