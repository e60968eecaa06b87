// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>

namespace CorvaneVorlan {

// A fixed pseudo-random sequence (64-bit LCG): the same values from the same seed on every
// machine and library, so generated records and the outputs kept from them stay comparable.
class Sequence {
public:
    explicit Sequence(std::uint64_t seed) : state_(seed) {}
    std::uint32_t next() {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return std::uint32_t(state_ >> 33);
    }
    int below(int n) { return int(next() % std::uint32_t(n)); }
    template <typename T, std::size_t N> const T& pick(const T (&from)[N]) {
        return from[below(N)];
    }

private:
    std::uint64_t state_;
};

} // namespace CorvaneVorlan
