// Hand edits of rooms through the command.
#include <gtest/gtest.h>

#include <string>

#include "support.h"

using namespace nak::testing_support;
using nak::Dyn;

TEST(RoomEditsCli, EditsAPlanAndNamesEachRefusal) {
    CliResult plan = callOp("dissectHouse", "[{\"length\":30,\"breadth\":50}]");
    ASSERT_EQ(plan.status, 0);
    const std::string args = "[" + plan.out + ",[{\"op\":\"swap\",\"a\":\"Dining\",\"b\":\"Store\"},"
                             "{\"op\":\"wall\",\"room\":\"Dining\",\"side\":\"L\",\"by\":2}]]";
    CliResult r = callOp("applyRoomEdits", args);
    ASSERT_EQ(r.status, 0);
    const Dyn out = Dyn::parse(r.out);
    EXPECT_EQ(out["reasons"], Dyn::parse(R"([null,"This wall has no room on its other side"])"));
    for (const auto& e : out["plan"]["rooms_floors"]) {
        if (e[0] != "Ground Floor") continue;
        for (const auto& rect : e[1]["rects"]) {
            if (rect["label"] == "Store") {
                EXPECT_EQ(rect["code"], "W");
            }
        }
    }
    // Then the later stages: the bundle of six records.
    CliResult f = callOp("finishHouse", "[" + out["plan"].dump() + ",{}]");
    ASSERT_EQ(f.status, 0);
    EXPECT_EQ(Dyn::parse(f.out).size(), 6u);
}

TEST(RoomEditsCli, MalformedArgumentsExitWithStatusTwo) {
    EXPECT_EQ(callOp("applyRoomEdits", "[{},{}]").status, 2);   // edits must be a list
    EXPECT_EQ(callOp("applyRoomEdits", "[[],[]]").status, 2);   // the plan must be a map
    EXPECT_EQ(callOp("finishHouse", "[{},{\"length\":\"x\"}]").status, 2);
    // A plan without room rects refuses every edit, without failing.
    CliResult r = callOp("applyRoomEdits", "[{},[{\"op\":\"swap\",\"a\":0,\"b\":1}]]");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(Dyn::parse(r.out)["reasons"][0], "This plan has no room rectangles to edit");
}
