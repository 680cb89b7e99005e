// SPDX-License-Identifier: MIT
// Work run beside the caller: each task runs once, its results and what it throws reach the
// caller, and a second Beside while the helper is busy runs on the caller's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "check/beside.h"

namespace {

using asm68::Beside;

TEST(Beside, EachTaskRunsOnceAndItsWorkIsSeen) {
    for (const bool wanted : {true, false}) {
        for (int round = 0; round < 50; ++round) {
            std::vector<int> made;
            int runs = 0;
            Beside side(wanted, [&] {
                ++runs;
                for (int i = 0; i < 1000; ++i) made.push_back(i);
            });
            side.wait();
            EXPECT_EQ(runs, 1);
            ASSERT_EQ(made.size(), 1000u);
            EXPECT_EQ(made.back(), 999);
        }
    }
}

TEST(Beside, WhatTheTaskThrowsComesOutOfWait) {
    for (const bool wanted : {true, false}) {
        Beside side(wanted, [] { throw std::bad_alloc(); });
        EXPECT_THROW(side.wait(), std::bad_alloc);
    }
    // The helper is free again afterwards.
    bool ran = false;
    Beside after(true, [&] { ran = true; });
    after.wait();
    EXPECT_TRUE(ran);
}

TEST(Beside, ASecondOneWhileTheHelperIsBusyRunsOnTheCaller) {
    std::atomic<bool> release{false};
    std::thread::id first_on, second_on;
    Beside first(true, [&] {
        first_on = std::this_thread::get_id();
        while (!release) std::this_thread::yield();
    });
    Beside second(true, [&] { second_on = std::this_thread::get_id(); });
    second.wait();
    EXPECT_EQ(second_on, std::this_thread::get_id());
    release = true;
    first.wait();
    EXPECT_NE(first_on, std::thread::id());
}

TEST(Beside, LeftWithoutWaitItStillWaitsForItsTask) {
    std::atomic<int> finished{0};
    {
        Beside side(true, [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ++finished;
        });
    }  // as when an exception passes
    EXPECT_EQ(finished, 1);
}

}  // namespace
