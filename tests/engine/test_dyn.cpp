// Reading a record's parts without raising: one policy for a missing key, a
// value that is not a map and a value of another kind.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/dyn.h"

using nak::Dyn;

namespace {

const Dyn kRoom = Dyn::parse(
    R"({"w":12,"h":10.5,"label":"Kitchen","court":true,"open":false,"furn":[1,2],"zone":{"code":"SE"},)"
    R"("name":7,"x":"3","list":{"a":1}})");

TEST(DynReaders, NumbersTextsFlagsListsAndMapsByKind) {
    struct Case {
        const char* key;
        double number;
        std::string text;
        bool flag;
        size_t listSize, mapSize;
    };
    const Case cases[] = {
        {"w", 12, "", false, 0, 0},          // an integer
        {"h", 10.5, "", false, 0, 0},        // a real
        {"label", 0, "Kitchen", false, 0, 0},
        {"court", 0, "", true, 0, 0},
        {"open", 0, "", false, 0, 0},
        {"furn", 0, "", false, 2, 0},
        {"zone", 0, "", false, 0, 1},
        {"name", 7, "", false, 0, 0},        // a number is never a text
        {"x", 0, "3", false, 0, 0},          // nor a text a number
        {"list", 0, "", false, 0, 1},        // a map is not a list
        {"missing", 0, "", false, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nak::numberOf(kRoom, c.key), c.number) << c.key;
        EXPECT_EQ(nak::textOf(kRoom, c.key), c.text) << c.key;
        EXPECT_EQ(nak::flagOf(kRoom, c.key), c.flag) << c.key;
        EXPECT_EQ(nak::listOf(kRoom, c.key).size(), c.listSize) << c.key;
        EXPECT_TRUE(nak::listOf(kRoom, c.key).is_array()) << c.key;
        EXPECT_EQ(nak::mapOf(kRoom, c.key).size(), c.mapSize) << c.key;
        EXPECT_TRUE(nak::mapOf(kRoom, c.key).is_object()) << c.key;
    }
}

TEST(DynReaders, TheDefaultStandsForAnythingButAFiniteNumber) {
    Dyn r = Dyn::object();
    r["tall"] = std::numeric_limits<double>::infinity();
    r["nan"] = std::nan("");
    r["text"] = "9";
    r["zero"] = 0;
    EXPECT_EQ(nak::numberOf(r, "missing", 1), 1);
    EXPECT_EQ(nak::numberOf(r, "tall", 1), 1);
    EXPECT_EQ(nak::numberOf(r, "nan", 1), 1);
    EXPECT_EQ(nak::numberOf(r, "text", 1), 1);
    EXPECT_EQ(nak::numberOf(r, "zero", 1), 0);  // a real zero is kept
}

TEST(DynReaders, ARecordThatIsNotAMapReadsAsEmpty) {
    for (const Dyn& notAMap : {Dyn(), Dyn(3), Dyn("w"), Dyn::array({12, 10})}) {
        EXPECT_TRUE(nak::field(notAMap, "w").is_null());
        EXPECT_EQ(nak::numberOf(notAMap, "w", -1), -1);
        EXPECT_EQ(nak::textOf(notAMap, "w"), "");
        EXPECT_FALSE(nak::flagOf(notAMap, "w"));
        EXPECT_TRUE(nak::listOf(notAMap, "w").empty());
        EXPECT_TRUE(nak::mapOf(notAMap, "w").empty());
    }
}

TEST(DynReaders, NumberAtReadsAListItem) {
    const Dyn pt = Dyn::parse(R"([4.5, "7", 2])");
    EXPECT_EQ(nak::numberAt(pt, 0), 4.5);
    EXPECT_EQ(nak::numberAt(pt, 1, -1), -1);  // a text
    EXPECT_EQ(nak::numberAt(pt, 2), 2);
    EXPECT_EQ(nak::numberAt(pt, 3, -1), -1);  // past the end
    EXPECT_EQ(nak::numberAt(Dyn::object(), 0, -1), -1);
}

}  // namespace
