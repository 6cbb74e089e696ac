// What the mould and the edge routines take again and again over a layout, kept while it runs.
#include "geometry/mould_memo.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace korvane::geometry {
namespace {

// The values of one function at the last few arguments, by the arguments' bits. A layout takes a
// handful of angles; the oldest entry gives way to a new one.
class FunctionMemo {
 public:
  template <typename F>
  double At(double a, F f) {
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(a);
    for (int i = 0; i < filled_; ++i) {
      if (entries_[i].bits == bits) return entries_[i].value;
    }
    const double value = f(a);
    entries_[next_] = {bits, value};
    next_ = (next_ + 1) % kSize;
    if (filled_ < kSize) ++filled_;
    return value;
  }

 private:
  static constexpr int kSize = 16;
  struct Entry {
    std::uint64_t bits;
    double value;
  };
  std::array<Entry, kSize> entries_{};
  int filled_ = 0, next_ = 0;
};

// The section scales, by the bits of both factors, in a table indexed by their hash; a new pair
// takes the place of the one there.
class ScaleTable {
 public:
  double At(double L, double K, double (*search)(double, double)) {
    const std::uint64_t l = std::bit_cast<std::uint64_t>(L), k = std::bit_cast<std::uint64_t>(K);
    const std::uint64_t h = (l ^ (k * 0x9E3779B97F4A7C15u)) * 0xC2B2AE3D27D4EB4Fu;
    Entry& e = entries_[h >> (64 - kBits)];
    if (!e.filled || e.l != l || e.k != k) e = {l, k, search(L, K), true};
    return e.scale;
  }

 private:
  static constexpr int kBits = 12;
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
