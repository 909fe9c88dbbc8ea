// The converter run on a file made in memory, and what the tests look at in its result.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dsmf_writer.h"
#include "module_reader.h"

namespace modmaker_test {

struct Converted {
    bool ok = false;
    std::string error;
    modmaker::Conversion conversion;
    modmaker::Losses losses;
    const modmaker::Module& module() const { return conversion.module; }
};

inline Converted Convert(const std::string& bytes) {
    Converted c;
    c.ok = modmaker::convert_module(std::vector<uint8_t>(bytes.begin(), bytes.end()), &c.conversion,
                                    &c.losses, &c.error);
    if (c.ok) {
        std::vector<uint8_t> file;
        std::string error;
        EXPECT_TRUE(modmaker::write_dsmf(c.module(), &file, &error)) << error;
    }
    return c;
}

// The event of `channel` on row `row` of order `order` of the converted song, or none.
inline const modmaker::Event* EventAt(const Converted& c, size_t order, int row, int channel) {
    const modmaker::Module& m = c.module();
    if (order >= m.song.orders.size()) return nullptr;
    for (const modmaker::Event& e : m.patterns[m.song.orders[order]].rows[size_t(row)])
        if (e.channel == channel) return &e;
    return nullptr;
}

// The rows of the module the converted song plays, one after the other: "order:row".
inline std::vector<std::string> PlayedRows(const Converted& c) {
    std::vector<std::string> out;
    for (const auto& order : c.conversion.rows)
        for (const modmaker::RowOrigin& o : order)
            out.push_back(std::to_string(o.order) + ":" + std::to_string(o.row));
    return out;
}

// `count` rows of order `order` from row `first` on, as PlayedRows gives them.
inline std::vector<std::string> RowsOf(int order, int first, int count) {
    std::vector<std::string> out;
    for (int r = first; r < first + count; ++r)
        out.push_back(std::to_string(order) + ":" + std::to_string(r));
    return out;
}

// Effect case i stands on row i of channel 0, beside a note C-4 (49).
struct EffectCase {
    int effect, param;
    int command, parameter;  // the module's command
    const char* dropped;     // or what is dropped
};

inline void ExpectEffects(const Converted& c, const std::vector<EffectCase>& cases) {
    int row = 0;
    for (const EffectCase& k : cases) {
        SCOPED_TRACE("effect " + std::to_string(k.effect) + " param " + std::to_string(k.param));
        const modmaker::Event* e = EventAt(c, 0, row++, 0);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->note, 49);
        EXPECT_EQ(e->command, k.command);
        EXPECT_EQ(e->parameter, k.parameter);
        if (k.dropped) {
            EXPECT_GE(c.losses.dropped.at(k.dropped), 1) << k.dropped;
        }
    }
}

inline std::vector<std::string> operator+(std::vector<std::string> a,
                                          const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace modmaker_test
