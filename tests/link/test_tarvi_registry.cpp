// The family registry against a local HTTPS service: catalogue entries,
// applying and storing a registry, shared and forced fetches, the bad answers,
// opening an app's web page and its description.
#include <QDateTime>

#include "i18n/i18n.h"
#include "link/tarvi_apps.h"
#include "link/tarvi_link_text.h"
#include "tarvi_fixture.h"

using namespace nak;
using nak::testing_support::Route;
using nak::testing_support::TarviTest;

namespace {

// Two entries are the fewest a registry may have. Neither is "nakshara", so applying it gives
// three apps, and the second has a "web" that differs from its id.
const char* kTwoApps = R"({"apps":[{"id":"dishava","name":"Dishava","emoji":"🧭"},{"id":"panchang","name":"Panchang","web":"pj"}]})";

// Keeps the order of the catalogue, so the comparisons below check the order as well as the
// content.
std::vector<std::string> ids(TarviLink& link) {
    std::vector<std::string> out;
    for (const auto& a : tarviApps(link)) out.push_back(a.id);
    return out;
}

TEST(TarviApp, FromJsonDefaultsAndTexts) {
    // Several values have the wrong type on purpose. Numbers and booleans become text where text
    // is expected (7 gives "7", true gives "true"), whereas a platform entry such as windows is
    // kept only if it is a map.
    const TarviApp a = TarviApp::fromJson(Dyn::parse(
        R"({"id":"dishava","name":"Dishava","scheme":7,"package":true,"about_t":{"hi":"दिशा","te":12},"android":{"v":1},"windows":[1]})"));
    EXPECT_EQ(a.id, "dishava");
    EXPECT_EQ(a.web, "dishava");  // defaults to the id
    EXPECT_EQ(a.emoji, "");
    EXPECT_EQ(a.about, "");
    EXPECT_EQ(a.scheme, "7");
    EXPECT_EQ(a.package, "true");
    EXPECT_EQ(writeJson(a.aboutT), R"({"hi":"दिशा","te":"12"})");
    ASSERT_TRUE(a.android.has_value());
    EXPECT_FALSE(a.windows.has_value());  // not a map
    EXPECT_EQ(a.webUrl("https://x.example"), "https://x.example/static/dishava/");
    EXPECT_EQ(TarviApp::fromJson(Dyn::parse(R"({"id":"a","web":"w"})")).webUrl("https://b"), "https://b/static/w/");
}

TEST(TarviApp, BuiltInCatalogue) {
    ASSERT_EQ(builtInTarviApps().size(), 16u);
    EXPECT_EQ(builtInTarviApps()[0].id, "nakshara");
    // A link that was never configured already offers the built-in catalogue.
    TarviLink link;
    EXPECT_TRUE(tarviAppById(link, "dishava").has_value());
    // Every built-in description has its row in the link's own table.
    for (const auto& a : builtInTarviApps()) EXPECT_TRUE(rtHasRow(a.about)) << a.about;
}

TEST(TarviApp, DamagedOrHostileJsonIsRefused) {
    EXPECT_FALSE(tarviParseJson("{\"a\":", 100));
    // The second argument limits the length: 100 blanks are over the limit of 50.
    EXPECT_FALSE(tarviParseJson(std::string(100, ' '), 50));
    // These 10000 characters are well below the limit of 1 << 20, so it is the nesting that gets
    // them refused.
    EXPECT_FALSE(tarviParseJson(std::string(5000, '[') + std::string(5000, ']'), 1 << 20));
    EXPECT_FALSE(tarviParseJson("\"\xff\xfe\"", 100));  // not UTF-8
    EXPECT_TRUE(tarviParseJson(R"({"a":"[[[{{"})", 100));  // brackets inside a text do not count
}

class Registry : public TarviTest {};

TEST_F(Registry, TwoAppsWithoutThisOneGetItAppended) {
    EXPECT_TRUE(tarviApplyRegistry(*link, kTwoApps));
    // The registry's own order is kept and this app comes last.
    EXPECT_EQ(ids(*link), (std::vector<std::string>{"dishava", "panchang", "nakshara"}));
    EXPECT_EQ(tarviCounters(*link).registryVersion(), 1);
    EXPECT_EQ(installedTarviApps(*link), (std::set<std::string>{"dishava", "panchang", "nakshara"}));
}

TEST_F(Registry, FewerThanTwoAppsOrDamagedChangeNothing) {
    // The documents fail in different ways: too few entries, "apps" that is not a list, no map at
    // the top, cut-off or empty text. The list with a 3 in it has two elements, but one of them is
    // not an app.
    for (const char* doc : {R"({"apps":[{"id":"dishava"}]})", R"({"apps":[]})", R"({"apps":{}})", "[1,2]", "{",
                            R"({"apps":[{"id":"a"},3]})", ""}) {
        EXPECT_FALSE(tarviApplyRegistry(*link, doc)) << doc;
        EXPECT_EQ(tarviApps(*link).size(), 16u) << doc;
    }
    // The version counts applied registries, so refused ones must not move it.
    EXPECT_EQ(tarviCounters(*link).registryVersion(), 0);
}

TEST_F(Registry, FetchAppliesAndStoresVerbatim) {
    server.route("/static/tarvi-apps.json", QByteArray(kTwoApps));
    // The request carries the current minute as "t". Taking the time before and after gives a
    // range, so the test still holds when the minute changes in between.
    const long long before = tarviEpochMinutes();
    auto ok = await<bool>([this](auto cb) { refreshTarviRegistry(*link, false, cb); });
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(*ok);
    // The text is stored exactly as it was received, not written anew from the parsed apps.
    EXPECT_EQ(setting("tarvi.registry"), kTwoApps);
    ASSERT_EQ(server.requests.size(), 1);
    const long long t = server.requests[0].section("?t=", 1).toLongLong();
    EXPECT_GE(t, before);
    EXPECT_LE(t, tarviEpochMinutes());
    EXPECT_EQ(tarviApps(*link).size(), 3u);
}

TEST_F(Registry, InFlightFetchIsSharedAndResultReused) {
    Route r{200, kTwoApps};
    // The delay keeps the first fetch open while the second call is made.
    r.delayMs = 200;
    server.route("/static/tarvi-apps.json", r);
    int calls = 0;
    bool a = false, b = false;
    refreshTarviRegistry(*link, false, [&](bool v) { a = v, ++calls; });
    refreshTarviRegistry(*link, false, [&](bool v) { b = v, ++calls; });
    (void)QTest::qWaitFor([&] { return calls == 2; }, 5000);
    EXPECT_TRUE(a && b);
    EXPECT_EQ(server.count("/static/tarvi-apps.json"), 1);
    // A finished result is returned as it is; force fetches again.
    auto again = await<bool>([this](auto cb) { refreshTarviRegistry(*link, false, cb); });
    EXPECT_TRUE(again.value_or(false));
    EXPECT_EQ(server.count("/static/tarvi-apps.json"), 1);
    // Without force the finished result would be handed back again and the count would stay at 1.
    auto forced = await<bool>([this](auto cb) { refreshTarviRegistry(*link, true, cb); });
    EXPECT_TRUE(forced.value_or(false));
    EXPECT_EQ(server.count("/static/tarvi-apps.json"), 2);
}

TEST_F(Registry, BadAnswersLeaveEverythingAsItWas) {
    // Starts from an applied and stored registry, so that a bad answer which changed the
    // catalogue, the setting or the version would show.
    tarviApplyRegistry(*link, kTwoApps);
    settings->writeText("tarvi.registry", kTwoApps);
    struct Case {
        const char* what;
        Route route;
    };
    // The late answer is a valid registry with four apps. If it were accepted, the catalogue would
    // no longer have three.
    Route slow{200, R"({"apps":[{"id":"a"},{"id":"b"},{"id":"c"},{"id":"d"}]})"};
    slow.delayMs = 1500;
    Route redirect{302, ""};
    // The address differs from the service in host name and port, although it is the same machine.
    redirect.headers = {{"Location", "https://localhost:1/static/tarvi-apps.json"}};
    Route huge{200, "{\"apps\":[" + QByteArray(5 << 20, ' ') + "]}"};
    for (const Case& c : std::vector<Case>{{"404", Route{404, "no"}},
                                           {"damaged", Route{200, "{\"apps\":[{\"id\":"}},
                                           {"one app", Route{200, R"({"apps":[{"id":"x"}]})"}},
                                           {"deep", Route{200, QByteArray(20000, '[')}},
                                           {"huge", huge},
                                           {"slow", slow},
                                           {"redirect to another host", redirect}}) {
        // The limit of 400 ms ends the slow case long before its answer comes after 1500 ms.
        tarviTimeouts(*link).registryMs = 400;
        server.route("/static/tarvi-apps.json", c.route);
        QElapsedTimer clock;
        clock.start();
        // Force is needed in each round, as a finished result could otherwise be returned without
        // asking the server.
        auto ok = await<bool>([this](auto cb) { refreshTarviRegistry(*link, true, cb); });
        ASSERT_TRUE(ok.has_value()) << c.what;
        EXPECT_FALSE(*ok) << c.what;
        // The bound lies below the delay of 1500 ms, so a fetch that waited for the slow answer
        // would fail here.
        EXPECT_LT(clock.elapsed(), 1400) << c.what;
        EXPECT_EQ(tarviApps(*link).size(), 3u) << c.what;
        EXPECT_EQ(setting("tarvi.registry"), kTwoApps) << c.what;
    }
    // Still the 1 from the registry applied at the start.
    EXPECT_EQ(tarviCounters(*link).registryVersion(), 1);
}

TEST_F(Registry, AnHttpServiceBaseIsNeverFetched) {
    TarviEnv e = env();
    // Host and port are those of the running server; only the scheme differs.
    e.serviceBase = "http://127.0.0.1:" + QString::number(server.port());
    link->configure(e);
    auto ok = await<bool>([this](auto cb) { refreshTarviRegistry(*link, true, cb); });
    EXPECT_FALSE(ok.value_or(true));
    EXPECT_TRUE(server.requests.isEmpty());
}

TEST_F(Registry, EnsureLoadsTheCachedRegistryOnceAndRefreshes) {
    settings->writeText("tarvi.registry", kTwoApps);
    server.route("/static/tarvi-apps.json", QByteArray(R"({"apps":[{"id":"a"},{"id":"b"},{"id":"nakshara"}]})"));
    int done = 0;
    ensureTarviRegistry(*link, [&] { ++done; });
    // The callback has already run when the call returns, before the event loop could deliver an
    // answer. The catalogue checked next can therefore only come from the stored text.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(ids(*link), (std::vector<std::string>{"dishava", "panchang", "nakshara"}));
    // The refreshes started in the background.
    (void)QTest::qWaitFor([&] { return tarviCounters(*link).registryVersion() == 2; }, 5000);
    // The cached registry counted as version 1 and the fetched one as version 2, and the newer
    // replaces the older completely.
    EXPECT_EQ(ids(*link), (std::vector<std::string>{"a", "b", "nakshara"}));
    EXPECT_EQ(server.count("/static/app-content/nakshara/manifest.json"), 1);
    ensureTarviRegistry(*link, [&] { ++done; });
    EXPECT_EQ(done, 2);
    // Gives a second request time to arrive, if one had been started by mistake.
    QTest::qWait(50);
    EXPECT_EQ(server.count("/static/tarvi-apps.json"), 1);
}

TEST_F(Registry, OpenAppWebPage) {
    tarviApplyRegistry(*link, kTwoApps);
    const TarviApp d = *tarviAppById(*link, "dishava");
    EXPECT_TRUE(openTarviApp(*link, d));
    ASSERT_EQ(opened.size(), 1u);
    // Without an action the page is opened with do=home, and the name of the calling app comes
    // last.
    EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded), server.base() + "/static/dishava/?do=home&from=nakshara");
    // The value holds characters that have a meaning in a query: a raw "&" would start a new
    // parameter and a raw "#" would cut the address off. The parameters keep the order given, "l"
    // before "facing".
    EXPECT_TRUE(openTarviApp(*link, *tarviAppById(*link, "panchang"), "plot", {{"l", "40"}, {"facing", "N&E=1 +#"}}));
    EXPECT_EQ(opened[1].toString(QUrl::FullyEncoded),
              server.base() + "/static/pj/?do=plot&l=40&facing=N%26E%3D1%20%2B%23&from=nakshara");
    // The result of the opener is passed on to the caller, and a link without an opener gives
    // false as well.
    openResult = false;
    EXPECT_FALSE(openTarviApp(*link, d));
    TarviEnv e = env();
    e.openUrl = nullptr;
    link->configure(e);
    EXPECT_FALSE(openTarviApp(*link, d));
}

TEST_F(Registry, AboutInTheCurrentLanguage) {
    TarviApp a = TarviApp::fromJson(Dyn::parse(R"({"id":"x","about":"Lucky vehicle numbers.","about_t":{"hi":"","mr":"मराठी मजकूर"}})"));
    // The registry's own translation comes first, then the link's table, then the plain text. The
    // language is not part of the link, so the test sets it before each check and ends on English.
    setLang("mr");
    EXPECT_EQ(tarviAbout(a), "मराठी मजकूर");
    setLang("hi");  // empty translation: the table's own
    EXPECT_EQ(tarviAbout(a), "शुभ वाहन नंबर।");
    setLang("en");
    EXPECT_EQ(tarviAbout(a), "Lucky vehicle numbers.");
}

TEST(LinkText, TwelveLanguagesThenTheGeneralTranslation) {
    EXPECT_EQ(rtIn("Tarvi apps", "hi"), "तर्वी ऐप्स");
    EXPECT_EQ(rtIn("Tarvi apps", "ne"), "तर्भी एपहरू");
    EXPECT_EQ(rtIn("Tarvi apps", "en"), "Tarvi apps");
    // A text without a row in the link's table goes to the general translation.
    EXPECT_EQ(rtIn("Not a link text", "hi"), t("Not a link text"));
    for (const char* s : {"Connect my Tarvi apps", "Could not open it.", "Updates", "All your Tarvi apps are up to date.",
                          "Update downloaded — it installs when you close the app.", "Restart now", "Downloading…"})
        for (auto lang : kRtLangs) EXPECT_NE(rtIn(s, lang), s) << s << " " << lang;
    setLang("en");
    // A negative value means that the progress is not known, so no percentage is shown.
    EXPECT_EQ(tarviDownloadingText(-1), "Downloading…");
    // The percentage is rounded, not cut off: 42.5 becomes 43.
    EXPECT_EQ(tarviDownloadingText(0.425), "Downloading…  43%");
    EXPECT_EQ(tarviDownloadingText(1.0), "Downloading…  100%");
}

}  // namespace
