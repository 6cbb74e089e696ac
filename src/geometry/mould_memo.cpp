// What the mould and the edge routines take again and again over a layout, kept while it runs.
#include "geometry/mould_memo.h"

namespace korvane::geometry {

thread_local constinit memo_detail::Tables* memo_detail::active = nullptr;

MouldMemo::MouldMemo() : tables_(std::make_unique<memo_detail::Tables>()), outer_(memo_detail::active) {
  memo_detail::active = tables_.get();
}

MouldMemo::~MouldMemo() {
  memo_detail::active = outer_;
}

}  // namespace korvane::geometry
