/*
 * Checks what UrlOpener::Open does with an address in an engine that has a headless opener and in
 * one that has none. Both write the address to the log, and the opener also keeps a list of what
 * it was given.
 */
#include "platform/services/url_opener.h"

#include <gtest/gtest.h>

#include "engine_fixture.h"

namespace nestfall {
namespace {

using UrlOpenerTest = testing::EngineTest;

TEST_F(UrlOpenerTest, AHeadlessOpenerNotesTheAddressAndOpensNothing) {
  UrlOpener& opener = UrlOpener::Install(engine(), false);
  UrlOpener::Open(engine(), "market://details?id=nestfall");
  ASSERT_EQ(opener.opened().size(), 1u);
  EXPECT_EQ(opener.opened()[0], "market://details?id=nestfall");
  EXPECT_TRUE(engine().log().Contains("open address: market://details?id=nestfall"));
  // Not opening a browser is the expected result here, so it must not be logged as a failure.
  EXPECT_FALSE(engine().log().Contains("failed"));
}

TEST_F(UrlOpenerTest, WithoutAnOpenerTheAddressIsOnlyLogged) {
  UrlOpener::Open(engine(), "https://example.org/more-games");
  EXPECT_TRUE(engine().log().Contains("https://example.org/more-games (no opener)"));
}

}  // namespace
}  // namespace nestfall
