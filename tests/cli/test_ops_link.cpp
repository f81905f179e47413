// The family link's operations through the command.
#include <gtest/gtest.h>

#include <string>

#include "support.h"

using namespace nak::testing_support;

namespace {

// Each row is one call with its entire standard output. The tarviOffer rows vary one thing at a
// time: build 425141 against 425140 is offered, an equal build gives null, and so does a zip over
// http or on a host other than the base's.
TEST(OpsLink, Results) {
    struct Case {
        // named is the JSON object of named arguments, empty where the call has none; out includes
        // the newline that ends the output.
        const char *name, *args, *named, *out;
    };
    // In the tarviApplyScript row both the plain quote and the curly ’ in O'Hara ’s come out
    // doubled, because PowerShell takes either as the end of a single-quoted string. The script's
    // test for 8 or more follows robocopy, whose lower exit codes are not failures. In the
    // tarviAppFromJson row the number 1 becomes the text "1", web falls back to the id, and the
    // base's trailing slash is not doubled in webUrl.
    for (const Case& c : std::vector<Case>{
             {"tarviBuildDate", "[425140]", "", "\"23-10-2026\"\n"},
             {"tarviBuildDate", "[-331]", "", "\"31-12-2025\"\n"},
             {"tarviOffer", R"([{"id":"nakshara","windows":{"build":425141,"zip":"https://s.example/d/nakshara-425141.zip","size":10}},425140])",
              R"({"base":"https://s.example"})",
              "{\"app\":\"nakshara\",\"build\":425141,\"size\":10,\"zip\":\"https://s.example/d/nakshara-425141.zip\","
              "\"install\":false,\"isSelf\":true,\"date\":\"23-10-2026\"}\n"},
             {"tarviOffer", R"([{"id":"nakshara","windows":{"build":425140,"zip":"https://s.example/d/n.zip"}},425140])",
              R"({"base":"https://s.example"})", "null\n"},
             {"tarviOffer", R"([{"id":"nakshara","windows":{"build":425141,"zip":"http://s.example/d/n.zip"}},425140])",
              R"({"base":"https://s.example"})", "null\n"},
             {"tarviOffer", R"([{"id":"nakshara","windows":{"build":425141,"zip":"https://other.example/d/n.zip"}},425140])",
              R"({"base":"https://s.example"})", "null\n"},
             {"tarviContentToFetch",
              R"([{"files":{"a":{"path":"p/a.json","bytes":3,"v":425141},"b":{"v":425140},"c":{"v":425142,"min_build":425141},"d":{"v":425150}}},{"d":425150}])",
              "", "[{\"name\":\"a\",\"path\":\"p/a.json\",\"bytes\":3,\"v\":425141}]\n"},
             {"tarviApplyScript", R"(["d","e",7,true,"w","O'Hara ’s"])", "",
              "\"$zip = 'O''Hara ’’s'; $work = 'w'; $dest = 'd'; $exe = 'e'\\r\\nWait-Process -Id 7 -Timeout 120 "
              "-ErrorAction SilentlyContinue\\r\\nStart-Sleep -Milliseconds 700\\r\\ntry {\\r\\n  if (Test-Path -LiteralPath "
              "$work) { Remove-Item -LiteralPath $work -Recurse -Force }\\r\\n  Expand-Archive -LiteralPath $zip "
              "-DestinationPath $work -Force -ErrorAction Stop\\r\\n  $src = Get-ChildItem -LiteralPath $work -Directory | "
              "Select-Object -First 1\\r\\n  if (-not $src) { throw 'empty update' }\\r\\n  robocopy $src.FullName $dest /E "
              "/R:5 /W:1 /NFL /NDL /NJH /NJS /NP | Out-Null\\r\\n  if ($LASTEXITCODE -ge 8) { throw \\\"copy failed "
              "(robocopy $LASTEXITCODE)\\\" }\\r\\n  Remove-Item -LiteralPath $work -Recurse -Force -ErrorAction "
              "SilentlyContinue\\r\\n  Remove-Item -LiteralPath $zip -Force -ErrorAction SilentlyContinue\\r\\n} catch "
              "{\\r\\n  Add-Content -LiteralPath ($zip + '.log') -Value ((Get-Date -Format 'yyyy-MM-dd HH:mm:ss') + ' ' + "
              "$_)\\r\\n}\\r\\nStart-Process -FilePath $exe\"\n"},
             {"tarviAppFromJson", R"([{"id":"dishava","name":"Dishava","emoji":"🧭","scheme":"s","package":"p","about_t":{"hi":1}}])",
              R"({"base":"https://b.example/"})",
              "{\"id\":\"dishava\",\"name\":\"Dishava\",\"emoji\":\"🧭\",\"scheme\":\"s\",\"package\":\"p\",\"web\":\"dishava\","
              "\"about\":\"\",\"aboutT\":{\"hi\":\"1\"},\"android\":null,\"windows\":null,\"webUrl\":\"https://b.example/static/dishava/\"}\n"},
             {"rt", R"(["Tarvi apps"])", R"({"lang":"hi"})", "\"तर्वी ऐप्स\"\n"},
             {"rt", R"(["Tarvi apps"])", "", "\"Tarvi apps\"\n"},
         }) {
        const CliResult r = callOp(c.name, c.args, c.named);
        EXPECT_EQ(r.status, 0) << c.name << " " << c.args;
        // The comparison is exact, so key order and escapes count: the script is printed as a JSON
        // string, and its line ends show as \r\n escapes.
        EXPECT_EQ(r.out, c.out) << c.name << " " << c.args;
    }
}

TEST(OpsLink, BadInputExitsWithTwo) {
    // The rows cover a text for a build number, a number or a list where an object belongs, a
    // negative process id, "yes" for a boolean, a number for a text, and an unknown named
    // argument, "language" in place of "lang".
    for (const auto& [name, args, named] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"tarviBuildDate", "[\"x\"]", ""},
             {"tarviOffer", "[3]", ""},
             {"tarviApplyScript", "[\"d\",\"e\",-1,true,\"w\",\"z\"]", ""},
             {"tarviApplyScript", "[\"d\",\"e\",1,\"yes\",\"w\",\"z\"]", ""},
             {"tarviAppFromJson", "[[]]", ""},
             {"rt", "[1]", ""},
             {"rt", "[\"x\"]", "{\"language\":\"hi\"}"},
         }) {
        const CliResult r = callOp(name, args, named);
        EXPECT_EQ(r.status, 2) << name << " " << args;
        // Standard output stays empty on a refusal, so a caller reading it cannot take part of a
        // message for a result.
        EXPECT_EQ(r.out, "") << name;
    }
}

// The wanted word is not written here but asked of the catalogue through t, so the test follows
// the catalogue if its word changes; only the unwanted word is fixed.
TEST(OpsLink, TheLinksTextsCallThePlotByTheCataloguesWord) {
    struct Case {
        const char *lang, *other;  // the catalogue's word for "plot"; the word it must not use
    };
    for (const Case& c : {Case{"hi", "प्लॉट"}, Case{"te", "ప్లాట్"}, Case{"ml", "പ്ലോട്ട്"}, Case{"ne", "प्लट"}}) {
        const std::string named = std::string(R"({"lang":")") + c.lang + "\"}";
        const std::string word = callOp("t", R"(["plot"])", named).out;
        // Two quotes and a newline take three bytes, so this guarantees at least two bytes of
        // text. Without it the subtraction below could wrap round on a very short output.
        ASSERT_GT(word.size(), 4u) << c.lang;
        // A word of 15 bytes is printed as 18, and substr(1, 15) drops the opening quote, the
        // closing quote and the newline.
        const std::string plot = word.substr(1, word.size() - 3);  // the text inside its quotes
        for (const char* text : {"Check this plot in the Dishava app", "Compass, entrance padas and plot checks.",
                                 "Plot length (ft)"}) {
            const std::string out = callOp("rt", std::string(R"([")") + text + "\"]", named).out;
            EXPECT_EQ(out.find(c.other), std::string::npos) << c.lang << ": " << out;
            // Letters of these scripts take three bytes each in UTF-8, so six bytes are the first
            // two code points. Comparing only those lets the word take a different ending inside a
            // sentence.
            EXPECT_NE(out.find(plot.substr(0, 6)), std::string::npos) << c.lang << ": " << out << " (" << plot << ")";
        }
    }
}

}  // namespace
