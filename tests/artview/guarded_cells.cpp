/*
 * The constructor reserves whole pages without access, opens all but the first and last, and lays
 * the cells against one end; the destructor unmaps the lot.
 */
#include "guarded_cells.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace artview_test {

GuardedCells::GuardedCells(size_t cells, bool at_start) : count_(cells) {
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t bytes = cells * sizeof(artview::WORD_U);
    const size_t pages = (bytes + page - 1) / page;
    region_bytes_ = (pages + 2) * page;
    void* region = mmap(nullptr, region_bytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (region == MAP_FAILED) std::abort();
    region_ = static_cast<uint8_t*>(region);
    uint8_t* usable = region_ + page;
    if (mprotect(usable, pages * page, PROT_READ | PROT_WRITE) != 0) std::abort();
    // With 4096-byte pages, 4000 bytes start 96 bytes in and end where the rear guard begins.
    uint8_t* start = at_start ? usable : usable + pages * page - bytes;
    cells_ = reinterpret_cast<artview::WORD_U*>(start);
}

GuardedCells::~GuardedCells() {
    munmap(region_, region_bytes_);
}

}  // namespace artview_test
