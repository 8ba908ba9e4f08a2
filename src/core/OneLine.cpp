// SPDX-License-Identifier: GPL-3.0-or-later
#include "OneLine.h"

#include <cstdint>
#include <cstring>

namespace brevane {

namespace {

// Rewrites control characters as visible escapes so that text can be shown without a terminal
// acting on them. invisibleControlAt recognises the multi-byte ones for all three public
// functions, and appendCode writes their escape. holdsInvisibleControl only tests, without
// building a string, while oneLineText also escapes the ASCII controls.
constexpr char kHex[] = "0123456789ABCDEF";

// The code of the invisible control whose UTF-8 form begins at text[i], and its length in bytes; 0 when
// there is none there.
std::size_t invisibleControlAt(std::string_view text, std::size_t i, unsigned& code) {
    // Reads past the end as 0, which fits none of the ranges below, so a sequence cut off at the
    // end of the text is not taken for a control.
    const auto at = [&](std::size_t k) {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    const unsigned lead = at(0);
    if (lead == 0xC2 && at(1) >= 0x80 && at(1) <= 0x9F) {
        code = at(1);
        return 2;
    }
    if (lead == 0xD8 && at(1) == 0x9C) {
        code = 0x061C;
        return 2;
    }
    if (lead == 0xE2 && (at(1) == 0x80 || at(1) == 0x81)) {
        // Joins the low six bits of the second and third bytes to the 0x2000 that lead byte E2
        // stands for. E2 80 AE gives 0x202E, and E2 81 A6 gives 0x2000 + 0x40 + 0x26 = 0x2066.
        code = 0x2000 + ((at(1) & 0x3F) << 6) + (at(2) & 0x3F);
        const bool control = code == 0x200E || code == 0x200F || (code >= 0x2028 && code <= 0x202E) ||
                             (code >= 0x2066 && code <= 0x2069);
        // The mask above drops the top two bits, so E2 80 2E would also give 0x202E; the third
        // byte must be a real continuation byte.
        return control && (at(2) & 0xC0) == 0x80 ? 3 : 0;
    }
    return 0;
}

void appendCode(std::string& out, unsigned code) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += kHex[(code >> shift) & 0xF];
}

} // namespace

bool holdsInvisibleControl(std::string_view text) {
    // Every invisible control begins with a byte from 0x80 up: ASCII is passed over eight bytes at a time.
    std::size_t i = 0;
    for (; text.size() - i >= sizeof(std::uint64_t); i += sizeof(std::uint64_t)) {
        std::uint64_t bytes = 0;
        // Copied rather than read through a cast pointer, since the text may start at any address.
        std::memcpy(&bytes, text.data() + i, sizeof bytes);
        if ((bytes & 0x8080808080808080ULL) != 0)
            break;
    }
    // Goes on from the block that held a high byte, or over the last bytes that fill no block.
    for (; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        unsigned code = 0;
        if ((byte == 0xC2 || byte == 0xD8 || byte == 0xE2) && invisibleControlAt(text, i, code) != 0)
            return true;
    }
    return false;
}

std::string escapeInvisibleControls(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        unsigned code = 0;
        if (const std::size_t length = invisibleControlAt(text, i, code)) {
            appendCode(out, code);
            i += length;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string oneLineText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const auto byte = static_cast<unsigned char>(c);
        unsigned code = 0;
        // No control that invisibleControlAt knows begins below 0xC2, so plain ASCII skips the
        // call.
        if (const std::size_t length = byte >= 0xC2 ? invisibleControlAt(text, i, code) : 0) {
            appendCode(out, code);
            // The loop's own ++i steps over the last byte.
            i += length - 1;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7F) {
            // An escape character, 0x1B, becomes \x1b. Bytes from 0x80 up that begin no control
            // pass unchanged, which keeps other UTF-8 text whole.
            constexpr char kLowerHex[] = "0123456789abcdef";
            out += "\\x";
            out += kLowerHex[byte >> 4];
            out += kLowerHex[byte & 0xF];
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace brevane
