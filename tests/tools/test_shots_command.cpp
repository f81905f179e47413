// nakshara-shots: the picture takers and the language walk as a command of
// their own. A walk writes its pictures and missing.json; bad arguments are
// status 2 with the fault named; nakshara itself no longer takes pictures.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <string>

#include "support.h"

namespace nak {
namespace {

using testing_support::shellQuote;

// Runs BIN ARGS with stderr beside stdout; returns the exit status.
int run(const std::string& bin, const std::string& args, std::string& out) {
    // A hang gets a terminate signal after 120 seconds, giving status 124, and a kill 5 seconds
    // later if it is still running. Either way the status is neither 0 nor 2, so the tests below
    // fail instead of stalling. The arguments are shell text, so callers quote paths themselves.
    FILE* p = popen(("timeout -k 5 120 " + bin + " " + args + " 2>&1").c_str(), "r");
    if (!p) return -1;
    out.clear();
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int st = pclose(p);
    // A shell ended by a signal has no exit status and gives -1, the same as a failed start.
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

TEST(ShotsCommand, BadArgumentsAreStatusTwoWithTheFaultNamed) {
    QTemporaryDir tmp;
    // The folder is named but not created, so the check after the loop can tell whether any of the
    // runs made it.
    const std::string dir = shellQuote(tmp.filePath("out").toStdString());
    // Each case pairs an argument line with a part of the message it must bring. In "hi,xx" the
    // first code is one the language walk knows, so a single unknown code must refuse the whole
    // list.
    struct Case {
        std::string args, says;
    } cases[] = {
        {"", "a command is needed"},
        {"bogus", "unknown command \"bogus\""},
        {"screenshot", "screenshot needs DIR"},
        {"screenshot " + dir + " extra", "screenshot needs DIR"},
        {"languages", "languages needs DIR"},
        {"languages " + dir + " hi ta", "languages needs DIR"},
        {"languages " + dir + " hi,xx", "unknown language code \"xx\""},
        {"languages " + dir + " hi --units yd", "--units must be ft or m"},
    };
    for (const Case& c : cases) {
        std::string out;
        EXPECT_EQ(run(NAKSHARA_SHOTS_BIN, c.args, out), 2) << c.args;
        EXPECT_NE(out.find("nakshara-shots: "), std::string::npos) << c.args << "\n" << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << c.args << "\n" << out;
    }
    EXPECT_FALSE(QDir(tmp.filePath("out")).exists()) << "a refused walk made its folder";
}

TEST(ShotsCommand, AWalkInMetresWritesThePicturesAndTheMissingTexts) {
    QTemporaryDir tmp;
    const QString dir = tmp.filePath("walk");
    std::string out;
    // Everything below reads what this run wrote, so a failed run stops the test here and shows
    // its output.
    ASSERT_EQ(run(NAKSHARA_SHOTS_BIN, "languages " + shellQuote(dir.toStdString()) + " ta --units m", out), 0) << out;
    // One language gives three pictures, one for each tab checked below; the text stops before the
    // value for "ta", which may vary.
    EXPECT_NE(out.find("{\"pictures\":3,\"missing\":{\"ta\":"), std::string::npos) << out;
    for (const char* tab : {"plot", "plan", "details"}) {
        // A missing or unreadable file loads as a null image, so this covers both the name, such
        // as ta_plot.png, and the content.
        const QImage png(QDir(dir).filePath(QStringLiteral("ta_%1.png").arg(QLatin1String(tab))));
        ASSERT_FALSE(png.isNull()) << tab;
        EXPECT_GT(png.width(), 600) << tab;
        EXPECT_GT(png.height(), 400) << tab;
    }
    QFile f(QDir(dir).filePath("missing.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject ta = QJsonDocument::fromJson(f.readAll()).object().value("ta").toObject();
    EXPECT_TRUE(ta.contains("untranslated"));
    EXPECT_TRUE(ta.contains("english_in_widgets"));
    // The walk was started with --units m, and this key is taken as the sign that the option
    // reached it.
    EXPECT_TRUE(ta.contains("feet_in_metres")) << "the walk was not in metres";
}

TEST(ShotsCommand, TheProgramItselfTakesNoPictures) {
    QTemporaryDir tmp;
    const std::string dir = shellQuote(tmp.filePath("shots").toStdString());
    for (const char* cmd : {"screenshot", "languages"}) {
        std::string out;
        // Both words are commands of the other program, so status 2 alone would not show why they
        // were refused; the message check pins the reason to the command name.
        EXPECT_EQ(run(NAKSHARA_BIN, std::string(cmd) + " " + dir, out), 2) << cmd;
        EXPECT_NE(out.find("unknown command \"" + std::string(cmd) + "\""), std::string::npos) << out;
    }
    EXPECT_FALSE(QDir(tmp.filePath("shots")).exists());
}

}  // namespace
}  // namespace nak
