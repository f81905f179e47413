// A hand edit of a site's building shown: the site's zone balance (and its
// whole-plot drawing) follows the edited rooms, for every kind of site; a
// site without edits keeps the balance its planner gave.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "engine/sites/site_edits.h"
#include "settings/settings.h"
#include "store/plan_store.h"

using nak::Dyn;
using nak::PlanStore;
using nak::SavedInput;

namespace {

struct SiteCase {
    const char* name;
    std::function<void(SavedInput&)> set;
    bool roomsOnPlot = true;  // the whole-plot drawing shows the building's rooms
};

const SiteCase kSites[] = {
    {"bungalow", [](SavedInput& in) { in.biz = "bungalow"; in.length = 100; in.breadth = 100; }},
    {"villa tilted", [](SavedInput& in) { in.biz = "villa"; in.length = 80; in.breadth = 100; in.tilt = 12; }},
    {"apartment", [](SavedInput& in) { in.biz = "apartment"; in.length = 80; in.breadth = 100; }},
    {"society", [](SavedInput& in) { in.biz = "society"; in.length = 400; in.breadth = 400; in.villas = 6; }, false},
    {"clinic and home", [](SavedInput& in) { in.biz = "clinic"; in.split = true; in.length = 60; in.breadth = 80; }},
    {"clinic and home, one road",
     [](SavedInput& in) { in.biz = "clinic"; in.combo = true; in.length = 60; in.breadth = 80; }},
};

// How often each label stands in each zone of a balance record.
std::map<std::pair<std::string, std::string>, int> placed(const Dyn& balance) {
    std::map<std::pair<std::string, std::string>, int> out;
    for (const Dyn& z : balance["zones"])
        for (const Dyn& r : z["rooms"]) ++out[{r.get<std::string>(), z["code"].get<std::string>()}];
    return out;
}

int count(const std::map<std::pair<std::string, std::string>, int>& m, const std::string& label,
          const std::string& zone) {
    auto it = m.find({label, zone});
    return it == m.end() ? 0 : it->second;
}

const Dyn& groundRects(const Dyn& plan) {
    for (const Dyn& e : plan["rooms_floors"])
        if (e[0] == "Ground Floor") return e[1]["rects"];
    static const Dyn none = Dyn::array();
    return none;
}

bool movable(const Dyn& r) {
    const std::string l = r["label"].get<std::string>();
    return !r.value("court", false) && l.find("Entrance") == std::string::npos;
}

}  // namespace

TEST(SiteEdits, ASiteWithoutEditsKeepsThePlannersBalance) {
    for (const SiteCase& c : kSites) {
        SCOPED_TRACE(c.name);
        PlanStore store;
        store.init();
        store.update(c.set);
        ASSERT_FALSE(store.site().is_null());
        // The balance taken again from the site's drawing and plans is the planner's own.
        EXPECT_EQ(nak::siteBalanceOf(store.site(), store.in().tilt), store.site()["balance"]);
        EXPECT_EQ(store.current()->balance, store.site()["balance"]);
    }
}

