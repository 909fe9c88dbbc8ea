// The kit's sample memory behind DSMTypeOfRAM, DSMAllocSampleData and DSMFreeSampleData:
// which kind the started device has, the samples it has taken, and the card's own memory.
// The devices choose the kind when they start and close it when they shut down.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/dsik/sound.h"

namespace pc::dsik {

// Samples play from the caller's main-memory blocks (the Sound Blaster family).
void use_main_memory();
// Samples are copied into `bytes` of card memory (the Gravis Ultrasound).
void use_card_memory(size_t bytes);
// Samples are taken and kept nowhere (the silent device).
void use_no_memory();
// The device shuts down: every sample is forgotten, and a sample held in card memory
// gets a null Address, so nobody takes the card's reference for main memory.
void close_sample_memory();

// Card memory not yet taken, in bytes (0 for the other kinds).
size_t card_memory_free();
// Samples the kit holds now.
size_t samples_held();
// Converts `length` sample bytes in place to signed, not delta-coded, as `flags` say
// they are stored.
void decode_sample(uint8_t* bytes, size_t length, uint16_t flags);

}  // namespace pc::dsik
