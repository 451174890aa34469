// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The rings' colours as the tests that watch the real program from outside recognise them.

#include <cstdint>

inline constexpr std::uint32_t kRings[]
    = { 0xFFAEC9, 0xA349A4, 0xED1C24, 0xFFF200, 0x22B14C, 0x00A2E8 };

// The ring, 1 to 6, drawn in this colour; 0 for any other colour.
inline int ringAt(std::uint32_t pixel)
{
    for (int ring = 1; ring <= 6; ++ring) {
        if (kRings[ring - 1] == pixel)
            return ring;
    }
    return 0;
}
