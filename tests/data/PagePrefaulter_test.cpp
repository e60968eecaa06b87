// SPDX-FileCopyrightText: 2027 The CorvaneVorlan developers
// SPDX-License-Identifier: MIT

#include "data/PagePrefaulter.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <thread>
#include <vector>

namespace CorvaneVorlan {
namespace {

// Windows are made in the order asked for, each ticket counting for those before it; the bytes
// stay as they were (a page is only made, never written).
TEST(PagePrefaulter, MakesWindowsInOrderWithoutChangingThem) {
    std::vector<char> block(1 << 20, 'x');
    PagePrefaulter maker;
    std::vector<PagePrefaulter::Ticket> tickets;
    for (size_t at = 0; at < block.size(); at += 32 * 1024)
        tickets.push_back(maker.request(block.data() + at, 32 * 1024));
    maker.await(tickets.back());
    for (size_t i = 1; i < tickets.size(); ++i)
        EXPECT_EQ(tickets[i], tickets[i - 1] + 1);
    maker.await(tickets.front()); // made long ago: returns at once
    EXPECT_EQ(size_t(std::count(block.begin(), block.end(), 'x')), block.size());
}

// Its thread ends when idle; the next window asked for starts another.
TEST(PagePrefaulter, MakesWindowsAgainAfterIdling) {
    std::vector<char> block(64 * 1024, 'y');
    PagePrefaulter maker;
    maker.await(maker.request(block.data(), 32 * 1024));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const PagePrefaulter::Ticket later = maker.request(block.data() + 32 * 1024, 32 * 1024);
    maker.await(later);
    EXPECT_EQ(later, 2u);
}

// Destroyed with windows still asked for, the maker drops them: the memory can go right after.
TEST(PagePrefaulter, StopsWithWindowsPending) {
    auto block = std::make_unique<char[]>(8 << 20);
    {
        PagePrefaulter maker;
        for (size_t at = 0; at < (8 << 20); at += 4096)
            maker.request(block.get() + at, 4096);
    }
    block.reset();
}

} // namespace
} // namespace CorvaneVorlan
