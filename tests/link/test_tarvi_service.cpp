// Each family link holds its own catalogue, counters, settings and
// surroundings; the free functions act on the innermost one alive.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "link/tarvi_registry.h"
#include "link/tarvi_service.h"

using namespace nak;

namespace {

constexpr const char* kTwoApps = R"({"apps":[{"id":"a","name":"A"},{"id":"b","name":"B"}]})";

TarviEnv envAt(const char* base, std::shared_ptr<Settings> settings) {
    TarviEnv e;
    e.serviceBase = base;
    e.settings = std::move(settings);
    return e;
}

TEST(TarviLinkService, AnInnerLinkStartsFreshAndTheOuterComesBackWhenItEnds) {
    auto outerSettings = std::make_shared<MemorySettings>();
    TarviLink outer(envAt("https://outer.example/", outerSettings));
    ASSERT_TRUE(tarviApplyRegistry(kTwoApps));
    ASSERT_TRUE(tarviWriteSetting("k", "outer"));
    tarviCounters().setUpdateCount(2);
    outer.setProfileOf([] { return TarviDetails{{"name", "Outer"}}; });
    {
        TarviLink inner;
        EXPECT_EQ(&TarviLink::current(), &inner);
        EXPECT_EQ(tarviApps().size(), builtInTarviApps().size());
        EXPECT_FALSE(tarviAppById("a"));
        EXPECT_EQ(tarviCounters().registryVersion(), 0);
        EXPECT_EQ(tarviCounters().updateCount(), 0);
        EXPECT_EQ(tarviServiceBase(), "");  // unconfigured: nothing is fetched
        EXPECT_EQ(tarviReadSetting("k"), std::nullopt);
        EXPECT_TRUE(tarviProfileOf().empty());
        ASSERT_TRUE(tarviWriteSetting("k", "inner"));
    }
    EXPECT_EQ(&TarviLink::current(), &outer);
    EXPECT_TRUE(tarviAppById("a"));
    EXPECT_EQ(tarviCounters().registryVersion(), 1);
    EXPECT_EQ(tarviCounters().updateCount(), 2);
    EXPECT_EQ(tarviServiceBase(), "https://outer.example");
    EXPECT_EQ(tarviReadSetting("k"), "outer");
    EXPECT_EQ(outerSettings->readText("k"), "outer");
    EXPECT_EQ(tarviProfileOf().at("name"), "Outer");
}

TEST(TarviLinkService, LinksEndingOutOfOrderLeaveTheLiveOneCurrent) {
    auto first = std::make_unique<TarviLink>(envAt("https://first.example", nullptr));
    auto second = std::make_unique<TarviLink>(envAt("https://second.example", nullptr));
    auto third = std::make_unique<TarviLink>(envAt("https://third.example", nullptr));
    second.reset();  // from the middle
    EXPECT_EQ(tarviServiceBase(), "https://third.example");
    third.reset();
    EXPECT_EQ(tarviServiceBase(), "https://first.example");
    auto fourth = std::make_unique<TarviLink>(envAt("https://fourth.example", nullptr));
    first.reset();  // from below
    EXPECT_EQ(tarviServiceBase(), "https://fourth.example");
    fourth.reset();
    // None alive: an unconfigured link that never fetches.
    EXPECT_EQ(tarviServiceBase(), "");
}

TEST(TarviLinkService, ConfiguringTheCurrentLinkLeavesAnotherAlone) {
    TarviLink outer(envAt("https://outer.example", nullptr));
    TarviLink inner;
    configureTarvi(envAt("https://inner.example", nullptr));
    EXPECT_EQ(inner.env().serviceBase, "https://inner.example");
    EXPECT_EQ(outer.env().serviceBase, "https://outer.example");
}

}  // namespace
