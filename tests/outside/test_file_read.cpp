// Reading a file from outside: regular files only, never blocking, never
// past the cap.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "outside/file_read.h"
#include "outside/json_read.h"

namespace fs = std::filesystem;
using nak::FileFault;

namespace {

// Reads files by path, as raw bytes and as JSON, and checks the fault and content that come back.
// SetUp gives each test its own temporary directory and arms an alarm; tests fill the directory
// through write; TearDown disarms the alarm and deletes the directory, so no test sees another's
// files.
struct FileReadTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // mkdtemp replaces the X's in place, so this must be a writable array, not a pointer to a
        // literal.
        char tmpl[] = "/tmp/nak_fileread_XXXXXX";
        ASSERT_TRUE(mkdtemp(tmpl));
        dir = tmpl;
        // A read that blocks would stall the suite: end the program instead.
        alarm(20);
    }
    void TearDown() override {
        alarm(0);
        fs::remove_all(dir);
    }
    fs::path write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }
};

}  // namespace

TEST_F(FileReadTest, EachKindOfPath) {
    const fs::path ok = write("ok.json", "{\"a\":1}");
    // The cap below is 1000 bytes: 1001 is the first size refused, 1000 the last accepted.
    const fs::path big = write("big.json", std::string(1001, ' '));
    const fs::path edge = write("edge.json", std::string(1000, ' '));
    const fs::path fifo = dir / "fifo";
    // Nothing ever writes to this fifo, so an ordinary blocking open for reading would wait here
    // until the alarm.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const fs::path link = dir / "link.json";
    fs::create_symlink(ok, link);
    struct Case {
        std::string path;
        FileFault fault;
        std::string bytes;
    };
    const Case cases[] = {
        {ok.string(), FileFault::none, "{\"a\":1}"},
        {link.string(), FileFault::none, "{\"a\":1}"},  // a link to a regular file is read
        {edge.string(), FileFault::none, std::string(1000, ' ')},
        {big.string(), FileFault::tooLarge, ""},
        {(dir / "none.json").string(), FileFault::missing, ""},
        {dir.string(), FileFault::notRegular, ""},
        {fifo.string(), FileFault::notRegular, ""},
        {"/dev/zero", FileFault::notRegular, ""},
        {"/dev/null", FileFault::notRegular, ""},
    };
    for (const auto& c : cases) {
        const auto r = nak::readRegularFile(c.path, 1000);
        EXPECT_EQ(r.fault, c.fault) << c.path;
        EXPECT_EQ(r.bytes, c.bytes) << c.path;
    }
}

TEST_F(FileReadTest, JsonFilesGoThroughTheSameLimits) {
    EXPECT_EQ(nak::readJsonFile(write("a.json", "[1,2]").string()).value, nlohmann::ordered_json::parse("[1,2]"));
    EXPECT_EQ(nak::readJsonFile("/dev/zero").fault, nak::JsonFault::unreadable);
    // The 300 brackets are never closed, yet depth is the fault expected: nesting passes the limit
    // before the text ends.
    EXPECT_EQ(nak::readJsonFile(write("b.json", std::string(300, '[')).string()).fault, nak::JsonFault::tooDeep);
    // The text is 7 bytes against a limit of 4.
    EXPECT_EQ(nak::readJsonFile(write("c.json", "[1,2,3]").string(), nak::JsonLimits{4, 8, 0}).fault,
              nak::JsonFault::tooLarge);
}
