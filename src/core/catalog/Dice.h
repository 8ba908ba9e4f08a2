// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <random>

namespace brevane::catalog {

// The six-sided dice of the random leader rating. Each catalog tree owns one; a default Dice is seeded
// once from the system's entropy, a seeded one repeats its rolls (tests, the command line).
class Dice {
  public:
    Dice();
    explicit Dice(std::uint64_t seed);

    void seed(std::uint64_t value) { m_engine.seed(value); }
    // 1 to 6, each equally likely, independent of every other roll.
    int rollDie();
    // The sum of count dice; 0 dice (or fewer) give 0. The sum is kept in 16 bits as the rule has it.
    std::uint16_t RollDice(int count);

  private:
    std::mt19937_64 m_engine;
};

} // namespace brevane::catalog
