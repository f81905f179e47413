// Content sync: which manifest entries are fetched, and what a refresh
// stores, skips and leaves alone.
#include <QFileInfo>

#include "link/tarvi_content.h"
#include "link/tarvi_link.h"
#include "store/tarvi_profile.h"
#include "tarvi_fixture.h"

using namespace nak;
using nak::testing_support::readFile;
using nak::testing_support::Route;
using nak::testing_support::TarviTest;

namespace {

// Order is kept, so comparing the names also checks the sequence in which files would be fetched.
std::vector<std::string> names(const std::vector<TarviContentFile>& files) {
    std::vector<std::string> out;
    for (const auto& f : files) out.push_back(f.name);
    return out;
}

TEST(ContentToFetch, NewerThanBuildAndStoredAndAllowedByMinBuild) {
    // same.json at 425140 is passed over and z.json at 425141 is taken, so the running build
    // counts as 425140 here. The same limit lets min_build 425140 through and stops 425141.
    // Entries without a version, with a version given as text, or that are not objects are skipped
    // without spoiling the rest.
    const Dyn manifest = Dyn::parse(R"({"files":{
        "z.json":{"path":"a/z.json","bytes":2,"v":425141},
        "same.json":{"path":"s","bytes":2,"v":425140},
        "minb.json":{"path":"m","bytes":2,"v":425150,"min_build":425141},
        "minok.json":{"path":"m","bytes":2,"v":425150,"min_build":425140},
        "stored.json":{"path":"s","bytes":2,"v":425200},
        "newer.json":{"path":"s","bytes":2,"v":425201},
        "nov.json":{"path":"s","bytes":2},
        "list.json":[1,2],
        "text.json":{"path":"s","v":"425999"}}})");
    // A stored version has to be beaten, not matched: 425200 against 425200 is skipped, 425201
    // against 425200 is fetched.
    const Dyn versions = Dyn::parse(R"({"stored.json":425200,"newer.json":425200})");
    const auto files = tarviContentToFetch(manifest, versions);
    // The result follows the order of the manifest and is not sorted by name, hence z.json first.
    EXPECT_EQ(names(files), (std::vector<std::string>{"z.json", "minok.json", "newer.json"}));
    EXPECT_EQ(files[0].path, "a/z.json");
    EXPECT_EQ(files[0].bytes, 2);
    EXPECT_EQ(files[0].v, 425141);
    // A missing "files", a "files" that is a list and a manifest that is itself a list all give an
    // empty result instead of an error.
    EXPECT_TRUE(tarviContentToFetch(Dyn::parse(R"({"nofiles":1})"), Dyn::object()).empty());
    EXPECT_TRUE(tarviContentToFetch(Dyn::parse(R"({"files":[1]})"), Dyn::object()).empty());
    EXPECT_TRUE(tarviContentToFetch(Dyn::parse("[]"), Dyn::object()).empty());
}

TEST(ContentToFetch, NamesThatStayInTheContentFolder) {
    // Two dots within a longer name are harmless; it is ".." as a whole path segment that climbs
    // out of the folder.
    for (const char* ok : {"a.json", "tips/day.json", "a..b.json"}) EXPECT_TRUE(tarviSafeContentName(ok)) << ok;
    // Besides climbing and absolute paths, this covers empty and "." segments, drive letters,
    // backslashes and control characters, so the rule holds whichever separator the platform uses.
    for (const char* bad : {"", "/etc/x", "../x.json", "a/../../x", "a//b", "C:x", "a\\..\\x", "./a", "a/.", "x\n"})
        EXPECT_FALSE(tarviSafeContentName(bad)) << bad;
}

class Content : public TarviTest {};

TEST_F(Content, StoresGoodFilesSkipsBadOnes) {
    // The stored version is older than the one offered, so short.json is fetched. It must still
    // read 425141 afterwards, or the next refresh would take the failed file as up to date.
    settings->writeText("tarvi.content.versions", R"({"short.json":425141})");
    // Each bad entry fails for one reason. The body of short.json has 11 bytes against 12
    // announced; "hello" has the announced 5 but is not JSON; the escaping name points at an
    // otherwise acceptable path.
    server.route("/static/app-content/nakshara/manifest.json", QByteArray(R"({"files":{
        "good.json":{"path":"g/good.json","bytes":11,"v":425145},
        "short.json":{"path":"short.json","bytes":12,"v":425146},
        "notjson.json":{"path":"notjson.json","bytes":5,"v":425146},
        "../escape.json":{"path":"good.json","bytes":11,"v":425146},
        "deep/tip.json":{"path":"tip.json","bytes":2,"v":425150}}})"));
    server.route("/static/app-content/nakshara/g/good.json", QByteArray(R"({"a":[1,2]})"));
    server.route("/static/app-content/nakshara/short.json", QByteArray(R"({"a":[1,2]})"));  // one byte short
    server.route("/static/app-content/nakshara/notjson.json", QByteArray("hello"));
    server.route("/static/app-content/nakshara/tip.json", QByteArray("{}"));
    auto n = await<int>([this](auto cb) { refreshTarviContent(*link, cb); });
    ASSERT_TRUE(n.has_value());
    // Two of the five entries are stored, good.json and deep/tip.json; a bad entry does not stop
    // those after it.
    EXPECT_EQ(*n, 2);
    const QString dir = QString::fromStdString(tarviContentDir(*link));
    EXPECT_EQ(readFile(dir + "/good.json"), R"({"a":[1,2]})");
    EXPECT_EQ(readFile(dir + "/deep/tip.json"), "{}");
    EXPECT_FALSE(QFileInfo::exists(dir + "/short.json"));
    EXPECT_FALSE(QFileInfo::exists(dir + "/notjson.json"));
    // "../escape.json" seen from the content folder would land here, one level up.
    EXPECT_FALSE(QFileInfo::exists(path("support/escape.json")));
    // No partial download may remain beside the finished file.
    EXPECT_FALSE(QFileInfo::exists(dir + "/good.json.part"));
    EXPECT_EQ(setting("tarvi.content.versions"), R"({"short.json":425141,"good.json":425145,"deep/tip.json":425150})");
    // The counter goes up once for the refresh, not once for each of the two files stored.
    EXPECT_EQ(tarviCounters(*link).contentVersion(), 1);
    EXPECT_EQ(server.count("/static/app-content/nakshara/good.json"), 0);  // the escaping name is never fetched
    // Once per process: the first result is shared without new requests.
    const int before = server.requests.size();
    auto again = await<int>([this](auto cb) { refreshTarviContent(*link, cb); });
    EXPECT_EQ(again.value_or(-1), 2);
    EXPECT_EQ(server.requests.size(), before);
}

