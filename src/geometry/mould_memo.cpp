// What the mould and the edge routines take again and again over a layout, kept while it runs.
#include "geometry/mould_memo.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace korvane::geometry {
namespace {

// The bits of an argument, or a pair of them, spread over a table index of `bits` bits.
int Slot(std::uint64_t a, std::uint64_t b, int bits) {
  return static_cast<int>(((a ^ (b * 0x9E3779B97F4A7C15u)) * 0xC2B2AE3D27D4EB4Fu) >> (64 - bits));
}

// The values of one function by the bits of their arguments, in a table indexed by their hash;
// a new argument takes the place of the one there. A layout takes a handful of angles.
class FunctionMemo {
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

}  // namespace

struct MouldMemo::Tables {
  FunctionMemo sin, cos, tan;
  ScaleTable scales;
};

namespace {
thread_local MouldMemo::Tables* active = nullptr;
}  // namespace

MouldMemo::MouldMemo() : tables_(std::make_unique<Tables>()), outer_(active) {
  active = tables_.get();
}

MouldMemo::~MouldMemo() {
  active = outer_;
}

namespace memo {

double Sin(double a) {
  return active ? active->sin.At(a, [](double x) { return std::sin(x); }) : std::sin(a);
}

double Cos(double a) {
  return active ? active->cos.At(a, [](double x) { return std::cos(x); }) : std::cos(a);
}

double Tan(double a) {
  return active ? active->tan.At(a, [](double x) { return std::tan(x); }) : std::tan(a);
}

double Scale(double L, double K, double (*search)(double, double)) {
  return active ? active->scales.At(L, K, search) : search(L, K);
}

}  // namespace memo
}  // namespace korvane::geometry
