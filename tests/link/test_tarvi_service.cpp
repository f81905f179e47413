// Each family link holds its own catalogue, counters, settings and
// surroundings; the functions of link/ act on the link they are handed, and
// a fetch still running when its link ends goes with it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "link/tarvi_apps.h"
#include "link/tarvi_registry.h"
#include "link/tarvi_service.h"
#include "tarvi_fixture.h"

using namespace nak;
using nak::testing_support::Route;
using nak::testing_support::TarviTest;

namespace {

constexpr const char* kTwoApps = R"({"apps":[{"id":"a","name":"A"},{"id":"b","name":"B"}]})";

TarviEnv envAt(const char* base, std::shared_ptr<Settings> settings) {
    TarviEnv e;
    e.serviceBase = base;
    e.settings = std::move(settings);
    return e;
}

TEST(TarviLinkService, TwoLinksAliveAtOnceKeepTheirOwnState) {
    auto outerSettings = std::make_shared<MemorySettings>();
    TarviLink outer(envAt("https://outer.example/", outerSettings));
    ASSERT_TRUE(tarviApplyRegistry(outer, kTwoApps));
    ASSERT_TRUE(tarviWriteSetting(outer, "k", "outer"));
    tarviCounters(outer).setUpdateCount(2);
    outer.setProfileOf([] { return TarviDetails{{"name", "Outer"}}; });
    {
        TarviLink inner;
        EXPECT_EQ(tarviApps(inner).size(), builtInTarviApps().size());
        EXPECT_FALSE(tarviAppById(inner, "a"));
        EXPECT_EQ(tarviCounters(inner).registryVersion(), 0);
        EXPECT_EQ(tarviCounters(inner).updateCount(), 0);
        EXPECT_EQ(tarviServiceBase(inner), "");  // unconfigured: nothing is fetched
        EXPECT_EQ(tarviReadSetting(inner, "k"), std::nullopt);
        EXPECT_TRUE(tarviProfileOf(inner).empty());
        ASSERT_TRUE(tarviWriteSetting(inner, "k", "inner"));
        // What the inner link was told did not reach the outer one.
        EXPECT_EQ(tarviReadSetting(outer, "k"), "outer");
        EXPECT_TRUE(tarviAppById(outer, "a"));
    }
    EXPECT_TRUE(tarviAppById(outer, "a"));
    EXPECT_EQ(tarviCounters(outer).registryVersion(), 1);
    EXPECT_EQ(tarviCounters(outer).updateCount(), 2);
    EXPECT_EQ(tarviServiceBase(outer), "https://outer.example");
    EXPECT_EQ(tarviReadSetting(outer, "k"), "outer");
    EXPECT_EQ(outerSettings->readText("k"), "outer");
    EXPECT_EQ(tarviProfileOf(outer).at("name"), "Outer");
}

TEST(TarviLinkService, ConfiguringOneLinkLeavesAnotherAlone) {
    TarviLink outer(envAt("https://outer.example", nullptr));
    TarviLink inner;
    inner.configure(envAt("https://inner.example", nullptr));
    EXPECT_EQ(tarviServiceBase(inner), "https://inner.example");
    EXPECT_EQ(tarviServiceBase(outer), "https://outer.example");
}

class LinkLifetime : public TarviTest {};

// The registry answers late; the link ends first. Its answer is never
// delivered (and nothing is touched that went with the link).
TEST_F(LinkLifetime, AFetchStillRunningWhenItsLinkEndsIsDropped) {
    Route late(200, QByteArray(kTwoApps));
    late.delayMs = 300;
    server.route("/static/tarvi-apps.json", late);
    auto calls = std::make_shared<int>(0);
    refreshTarviRegistry(*link, true, [calls](bool) { ++*calls; });
    (void)QTest::qWaitFor([&] { return server.count("/static/tarvi-apps.json") == 1; }, 3000);
    ASSERT_EQ(server.count("/static/tarvi-apps.json"), 1);
    link.reset();
    QTest::qWait(800);
    EXPECT_EQ(*calls, 0);
    EXPECT_EQ(setting("tarvi.registry"), "");  // the answer was not stored either
    // The same fetch on a link that stays is answered.
    freshLink();
    std::optional<bool> ok = await<bool>([this](auto cb) { refreshTarviRegistry(*link, true, cb); });
    EXPECT_EQ(ok, true);
    EXPECT_TRUE(tarviAppById(*link, "a"));
}

}  // namespace
