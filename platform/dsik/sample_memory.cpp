/*
 * Hands samples to the kit in one of three ways: decoded in place, copied into a simulated card's
 * memory and decoded there, or accepted and dropped. A start function picks the way, and
 * DSMAllocSampleData and DSMFreeSampleData then follow it until close_sample_memory resets
 * everything. All of them share one state object, and the public functions take the machine's lock
 * before touching it, because the poll routine reads the same samples.
 */
#include "platform/dsik/sample_memory.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "platform/dsik/kit.h"
#include "platform/machine/machine.h"

namespace pc::dsik {
namespace {

constexpr uint8_t kUnsignedToSigned = 0x80;
constexpr int kRefused = 1;

enum class Store { kNone, kMain, kCard, kNowhere };

struct SampleMemory {
    Store store = Store::kNone;
    std::vector<DSMInst*> held;            // the samples taken and not yet given back
    std::vector<uint8_t> card;             // the card's memory
    std::map<size_t, size_t> card_blocks;  // offset -> length of every block taken
};

SampleMemory memory;

// The poll routine plays from the held samples: every change is made with interrupts off.
std::recursive_mutex& interrupt_lock() {
    // The lock has to be recursive: start() holds it while calling close_sample_memory(), which
    // takes it again.
    return machine().lock;
}

// The offset of the first gap of `length` bytes in card memory, or the card's size.
size_t find_card_gap(size_t length) {
    // First fit, relying on the map being sorted by offset. With 1000 bytes and blocks 0+100 and
    // 300+50, a request for 200 gets offset 100, and one for 250 gets 350. Lengths here are at
    // least 1, so a real gap cannot begin at the card's size and that value can mean "no room".
    size_t start = 0;
    for (const auto& [offset, size] : memory.card_blocks) {
        if (offset - start >= length) return start;
        start = offset + size;
    }
    return memory.card.size() - start >= length ? start : memory.card.size();
}

int copy_to_card(DSMInst* inst) {
    const size_t length = inst->Length;
    const size_t offset = find_card_gap(length);
    // Refused before anything is changed, so the instrument and its bytes stay as the caller had
    // them.
    if (offset == memory.card.size()) return kRefused;
    uint8_t* copy = memory.card.data() + offset;
    std::memcpy(copy, inst->Address, length);
    // Decoding works on the copy; the caller's main-memory bytes keep their stored form.
    decode_sample(copy, length, inst->Flags);
    memory.card_blocks[offset] = length;
    inst->Address = copy;
    return 0;
}

void free_card_block(const DSMInst* inst) {
    // The block's key is worked out from Address, so this must run before Address is set to null.
    memory.card_blocks.erase(static_cast<size_t>(inst->Address - memory.card.data()));
}

void start(Store store, size_t card_bytes) {
    std::lock_guard<std::recursive_mutex> hold(interrupt_lock());
    // Closing comes first because it resets the store and empties the card, which would undo the
    // two assignments below.
    close_sample_memory();
    memory.store = store;
    memory.card.assign(card_bytes, 0);
}

}  // namespace

void use_main_memory() {
    start(Store::kMain, 0);
}
void use_card_memory(size_t bytes) {
    start(Store::kCard, bytes);
}
void use_no_memory() {
    start(Store::kNowhere, 0);
}

void close_sample_memory() {
    std::lock_guard<std::recursive_mutex> hold(interrupt_lock());
    if (memory.store == Store::kCard) {
        // Must happen while the list still names the samples. Main-memory addresses belong to the
        // caller and are left alone.
        for (DSMInst* inst : memory.held) inst->Address = nullptr;
    }
    memory.held.clear();
    memory.card_blocks.clear();
    memory.card.clear();
    memory.card.shrink_to_fit();
    memory.store = Store::kNone;
}

size_t card_memory_free() {
    std::lock_guard<std::recursive_mutex> hold(interrupt_lock());
    size_t taken = 0;
    for (const auto& block : memory.card_blocks) taken += block.second;
    // This is the sum of all gaps, so a sample smaller than it can still be refused when no single
    // gap is long enough.
    return memory.card.size() - taken;
}

size_t samples_held() {
    std::lock_guard<std::recursive_mutex> hold(interrupt_lock());
    return memory.held.size();
}

void decode_sample(uint8_t* bytes, size_t length, uint16_t flags) {
    if (flags & kSampleDelta) {
        uint8_t previous = 0;
        for (size_t i = 0; i < length; ++i) {
            // The sum wraps at 256. Unsigned delta bytes 80h, 01h, FFh become 80h, 81h, 80h, and
            // the sign step below then gives 00h, 01h, 00h. The deltas must be summed first, as
            // they were taken between the stored values.
            previous = static_cast<uint8_t>(previous + bytes[i]);
            bytes[i] = previous;
        }
    }
    if (!(flags & kSampleSigned)) {
        for (size_t i = 0; i < length; ++i) bytes[i] ^= kUnsignedToSigned;
    }
}

int DSMTypeOfRAM() {
    std::lock_guard<std::recursive_mutex> hold(interrupt_lock());
    switch (memory.store) {
        case Store::kMain:
            return kRamMain;
        case Store::kCard:
        case Store::kNowhere:
            return kRamOwn;
        default:
            return kRamNone;
    }
}

int DSMAllocSampleData(DSMInst* Inst) {
    std::lock_guard<std::recursive_mutex> hold(interrupt_lock());
    if (memory.store == Store::kNone || !Inst) return kRefused;
    if (Inst->Length == 0) {
        if (memory.store != Store::kMain) Inst->Address = nullptr;
        return 0;  // nothing to play, nothing to hold
    }
    if (!Inst->Address) return kRefused;
    switch (memory.store) {
        case Store::kMain:
            decode_sample(Inst->Address, Inst->Length, Inst->Flags);
            break;
        case Store::kCard:
            if (int refused = copy_to_card(Inst)) return refused;
            break;
        default:
            Inst->Address = nullptr;  // the silent device plays nothing and keeps nothing
            // Returns before the flags change and before the sample is held, so a later
            // DSMFreeSampleData finds nothing to do.
            return 0;
    }
    // The flags now describe the decoded bytes: 0005h (looped, delta) becomes 0003h (looped,
    // signed). Decoding again by these flags would change nothing.
    Inst->Flags = static_cast<uint16_t>((Inst->Flags | kSampleSigned) & ~kSampleDelta);
    memory.held.push_back(Inst);
    return 0;
}

void DSMFreeSampleData(DSMInst* Inst) {
    std::lock_guard<std::recursive_mutex> hold(interrupt_lock());
    auto found = std::find(memory.held.begin(), memory.held.end(), Inst);
    // A null pointer, a sample already given back and one that was not held all end here.
    if (found == memory.held.end()) return;
    forget_sample(Inst);
    memory.held.erase(found);
    if (memory.store == Store::kCard) {
        free_card_block(Inst);
        Inst->Address = nullptr;
    }
}

}  // namespace pc::dsik
