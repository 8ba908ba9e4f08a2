// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brevane {

// Reading a file needs about twice its size (the bytes and the parsed tree), so no army file, nation file
// or standard input larger than this is read: the smaller of 2 GiB and half the physical memory.
inline constexpr std::uint64_t kMaxInputCeiling = std::uint64_t{2} << 30;
std::uint64_t maxInputBytes();

// A size as the user reads it: "512 bytes", "3.4 MiB", "50.0 GiB".
std::string sizeText(std::uint64_t bytes);

// The reason given for input larger than maxInputBytes(): "the file is 50.0 GiB, more than the 2.0 GiB
// that can be read". what names the input ("the file", "standard input").
std::string tooLargeReason(std::string_view what, std::uint64_t size, bool atLeast = false);

// The reason given when memory ran out while reading or building from outside input of the given size
// (0 when it is not known): "not enough memory to read its 1.2 GiB".
std::string outOfMemoryReason(std::uint64_t size);

// A text quoted from a file in a message, cut to a readable length: at most kMaxQuotedCharacters
// characters, then "..." and how many characters it held ("...\" (1048576 characters)" is the caller's
// closing quote plus that note). Shorter texts come back as they are.
inline constexpr std::size_t kMaxQuotedCharacters = 80;
std::string shortQuote(std::string_view text);

// shortQuote(text) in double quotes.
std::string quotedText(std::string_view text);

// A message that lists items names at most this many, then "and N more".
inline constexpr std::size_t kMaxListedItems = 30;

} // namespace brevane
