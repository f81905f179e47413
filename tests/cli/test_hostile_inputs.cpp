// Hostile files and texts handed to the command: each is refused (or read
// as nothing) with a one-line message, quickly, and never crashes or hangs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support.h"

namespace fs = std::filesystem;
using nak::testing_support::runNakshara;
using nak::testing_support::shellQuote;

namespace {

// Both tests below use these files, made anew for each test in a directory of its own. All but the
// fifo are well-formed JSON, so a refusal comes from depth, size, key count or shape and not from
// a syntax error.
struct HostileFiles : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the template has to be a writable array and
        // not a pointer to a literal.
        char tmpl[] = "/tmp/nak_hostile_XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        dir = tmpl;
        write("deep_list.json", std::string(80000, '[') + std::string(80000, ']'));
        std::string obj;
        // Only the opening half is built here: whoever uses obj adds the innermost value and
        // exactly 80000 closing braces, as deep_object.json and deep_store.json do.
        for (int i = 0; i < 80000; ++i) obj += "{\"length\":";
        write("deep_object.json", obj + "1" + std::string(80000, '}'));
        std::string keys = "{";
        // The comma goes before every key but the first, giving {"k0":1,"k1":1 and so on. The
        // 100000 distinct keys make a flat file of 1,088,891 bytes.
        for (int i = 0; i < 100000; ++i) keys += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
        write("many_keys.json", keys + "}");
        std::string some = "{";
        // The same pattern with 2000 keys is only 18,891 bytes, so this file is refused for its
        // number of keys while many_keys.json is refused for its size.
        for (int i = 0; i < 2000; ++i) some += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":1";
        write("keys_2000.json", some + "}");
        write("deep_args.json", "[" + std::string(80000, '[') + std::string(80000, ']') + "]");
        // The outer list is shallow and well shaped: the depth sits in the second half of a
        // "profile" pair, inside the third argument.
        write("deep_store.json", "[null,{},[[\"profile\"," + obj + "1" + std::string(80000, '}') + "]]]");
        // Opening a fifo for reading normally blocks until someone opens it for writing, and
        // nobody does here. A command that opened it before checking the kind of file would hang.
        ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before any command reads it.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // The path comes back quoted for the shell, ready to be joined into a command's arguments;
    // at(".") names the directory itself.
    std::string at(const std::string& name) const { return shellQuote((dir / name).string()); }
};

}  // namespace

TEST_F(HostileFiles, RefusedWithOneLineQuickly) {
    // All the render cases share this one output path, so a single check after the loop shows that
    // none of them wrote a drawing.
    const std::string png = shellQuote((dir / "out.png").string());
    struct Case {
        std::string args;
        int status;
        std::string message;  // a piece of the one line on stderr; empty: none
    };
    // many_keys.json appears twice: given as arguments it is refused for being an object and not a
    // list, given as a render input for its size. The last three cases name a catalogue that
    // cannot be used, and there the call must still succeed.
    const std::vector<Case> cases = {
        {"call chakra - < " + at("deep_args.json"), 2, "chakra: arguments are nested too deep"},
        {"call chakra - < " + at("deep_list.json"), 2, "chakra: arguments are nested too deep"},
        {"call buildHouse - < " + at("deep_object.json"), 2, "buildHouse: arguments are nested too deep"},
        {"call storeRun - < " + at("deep_store.json"), 2, "storeRun: arguments are nested too deep"},
        {"call chakra - < " + at("many_keys.json"), 2, "chakra: ARGS must be a JSON list"},
        {"call chakra - < /dev/zero", 2, "chakra: standard input is too large"},
        {"render blueprint --input /dev/zero --out " + png, 2, "/dev/zero is not a regular file"},
        {"render blueprint --input " + at("fifo") + " --out " + png, 2, "fifo is not a regular file"},
        {"render blueprint --input " + at(".") + " --out " + png, 2, "is not a regular file"},
        {"render blueprint --input " + at("deep_object.json") + " --out " + png, 2, "deep_object.json is nested too deep"},
        {"render blueprint --input " + at("many_keys.json") + " --out " + png, 2, "many_keys.json is too large"},
        {"render blueprint --input " + at("keys_2000.json") + " --out " + png, 2, "keys_2000.json has too many keys"},
        {"call t '[\"Kitchen\"]' '{\"lang\":\"hi\",\"catalog\":\"/dev/zero\"}'", 0, ""},
        {"call tl '[\"Kitchen\"]' " + shellQuote("{\"lang\":\"hi\",\"catalog\":\"" + (dir / "fifo").string() + "\"}"), 0, ""},
        {"call t '[\"Kitchen\"]' " + shellQuote("{\"lang\":\"hi\",\"catalog\":\"" + (dir / "deep_object.json").string() + "\"}"), 0, ""},
    };
    for (const auto& c : cases) {
        std::string err;
        const auto r = runNakshara(c.args, 20, err);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << err;
        if (!c.message.empty()) {
            EXPECT_NE(err.find(c.message), std::string::npos) << c.args << "\n" << err;
            // The first newline must also be the last character. Empty text would pass this line,
            // since both sides become npos, so the check before it is what demands a message.
            EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
        }
        if (c.status == 0) {
            EXPECT_EQ(r.out, "\"Kitchen\"\n") << c.args;  // no catalogue: the English text
        }
    }
    EXPECT_FALSE(fs::exists(dir / "out.png"));
}

