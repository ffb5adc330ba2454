#include "libs/gamedata/src/Mutex.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(MutexTest, IsRecursiveAndExcludesOtherThreads)
{
    Mutex mutex;
    ASSERT_EQ(mutex.Lock(), 0);
    EXPECT_EQ(mutex.Lock(), 0);
    int counter = 0;
    std::thread other([&] {
        mutex.Lock();
        counter += 10;
        mutex.Unlock();
    });
    counter += 1;
    EXPECT_EQ(mutex.Unlock(), 0);
    EXPECT_EQ(counter, 1);  // the other thread still waits: one lock is held
    EXPECT_EQ(mutex.Unlock(), 0);
    other.join();
    EXPECT_EQ(counter, 11);
    // Unlocking a mutex this thread does not hold fails.
    EXPECT_EQ(mutex.Unlock(), -1);
}

}  // namespace
