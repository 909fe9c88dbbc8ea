/*
 * Turns a module's bytes into a Source, plays that into one flat run of rows and cuts the rows
 * into patterns and orders, stopping at the first step that fails.
 */
#include "module_reader.h"

#include <utility>

#include "song_walk.h"
#include "source.h"

namespace modmaker {

bool convert_module(const std::vector<uint8_t>& bytes, Conversion* conversion, Losses* losses,
                    std::string* error) {
    Source source;
    if (!read_source(bytes, &source, losses, error)) return false;
    PlayedSong song;
    if (!play_through(source, &song, losses, error)) return false;
    Conversion out;
    out.format = source.format.name;
    // Moved only now because play_through still reads the instruments in source.module.
    out.module = std::move(source.module);
    if (!cut_into_patterns(song, out.format, &out.module, &out.rows, losses, error)) return false;
    *conversion = std::move(out);
    return true;
}

}  // namespace modmaker
