// Saving without waiting: writes are read back at once, reach the underlying
// settings a moment later as one write per key, and nothing is lost at the end.
#include <QTest>
#include <gtest/gtest.h>

#include "app/deferred_settings.h"
#include "store/plan_store.h"

namespace nak {
namespace {

TEST(DeferredSettings, ABurstOfWritesIsReadBackAtOnceAndWrittenOnce) {
    MemorySettings inner;
    app::DeferredSettings s(inner, 20);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(s.writeText("k", std::to_string(i)));
    EXPECT_EQ(s.readText("k").value_or(""), "4");
    EXPECT_EQ(inner.writes, 0);
    QTest::qWait(60);
    EXPECT_EQ(inner.writes, 1);
    EXPECT_EQ(inner.values["k"], "4");
    EXPECT_FALSE(s.pending());
}

TEST(DeferredSettings, ReadsFallThroughAndPendingWritesAreKeptAtTheEnd) {
    MemorySettings inner;
    inner.values["app_lang"] = "ta";
    {
        app::DeferredSettings s(inner, 10000);
        EXPECT_EQ(s.readText("app_lang").value_or(""), "ta");
        EXPECT_FALSE(s.readText("missing"));
        s.writeText("app_lang", "hi");
    }
    EXPECT_EQ(inner.values["app_lang"], "hi");
}

TEST(DeferredSettings, AFailingStoreIsSilentAndTheStoreStillSaves) {
    MemorySettings inner;
    inner.failWrites = true;
    app::DeferredSettings s(inner, 10000);
    PlanStore store(&s);
    store.init();
    store.update([](SavedInput& in) { in.length = 50; });
    s.flush();
    EXPECT_TRUE(inner.values.empty());
    inner.failWrites = false;
    store.update([](SavedInput& in) { in.length = 55; });
    s.flush();
    ASSERT_TRUE(inner.values.count(kInputKey));
    EXPECT_EQ(Dyn::parse(inner.values[kInputKey])["length"], 55.0);
}

}  // namespace
}  // namespace nak
