// Fixed-size arrays that keep the index ranges of the design record (e.g. -1..42).
// Bounds are checked in every build: an index outside its range is a programming fault,
// and a wrong point in a cutting file costs cloth, so we stop rather than read garbage.
#pragma once

#include <array>
#include <cstdio>
#include <cstdlib>

namespace korvane {

[[noreturn]] inline void IndexOutOfRange(const char* what, long index, long lo, long hi) {
  std::fprintf(stderr, "korvane: %s index %ld outside %ld..%ld\n", what, index, lo, hi);
  std::abort();
}

// One-dimensional array indexed Lo..Hi inclusive.
template <typename T, int Lo, int Hi>
class Array1 {
 public:
  static constexpr int kLo = Lo;
  static constexpr int kHi = Hi;
  static constexpr int kSize = Hi - Lo + 1;

  T& operator()(int i) { return data_[Offset(i)]; }
  const T& operator()(int i) const { return data_[Offset(i)]; }
  void Fill(const T& v) { data_.fill(v); }
  static bool InRange(int i) { return i >= Lo && i <= Hi; }

 private:
  static std::size_t Offset(int i) {
    if (i < Lo || i > Hi) IndexOutOfRange("array", i, Lo, Hi);
    return static_cast<std::size_t>(i - Lo);
  }
  std::array<T, kSize> data_{};
};

// Two-dimensional array indexed (Lo1..Hi1, Lo2..Hi2), first index varying fastest.
template <typename T, int Lo1, int Hi1, int Lo2, int Hi2>
class Array2 {
 public:
  static constexpr int kLo1 = Lo1, kHi1 = Hi1, kLo2 = Lo2, kHi2 = Hi2;
  static constexpr int kSize1 = Hi1 - Lo1 + 1;
  static constexpr int kSize2 = Hi2 - Lo2 + 1;

  T& operator()(int i, int j) { return data_[Offset(i, j)]; }
  const T& operator()(int i, int j) const { return data_[Offset(i, j)]; }
  void Fill(const T& v) { data_.fill(v); }

 private:
  static std::size_t Offset(int i, int j) {
    if (i < Lo1 || i > Hi1) IndexOutOfRange("first", i, Lo1, Hi1);
    if (j < Lo2 || j > Hi2) IndexOutOfRange("second", j, Lo2, Hi2);
    return static_cast<std::size_t>(i - Lo1) + static_cast<std::size_t>(kSize1) * (j - Lo2);
  }
  std::array<T, static_cast<std::size_t>(kSize1) * kSize2> data_{};
};

// Three-dimensional array, first index varying fastest.
template <typename T, int Lo1, int Hi1, int Lo2, int Hi2, int Lo3, int Hi3>
class Array3 {
 public:
  static constexpr int kSize1 = Hi1 - Lo1 + 1;
  static constexpr int kSize2 = Hi2 - Lo2 + 1;
  static constexpr int kSize3 = Hi3 - Lo3 + 1;

  T& operator()(int i, int j, int k) { return data_[Offset(i, j, k)]; }
  const T& operator()(int i, int j, int k) const { return data_[Offset(i, j, k)]; }
  void Fill(const T& v) { data_.fill(v); }

 private:
  static std::size_t Offset(int i, int j, int k) {
    if (i < Lo1 || i > Hi1) IndexOutOfRange("first", i, Lo1, Hi1);
    if (j < Lo2 || j > Hi2) IndexOutOfRange("second", j, Lo2, Hi2);
    if (k < Lo3 || k > Hi3) IndexOutOfRange("third", k, Lo3, Hi3);
    return static_cast<std::size_t>(i - Lo1) +
           static_cast<std::size_t>(kSize1) *
               (static_cast<std::size_t>(j - Lo2) + static_cast<std::size_t>(kSize2) * (k - Lo3));
  }
  std::array<T, static_cast<std::size_t>(kSize1) * kSize2 * kSize3> data_{};
};

}  // namespace korvane