// A newline or another control character in a user's text or a path is
// shown escaped: every message stays one line.
TEST_F(HostileFiles, MessagesStayOneLine) {
    const std::string png = shellQuote((dir / "out.png").string());
    const std::string pdf = shellQuote((dir / "out.pdf").string());
    struct Case {
        std::string args;
        std::string shown;  // how the hostile text appears in the message
    };
    // The text passes through several layers: \\n in a C++ literal reaches the command as the JSON
    // escape \n, is decoded to a real newline, and must be shown again as a backslash and an n.
    // Outside JSON the control character itself is passed, quoted for the shell. U+2028 is
    // included because it is a line separator too, though not an ASCII control character.
    const std::vector<Case> cases = {
        {"call bizName '[\"shop\\nnext\"]'", "shop\\nnext"},
        {"call bizTip '[\"a\\tb\\u0007c\"]'", "a\\tb\\x07c"},
        {"call storeRun '[null,{},[[\"up\\ndate\"]]]'", "up\\ndate"},
        {"call " + shellQuote("no\nsuch") + " '[]'", "no\\nsuch"},
        {"call " + shellQuote("line\xe2\x80\xa8sep") + " '[]'", "line\\u2028sep"},
        {"render blueprint --floor " + shellQuote("1\n2") + " --out " + png, "1\\n2"},
        {"render blueprint --lang " + shellQuote("hi\r\nx") + " --out " + png, "hi\\r\\nx"},
        {"render blueprint --input " + shellQuote((dir / "a\nb.json").string()) + " --out " + png, "a\\nb.json"},
        {"unpack " + shellQuote((dir / "x\ny.zip").string()) + " " + shellQuote(dir.string()), ""},
        {"sheet blueprint --paper " + shellQuote("A\n4") + " --out " + pdf, "A\\n4"},
        {"sheet " + shellQuote("plan\nview") + " --out " + pdf, "plan\\nview"},
        {"report --units " + shellQuote("f\tt") + " --out " + pdf, "f\\tt"},
        {"report --input " + shellQuote((dir / "c\nd.json").string()) + " --out " + pdf, "c\\nd.json"},
        {"dxf " + shellQuote("extra\nword") + " --out " + shellQuote((dir / "out.dxf").string()), "extra\\nword"},
        {"dxf --lang " + shellQuote("x\ny") + " --out " + shellQuote((dir / "out.dxf").string()), "x\\ny"},
    };
    for (const auto& c : cases) {
        std::string err;
        const auto r = runNakshara(c.args, 20, err);
        EXPECT_NE(r.status, 0) << c.args;
        // This has to stop the test: with empty text the next comparison would be npos against
        // npos and would pass.
        ASSERT_FALSE(err.empty()) << c.args;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << c.args << "\n" << err;
        EXPECT_EQ(err.find('\r'), std::string::npos) << c.args;
        // The unpack case leaves shown empty: its message must be one line, but the wording is
        // left open.
        if (!c.shown.empty()) {
            EXPECT_NE(err.find(c.shown), std::string::npos) << c.args << "\n" << err;
        }
    }
}
