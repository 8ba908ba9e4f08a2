// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/Dice.h"

namespace brevane::catalog {

namespace {

std::uint64_t entropySeed() {
    std::random_device device;
    // Two 32-bit draws fill the 64-bit seed.
    return (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(device());
}

} // namespace

Dice::Dice()
    : m_engine(entropySeed()) {}

Dice::Dice(std::uint64_t seed)
    : m_engine(seed) {}

int Dice::rollDie() {
    // Rejection keeps the six faces exactly equally likely. Unlike std::uniform_int_distribution, whose
    // algorithm each standard library picks for itself, this gives the same rolls for a seed everywhere.
    constexpr std::uint64_t kFaces = 6;
    constexpr std::uint64_t kLimit = std::mt19937_64::max() - std::mt19937_64::max() % kFaces;
    std::uint64_t draw = m_engine();
    while (draw >= kLimit)
        draw = m_engine();
    return static_cast<int>(draw % kFaces) + 1;
}

std::uint16_t Dice::RollDice(int count) {
    std::uint16_t sum = 0;
    for (int i = 0; i < count; ++i)
        sum = static_cast<std::uint16_t>(sum + rollDie());
    return sum;
}

} // namespace brevane::catalog
