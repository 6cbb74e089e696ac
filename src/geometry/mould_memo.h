// What the mould and the edge routines take again and again over a layout, kept while it runs.
#pragma once

#include <memory>

namespace korvane::geometry {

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

  struct Tables;  // in the memo's own file

 private:
  std::unique_ptr<Tables> tables_;
  Tables* outer_;
};

namespace memo {
// std::sin, std::cos and std::tan, through the thread's memo when there is one.
double Sin(double a);
double Cos(double a);
double Tan(double a);
// The scale of the section profile of factors L and K, from `search` unless the memo holds it.
double Scale(double L, double K, double (*search)(double L, double K));
}  // namespace memo

}  // namespace korvane::geometry