TEST_F(Content, AnUnusableManifestStoresNothing) {
    // The three manifests are a missing page, JSON that breaks off, and 3145728 bytes of blanks.
    for (const Route& r : {Route{404, "x"}, Route{200, "{\"files\":"}, Route{200, QByteArray(3 << 20, ' ')}}) {
        // The first result is shared with later calls, so without a new link the second and third
        // manifests would never be requested.
        freshLink();
        server.route("/static/app-content/nakshara/manifest.json", r);
        auto n = await<int>([this](auto cb) { refreshTarviContent(*link, cb); });
        // -1 marks a callback that never came, which keeps it apart from a real result of 0.
        EXPECT_EQ(n.value_or(-1), 0);
        EXPECT_EQ(tarviCounters(*link).contentVersion(), 0);
        EXPECT_EQ(setting("tarvi.content.versions"), "");
    }
}

TEST_F(Content, ReplacesAnOlderFile) {
    // The file exists but no version is recorded for it, so the download has to replace a file
    // already in place rather than create one.
    testing_support::writeFile(path("support/tarvi_content/a.json"), "[0]");
    server.route("/static/app-content/nakshara/manifest.json",
                 QByteArray(R"({"files":{"a.json":{"path":"a.json","bytes":3,"v":425160}}})"));
    server.route("/static/app-content/nakshara/a.json", QByteArray("[1]"));
    EXPECT_EQ(await<int>([this](auto cb) { refreshTarviContent(*link, cb); }).value_or(-1), 1);
    EXPECT_EQ(readFile(path("support/tarvi_content/a.json")), "[1]");
}

// The profile written here is the one the store reads back.
class Profile : public TarviTest {
protected:
    QByteArray savedAppdata;
    void SetUp() override {
        TarviTest::SetUp();
        savedAppdata = qgetenv("APPDATA");
        // The profile's location follows APPDATA, so pointing it into the test folder keeps the
        // tests away from the real profile of whoever runs them.
        qputenv("APPDATA", path("roaming").toUtf8());
    }
    void TearDown() override {
        // A null array means the variable was not set at all, as opposed to set but empty, so it
        // is removed again instead of being left behind as an empty one.
        if (savedAppdata.isNull()) qunsetenv("APPDATA");
        else qputenv("APPDATA", savedAppdata);
        TarviTest::TearDown();
    }
};

TEST_F(Profile, SharedProfileIsReadBack) {
    const long long before = QDateTime::currentMSecsSinceEpoch();
    const int n = shareTarviProfile(*link, {{"plot_b", "45"}, {"name", "  Asha  "}, {"mobile", "   "}, {"facing", "NE"},
                                     {"plot_l", "30"}, {"other", "x"}});
    EXPECT_EQ(n, 15);
    const QByteArray text = readFile(path("roaming/TARVI/profile.json"));
    // The time stamp differs on every run, so it is read from the written file and put into the
    // expected text; its value is checked separately against the clock.
    const std::string at = TextMap(parseTarviProfile(text.toStdString()))["_at"];
    // The keys come out in a fixed order whatever the order of the input: plot_b was given first
    // but follows plot_l. The name is trimmed, while the blank mobile and the unknown "other" are
    // left out.
    EXPECT_EQ(text.toStdString(), R"({"name":"Asha","plot_l":"30","plot_b":"45","facing":"NE","_at":")" + at +
                                      R"(","_by":"nakshara"})");
    EXPECT_GE(std::stoll(at), before);
    // Reading through the store's own loader shows that both sides agree on the place and the
    // format.
    const TextMap p = loadTarviProfile();
    EXPECT_EQ(p.at("plot_l"), "30");
    EXPECT_EQ(p.at("facing"), "NE");
    EXPECT_EQ(p.at("_by"), "nakshara");
    EXPECT_EQ(p.count("mobile"), 0u);
}

TEST_F(Profile, AWriteFailureGivesZero) {
    // A plain file occupies the folder's path, so the folder cannot be created and nothing can be
    // written.
    testing_support::writeFile(path("roaming/TARVI"), "a file where the folder should be");
    EXPECT_EQ(shareTarviProfile(*link, {{"name", "Asha"}}), 0);
    // An empty target path is reported in the same way, as 0.
    EXPECT_EQ(shareTarviProfileTo(*link, "", {{"name", "Asha"}}), 0);
}

}  // namespace
