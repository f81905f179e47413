// A small fuzz run over the JSON reading path: fixed seed, fixed count.
// Every mutated text must read exactly as the library's parser reads it, or
// be refused where the library refuses it; nothing may crash.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "outside/json_read.h"

using OJ = nlohmann::ordered_json;

TEST(JsonFuzz, MutatedTextsReadAsTheLibraryReadsThem) {
    const std::vector<std::string> seeds = {
        R"({"length":40.0,"breadth":60.0,"setback":0.0,"facing":"E","biz":"","floors":2,"toilets":null,"corners":{"NE":"cut"},"points":[[0.0,0.0],[50.0,0.0],[60.0,40.0]],"targets":{"Kitchen":120}})",
        R"({"apps":[{"id":"nakshara","name":"Nakshara","windows":{"build":425141,"zip":"https://x/a.zip","size":10}},{"id":"dishava"}]})",
        R"({"plot_l":"30","plot_b":"45","facing":"NE","_at":"1700000000000","_by":"dishava"})",
        R"([[40,60,"E"],{"tilt":-44,"bearing":100.5e0,"x":"\u00e9\n\t\\"}])",
        R"({"a":{"b":{"c":[1,[2,[3,{"d":true}]]]}},"a":false})",
    };
    const std::string alphabet = "{}[]\",:0123456789.eE+-tfnul \\x\xe0\xa4";
    std::mt19937 rng(20260102);
    const nak::JsonLimits limits{1 << 16, 12, 50};
    int accepted = 0, refused = 0;
    for (int i = 0; i < 40000; ++i) {
        std::string t = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits && !t.empty(); ++e) {
            const size_t at = rng() % t.size();
            switch (rng() % 4) {
                case 0: t.erase(at, 1 + rng() % 3); break;
                case 1: t.insert(at, 1, alphabet[rng() % alphabet.size()]); break;
                case 2: t[at] = alphabet[rng() % alphabet.size()]; break;
                default: t.insert(at, t.substr(at, rng() % 12)); break;  // repeats a piece: deeper, more keys
            }
        }
        const auto r = nak::readJson(t, limits);
        const OJ want = OJ::parse(t, nullptr, false);
        if (want.is_discarded()) {
            // refused; a limit met before the fault may be named instead
            EXPECT_TRUE(r.fault == nak::JsonFault::syntax || r.fault == nak::JsonFault::tooDeep ||
                        r.fault == nak::JsonFault::tooManyKeys)
                << t;
            ++refused;
            continue;
        }
        if (r.fault == nak::JsonFault::tooDeep || r.fault == nak::JsonFault::tooManyKeys) {
            ++refused;
            continue;  // valid JSON beyond the limits
        }
        ASSERT_TRUE(r.ok()) << t;
        EXPECT_EQ(r.value.dump(), want.dump()) << t;
        ++accepted;
    }
    // both branches were exercised
    EXPECT_GT(accepted, 1000);
    EXPECT_GT(refused, 1000);
}
