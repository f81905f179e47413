// Installing: `cmake --install` puts the program, its catalogue, the desktop
// entry, the icon and the plan files' MIME type in place, and the installed
// program finds its catalogue and reads plan files; `cpack -G DEB` makes a
// package of it that depends on the fonts the program draws with.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support.h"

namespace fs = std::filesystem;
using nak::testing_support::shellQuote;

namespace {

std::string buildDir() { return fs::path(NAKSHARA_BIN).parent_path().string(); }

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs a shell command; its standard output.
std::string run(const std::string& cmd, int& status) {
    std::string out;
    if (FILE* p = popen((cmd + " 2>&1").c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        const int st = pclose(p);
        status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    } else {
        status = -1;
    }
    return out;
}

struct Install : ::testing::Test {
    fs::path root;
    void SetUp() override {
        root = fs::temp_directory_path() / ("nakshara_install_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
};

TEST_F(Install, ProgramCatalogueDesktopEntryIconAndMimeType) {
    int st = 0;
    const std::string log = run("cmake --install " + shellQuote(buildDir()) + " --prefix " + shellQuote(root.string()), st);
    ASSERT_EQ(st, 0) << log;
    const fs::path share = root / "share";
    EXPECT_TRUE(fs::is_regular_file(root / "bin" / "nakshara"));
    EXPECT_TRUE(fs::is_regular_file(share / "icons/hicolor/scalable/apps/nakshara.svg"));
    EXPECT_TRUE(fs::is_regular_file(share / "icons/hicolor/scalable/mimetypes/application-x-nakshara-plan.svg"));

    // The desktop entry opens plan files with the program.
    const fs::path desktop = share / "applications/nakshara.desktop";
    const std::string entry = slurp(desktop);
    EXPECT_NE(entry.find("\nExec=nakshara %f\n"), std::string::npos);
    EXPECT_NE(entry.find("\nMimeType=application/x-nakshara-plan;\n"), std::string::npos);
    EXPECT_NE(entry.find("\nIcon=nakshara\n"), std::string::npos);
    const std::string valid = run("desktop-file-validate " + shellQuote(desktop.string()), st);
    EXPECT_EQ(st, 0) << valid;

    // The MIME database built from the installed type maps *.nakshara to it.
    const std::string mime = run("update-mime-database " + shellQuote((share / "mime").string()), st);
    ASSERT_EQ(st, 0) << mime;
    EXPECT_NE(slurp(share / "mime/globs2").find("application/x-nakshara-plan:*.nakshara"), std::string::npos);

    // The installed program finds its own catalogue from anywhere…
    const std::string bin = shellQuote((root / "bin" / "nakshara").string());
    const std::string hi = run("cd / && " + bin + " call t '[\"Plot\"]' '{\"lang\":\"hi\"}'", st);
    EXPECT_EQ(st, 0);
    EXPECT_EQ(hi, "\"भूखंड\"\n");
    // …and draws a plan file.
    const fs::path plan = root / "north.nakshara";
    std::ofstream(plan) << R"({"format":"nakshara-plan","version":1,"name":"north","input":{"length":30.0,"facing":"N"}})";
    const std::string r = run("cd / && QT_QPA_PLATFORM=offscreen " + bin + " render zonemap --input " +
                                  shellQuote(plan.string()) + " --out " + shellQuote((root / "z.png").string()),
                              st);
    EXPECT_EQ(st, 0) << r;
    EXPECT_TRUE(fs::is_regular_file(root / "z.png"));
}

TEST_F(Install, DebianPackageWithItsFontsAndFiles) {
    int st = 0;
    const std::string log = run("cd " + shellQuote(buildDir()) + " && cpack -G DEB -B " + shellQuote(root.string()), st);
    ASSERT_EQ(st, 0) << log;
    fs::path deb;
    for (const auto& e : fs::directory_iterator(root))
        if (e.path().extension() == ".deb") deb = e.path();
    ASSERT_FALSE(deb.empty()) << log;
    const std::string depends = run("dpkg-deb -f " + shellQuote(deb.string()) + " Depends", st);
    ASSERT_EQ(st, 0);
    for (const char* d : {"fonts-roboto-unhinted", "fonts-noto-core", "fonts-noto-color-emoji", "qt6-qpa-plugins",
                          "libqt6widgets6"})
        EXPECT_NE(depends.find(d), std::string::npos) << d << " in " << depends;
    const std::string files = run("dpkg-deb -c " + shellQuote(deb.string()), st);
    for (const char* f : {"./usr/bin/nakshara", "./usr/share/nakshara/assets/i18n.json",
                          "./usr/share/applications/nakshara.desktop", "./usr/share/mime/packages/nakshara.xml",
                          "./usr/share/icons/hicolor/scalable/apps/nakshara.svg"})
        EXPECT_NE(files.find(f), std::string::npos) << f;
}

}  // namespace
