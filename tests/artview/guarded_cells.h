// A cell buffer with no accessible memory on either side: a store or a read one cell before
// or after it stops the test with a fault instead of passing unseen.
#pragma once

#include <cstddef>
#include <cstdint>

#include "artview/ansi_render.h"

namespace artview_test {

class GuardedCells {
   public:
    // `cells` cells flush against the guard behind them, or with `at_start` against the
    // guard in front.
    GuardedCells(size_t cells, bool at_start);
    ~GuardedCells();
    GuardedCells(const GuardedCells&) = delete;
    GuardedCells& operator=(const GuardedCells&) = delete;

    artview::WORD_U* data() { return cells_; }
    size_t size() const { return count_; }

   private:
    uint8_t* region_ = nullptr;
    size_t region_bytes_ = 0;
    artview::WORD_U* cells_ = nullptr;
    size_t count_ = 0;
};

}  // namespace artview_test
