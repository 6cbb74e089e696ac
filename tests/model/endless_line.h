// An input that never ends and holds no line end, counting the bytes taken from it: what a reader
// must stop reading at its line limit.
#pragma once

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <streambuf>

namespace korvane::testing {

class EndlessLine : public std::streambuf {
 public:
  explicit EndlessLine(char fill) { std::fill(std::begin(chunk_), std::end(chunk_), fill); }
  std::size_t served = 0;

 protected:
  int_type underflow() override {
    setg(chunk_, chunk_, chunk_ + sizeof chunk_);
    served += sizeof chunk_;
    return traits_type::to_int_type(chunk_[0]);
  }

 private:
  char chunk_[4096];
};

}  // namespace korvane::testing
