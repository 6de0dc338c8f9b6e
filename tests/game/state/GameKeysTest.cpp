/*
 * Pins the exact text of the saved keys, index unpadded, since progress stored under one spelling
 * is not found under another.
 */
#include <gtest/gtest.h>

#include "game/state/GameKeys.h"

namespace rr::game {
namespace {

TEST(GameKeys, KeyFamiliesArePrefixAndPlainDecimal) {
    EXPECT_EQ(keys::Star(0), "Star0");
    EXPECT_EQ(keys::Star(12), "Star12");
    EXPECT_EQ(keys::Star(19), "Star19");
    EXPECT_EQ(keys::UnlockCarIndex(3), "UnlockCarIndex3");
    EXPECT_EQ(keys::NineLevels[0], "levelTwo");
    EXPECT_EQ(keys::NineLevels[8], "levelTen");
}

}  // namespace
}  // namespace rr::game
