// The one JSON reading path: values exactly as nlohmann's parser gives them,
// and the limits that keep hostile texts from crashing or stalling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "outside/json_read.h"

using nak::JsonFault;
using nak::JsonLimits;
using nak::readJson;
using OJ = nlohmann::ordered_json;

namespace {

std::string nested(int depth, char open, char close, const std::string& inner = "1") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open == '{' ? std::string("{\"k\":") : std::string(1, open);
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

std::string manyKeys(int n) {
    std::string s = "{";
    for (int i = 0; i < n; ++i) s += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return s + "}";
}

}  // namespace

// Valid texts come out exactly as the library's own parser reads them: the
// order of keys, a repeated key's first place and last value, integers,
// unsigned integers and reals kept apart, texts decoded.
TEST(JsonRead, ValidTextsReadAsTheLibraryReadsThem) {
    const std::vector<std::string> texts = {
        R"({"length":40.0,"breadth":60,"facing":"E","toilets":null,"basement":false})",
        R"({"b":1,"a":2,"b":3})",
        R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,"k12":12,"k13":13,"k14":14,"k15":15,"k16":16,"k3":"again","k17":17})",
        R"([-1, 18446744073709551615, 9223372036854775807, -9223372036854775808, 1e21, 0.1, 40.0, 1E-7])",
        "\"\\u0928\\u0915\\u094d\\u0936\\u093e \\ud83c\\udfe1 \xe0\xa4\xa8\"",
        R"(  [ {}, [], {"":""}, [[[]]] ]  )",
        "true", "null", "0", "-0.0", "\"\"",
        R"({"poly":[[0,0],[50,0],[60,40],[0,50]],"targets":{"Kitchen":120,"Dining":150.5}})",
    };
    for (const auto& t : texts) {
        const auto r = readJson(t);
        ASSERT_TRUE(r.ok()) << t;
        const OJ want = OJ::parse(t);
        EXPECT_EQ(r.value, want) << t;
        EXPECT_EQ(r.value.dump(), want.dump()) << t;  // kinds and key order, not only equality
    }
}

TEST(JsonRead, FaultsAreNamed) {
    struct Case {
        std::string text;
        JsonLimits limits;
        JsonFault fault;
    };
    const JsonLimits dflt;
    const std::vector<Case> cases = {
        {"", dflt, JsonFault::syntax},
        {"{\"a\":1} x", dflt, JsonFault::syntax},
        {"{\"a\":1", dflt, JsonFault::syntax},
        {"[1e400]", dflt, JsonFault::syntax},
        {"\"\xff\xfe\"", dflt, JsonFault::syntax},
        {"{\"a\":1,}", dflt, JsonFault::syntax},
        {"[1,2,3]", JsonLimits{6, 256, 0}, JsonFault::tooLarge},
        {"[1,2,3]", JsonLimits{7, 256, 0}, JsonFault::none},
        {nested(256, '[', ']'), dflt, JsonFault::none},
        {nested(257, '[', ']'), dflt, JsonFault::tooDeep},
        {nested(256, '{', '}'), dflt, JsonFault::none},
        {nested(257, '{', '}'), dflt, JsonFault::tooDeep},
        {nested(3, '[', ']'), JsonLimits{1000, 2, 0}, JsonFault::tooDeep},
        {manyKeys(1000), nak::kSmallRecordLimits, JsonFault::none},
        {manyKeys(1001), nak::kSmallRecordLimits, JsonFault::tooManyKeys},
        // a repeated key is not a new key
        {R"({"a":1,"a":2,"a":3})", JsonLimits{100, 8, 1}, JsonFault::none},
        {"[" + manyKeys(3) + "," + manyKeys(3) + "]", JsonLimits{1000, 8, 3}, JsonFault::none},
        {"[" + manyKeys(3) + "," + manyKeys(4) + "]", JsonLimits{1000, 8, 3}, JsonFault::tooManyKeys},
    };
    for (const auto& c : cases) {
        const auto r = readJson(c.text, c.limits);
        EXPECT_EQ(r.fault, c.fault) << c.text.substr(0, 80);
        EXPECT_EQ(r.ok(), c.fault == JsonFault::none);
    }
}

// Eighty thousand levels of nesting, in every shape, are refused without
// the stack overflowing; a wrong text at the end changes nothing.
TEST(JsonRead, HugeNestingIsRefusedWithoutCrashing) {
    for (const auto& t : {nested(80000, '[', ']'), nested(80000, '{', '}'), std::string(80000, '['),
                          nested(80000, '[', ']').substr(0, 120000) + "x"}) {
        const auto r = readJson(t);
        EXPECT_EQ(r.fault, JsonFault::tooDeep);
        EXPECT_TRUE(r.value.is_null());
    }
}

// An object of 100,000 keys reads whole, in its order, with the last value
// of a repeated key (the hash look-up must agree with the scan it replaces).
TEST(JsonRead, ManyKeysKeepTheirOrder) {
    std::string t = manyKeys(100000);
    t.pop_back();
    t += ",\"k5\":\"five\",\"k99999\":\"last\"}";
    const auto r = readJson(t);
    ASSERT_TRUE(r.ok());
    ASSERT_EQ(r.value.size(), 100000u);
    auto it = r.value.begin();
    EXPECT_EQ(it.key(), "k0");
    std::advance(it, 5);
    EXPECT_EQ(it.key(), "k5");
    EXPECT_EQ(it.value(), "five");
    EXPECT_EQ(r.value["k99999"], "last");
    EXPECT_EQ((--r.value.end()).key(), "k99999");
    EXPECT_EQ(r.value["k77"], 77);
}

TEST(JsonRead, PlainMapsReadTheSame) {
    const std::string t = R"({"hi":{"Kitchen":"रसोई","Kitchen":"रसोईघर"},"ta":{"Pooja":"பூஜை"}})";
    const auto r = nak::readPlainJson(t);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.value, nlohmann::json::parse(t));
    EXPECT_EQ(nak::readPlainJson(nested(300, '[', ']')).fault, JsonFault::tooDeep);
}

TEST(JsonRead, FaultTexts) {
    EXPECT_STREQ(nak::jsonFaultText(JsonFault::syntax), "is not valid JSON");
    EXPECT_STREQ(nak::jsonFaultText(JsonFault::tooDeep), "is nested too deep");
    EXPECT_STREQ(nak::jsonFaultText(JsonFault::tooLarge), "is too large");
    EXPECT_STREQ(nak::jsonFaultText(JsonFault::tooManyKeys), "has too many keys");
}
