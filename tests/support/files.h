// Reading back what a run wrote: whole files and PNG snapshots.
#pragma once

#include <filesystem>
#include <string>

#include "platform/present/render.h"

namespace test_support {

// The file's bytes; empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

// An RGB PNG as 0xRRGGBB pixels; false when it cannot be read.
bool read_png(const std::filesystem::path& path, pc::Frame* frame);

}  // namespace test_support
