// What the mould and the edge routines take again and again over a layout, kept while it runs.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace korvane::geometry {

namespace memo_detail {

// The bits of an argument, or a pair of them, spread over a table index of `bits` bits.
inline std::size_t Slot(std::uint64_t a, std::uint64_t b, int bits) {
  return static_cast<std::size_t>(((a ^ (b * 0x9E3779B97F4A7C15u)) * 0xC2B2AE3D27D4EB4Fu) >> (64 - bits));
}

// The values of one function by the bits of their arguments, in a table indexed by their hash;
// a new argument takes the place of the one there. A layout takes a handful of angles.
class FunctionTable {
 public:
  template <typename F>
  double At(double a, F f) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
    Entry& e = entries_[Slot(bits, 0, kBits)];
    if (!e.filled || e.bits != bits) e = {bits, f(a), true};
    return e.value;
  }

 private:
  static constexpr int kBits = 6;
  struct Entry {
    std::uint64_t bits = 0;
    double value = 0;
    bool filled = false;
  };
  std::array<Entry, std::size_t{1} << kBits> entries_{};
};

// The section scales, by the bits of both factors, in a table indexed by their hash; a new pair
// takes the place of the one there.
class ScaleTable {
 public:
  double At(double L, double K, double (*search)(double, double)) {
    const std::uint64_t l = std::bit_cast<std::uint64_t>(L), k = std::bit_cast<std::uint64_t>(K);
    Entry& e = entries_[Slot(l, k, kBits)];
    if (!e.filled || e.l != l || e.k != k) e = {l, k, search(L, K), true};
    return e.scale;
  }

 private:
  static constexpr int kBits = 11;
  struct Entry {
    std::uint64_t l = 0, k = 0;
    double scale = 0;
    bool filled = false;
  };
  std::array<Entry, std::size_t{1} << kBits> entries_{};
};

struct Tables {
  FunctionTable sin, cos, tan;
  ScaleTable scales;
};

// The tables of the thread's memo, none without one.
extern thread_local constinit Tables* active;

}  // namespace memo_detail

// While one lives, the mould and the edge routines on its thread keep what they compute again and
// again: the scale of each section profile (the foot's at every foot point, and the sections a fit
// pass comes back to), and the sine, cosine and tangent of each of the few angles of the design
// that every point takes. A layout holds one over all its passes. A value kept is the one that was
// computed for the very same argument, so the points are the same with or without it; without
// one, every value is computed where it is asked for.
class MouldMemo {
 public:
  MouldMemo();   // the thread's memo from now on
  ~MouldMemo();  // the one before it (or none) again
  MouldMemo(const MouldMemo&) = delete;
  MouldMemo& operator=(const MouldMemo&) = delete;

 private:
  std::unique_ptr<memo_detail::Tables> tables_;
  memo_detail::Tables* outer_;
};

namespace memo {
// std::sin, std::cos and std::tan, through the thread's memo when there is one.
inline double Sin(double a) {
  memo_detail::Tables* t = memo_detail::active;
  return t ? t->sin.At(a, [](double x) { return std::sin(x); }) : std::sin(a);
}
inline double Cos(double a) {
  memo_detail::Tables* t = memo_detail::active;
  return t ? t->cos.At(a, [](double x) { return std::cos(x); }) : std::cos(a);
}
inline double Tan(double a) {
  memo_detail::Tables* t = memo_detail::active;
  return t ? t->tan.At(a, [](double x) { return std::tan(x); }) : std::tan(a);
}
// The scale of the section profile of factors L and K, from `search` unless the memo holds it.
inline double Scale(double L, double K, double (*search)(double L, double K)) {
  memo_detail::Tables* t = memo_detail::active;
  return t ? t->scales.At(L, K, search) : search(L, K);
}
}  // namespace memo

}  // namespace korvane::geometry
