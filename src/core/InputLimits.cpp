// SPDX-License-Identifier: GPL-3.0-or-later
#include "InputLimits.h"

#include <algorithm>
#include <cstdio>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace brevane {

// Sets how much outside input may be read and words the messages about sizes, memory and quoted
// text. tooLargeReason puts the input's size beside the limit from maxInputBytes, both worded by
// sizeText. shortQuote cuts long text without splitting a character, and quotedText adds the
// quotes.
std::uint64_t maxInputBytes() {
    // Worked out on the first call and kept, so the limit stays the same for the whole run.
    static const std::uint64_t limit = [] {
        std::uint64_t physical = 0;
#ifndef _WIN32
        const long pages = ::sysconf(_SC_PHYS_PAGES);
        const long pageSize = ::sysconf(_SC_PAGE_SIZE);
        if (pages > 0 && pageSize > 0)
            physical = static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
#endif
        // physical is 0 where the memory size is not known, and the ceiling then applies alone.
        // With 3 GiB of memory the limit is 1.5 GiB, with 16 GiB it is 2 GiB.
        return physical == 0 ? kMaxInputCeiling : std::min(kMaxInputCeiling, physical / 2);
    }();
    return limit;
}

std::string sizeText(std::uint64_t bytes) {
    if (bytes < 1024)
        return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
    constexpr const char* kUnits[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    double value = static_cast<double>(bytes) / 1024;
    std::size_t unit = 0;
    // The second condition keeps the index inside kUnits. 1536 bytes give '1.5 KiB' without a turn
    // of this loop.
    while (value >= 1024 && unit + 1 < std::size(kUnits)) {
        value /= 1024;
        ++unit;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f %s", value, kUnits[unit]);
    return buffer;
}

std::string tooLargeReason(std::string_view what, std::uint64_t size, bool atLeast) {
    return std::string(what) + (atLeast ? " holds more than " : " is ") + sizeText(size) +
           ", more than the " + sizeText(maxInputBytes()) + " that can be read";
}

std::string outOfMemoryReason(std::uint64_t size) {
    return size == 0 ? "not enough memory to read it" : "not enough memory to read its " + sizeText(size);
}

std::string shortQuote(std::string_view text) {
    std::size_t characters = 0;
    std::size_t cut = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue; // only the lead byte of each character counts
        // This is the lead byte of the first character too many, so the cut falls between
        // characters. Counting goes on for the total: 100 ASCII letters give 80 of them and '...
        // (100 characters)'.
        if (characters == kMaxQuotedCharacters)
            cut = i;
        ++characters;
    }
    if (characters <= kMaxQuotedCharacters)
        return std::string(text);
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(characters) + " characters)";
}

std::string quotedText(std::string_view text) {
    return "\"" + shortQuote(text) + "\"";
}

} // namespace brevane