TEST(SiteEdits, ASwapMovesTheTwoRoomsBetweenTheSitesZones) {
    for (const SiteCase& c : kSites) {
        SCOPED_TRACE(c.name);
        PlanStore store;
        store.init();
        store.update(c.set);
        ASSERT_FALSE(store.site().is_null());
        const Dyn before = store.site()["balance"];
        const Dyn sheetBefore = store.site()["sheets"][0]["rects"];
        const auto was = placed(before);
        if (!c.roomsOnPlot) {
            // The site weighs its towers and villas as blocks: a flat's rooms
            // swapped move nothing on the plot.
            ASSERT_EQ(store.editRooms(Dyn::array({{{"op", "swap"}, {"a", "Kitchen"}, {"b", "Bedroom"}}})), std::nullopt);
            EXPECT_EQ(store.site()["balance"], before);
            EXPECT_EQ(store.current()->balance, before);
            continue;
        }
        // The first two rooms of the ground floor that stand in different zones of the site.
        const Dyn rects = groundRects(store.current()->plan);
        bool moved = false;
        for (size_t i = 0; i < rects.size() && !moved; ++i)
            for (size_t j = i + 1; j < rects.size() && !moved; ++j) {
                if (!movable(rects[i]) || !movable(rects[j])) continue;
                const std::string a = rects[i]["label"], b = rects[j]["label"];
                if (a == b) continue;
                if (store.editRooms(Dyn::array({{{"op", "swap"}, {"a", Dyn(long(i))}, {"b", Dyn(long(j))}}})))
                    continue;
                const Dyn& after = store.site()["balance"];
                const auto now = placed(after);
                bool differ = false;
                for (const auto& [key, n] : now)
                    differ |= (key.first == a || key.first == b) && count(was, key.first, key.second) != n;
                if (!differ) {
                    store.resetEdits();
                    continue;
                }
                moved = true;
                SCOPED_TRACE(a + " <-> " + b);
                // The figures shown are the site's, and they follow the edit.
                EXPECT_EQ(store.current()->balance, after);
                EXPECT_NE(store.site()["sheets"][0]["rects"], sheetBefore);
                // Every zone gains as many of one room as it loses of the other.
                int gained = 0;
                for (const Dyn& z : after["zones"]) {
                    const std::string code = z["code"];
                    const int da = count(now, a, code) - count(was, a, code);
                    const int db = count(now, b, code) - count(was, b, code);
                    EXPECT_EQ(da, -db) << code;
                    gained += std::abs(da);
                }
                EXPECT_GT(gained, 0);
                // A re-plan of the site for an unrelated input applies the edit again: same balance.
                const Dyn edited = after;
                store.update([](SavedInput& in) { in.rate = 2600; }, true);
                EXPECT_EQ(store.site()["balance"], edited);
                // Without the edits the planner's balance comes back.
                store.resetEdits();
                EXPECT_EQ(store.site()["balance"], before);
                EXPECT_EQ(store.site()["sheets"][0]["rects"], sheetBefore);
            }
        EXPECT_TRUE(moved) << "no swap moved a room between the site's zones";
    }
}

TEST(SiteEdits, AWallMoveRedrawsTheRoomsOnTheSiteAndADoorMoveChangesNothingThere) {
    PlanStore store;
    store.init();
    store.update(kSites[0].set);
    const Dyn before = store.site()["balance"];
    const Dyn sheets = store.site()["sheets"];
    const Dyn rects = groundRects(store.current()->plan);
    // A door slid along its wall changes no room's place on the plot.
    for (size_t i = 0; i < rects.size(); ++i) {
        if (!movable(rects[i]) || !rects[i]["door"].is_string()) continue;
        ASSERT_EQ(store.editRooms(Dyn::array({{{"op", "door"}, {"room", Dyn(long(i))}, {"side", rects[i]["door"]},
                                               {"at", 0.3}}})),
                  std::nullopt);
        break;
    }
    ASSERT_EQ(store.roomEdits().size(), 1u);
    EXPECT_EQ(store.site()["balance"], before);
    EXPECT_EQ(store.site()["sheets"], sheets);
    // A wall moved 3 ft: the room is as much wider (or deeper) on the site's drawing.
    auto onSite = [&](const std::string& label) {
        for (const Dyn& r : store.site()["sheets"][0]["rects"])
            if (r["label"] == label && r.contains("role")) return r;
        return Dyn();
    };
    bool changed = false;
    for (size_t i = 0; i < rects.size() && !changed; ++i) {
        if (!movable(rects[i])) continue;
        const std::string label = rects[i]["label"];
        const Dyn was = onSite(label);
        if (store.editRooms(Dyn::array({{{"op", "wall"}, {"room", Dyn(long(i))}, {"side", "B"}, {"by", 3.0}}})))
            continue;
        changed = true;
        const Dyn now = onSite(label);
        const double L = store.site()["length"].get<double>(), B = store.site()["breadth"].get<double>();
        const double hft = groundRects(store.current()->plan)[i]["h"].get<double>() * store.current()->plan["breadth"].get<double>();
        EXPECT_EQ(now["w"], was["w"]);
        EXPECT_NEAR((now["h"].get<double>() - was["h"].get<double>()) * B, 3.0, 0.02) << hft << " of " << L;
        EXPECT_EQ(now["y"], was["y"]);
    }
    ASSERT_TRUE(changed);
    EXPECT_EQ(store.current()->balance, store.site()["balance"]);
}
