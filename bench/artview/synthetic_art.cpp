/*
 * Appends whole screens from a generator with a fixed seed until the size is reached, then cuts
 * the text to exactly the bytes asked for, even inside an escape sequence.
 */
#include "synthetic_art.h"

#include <random>

std::string SyntheticArt(size_t bytes) {
    constexpr unsigned char kShades[] = {0xB0, 0xB1, 0xB2, 0xDB, 0xDC, 0xDF, ' '};
    std::mt19937 random(1);
    std::string art;
    art.reserve(bytes + 1024);
    while (art.size() < bytes) {
        art += "\x1b[1;1H";
        for (int row = 0; row < 25; ++row) {
            // About one row in three is 70 to 79 columns long and needs the CR LF below.
            const int length = random() % 3 == 0 ? 70 + static_cast<int>(random() % 10) : 80;
            for (int column = 0; column < length;) {
                const int run = std::min(length - column, 1 + static_cast<int>(random() % 8));
                art += "\x1b[0;";
                if (random() % 2) art += "1;";
                art +=
                    "3" + std::to_string(random() % 8) + ";4" + std::to_string(random() % 8) + "m";
                art.append(static_cast<size_t>(run), static_cast<char>(kShades[random() % 7]));
                column += run;
            }
            if (length < 80) art += "\r\n";
        }
    }
    art.resize(bytes);
    return art;
}
