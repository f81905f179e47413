// Self-update against a local HTTPS service: what is offered, downloaded,
// refused and installed, the start-up check and the "Update" button.
#include <QCryptographicHash>
#include <QFileInfo>

#include "link/tarvi_installer.h"
#include "link/tarvi_link_text.h"
#include "link/tarvi_update.h"
#include "tarvi_fixture.h"
#include "zip_writer.h"

using namespace nak;
using nak::testing_support::readFile;
using nak::testing_support::Route;
using nak::testing_support::TarviTest;
using nak::testing_support::writeFile;
using nak::testing_support::writeZip;
using nak::testing_support::ZipEntry;

namespace {

TEST(BuildDate, MinutesFromNewYearIndianTime) {
    struct Case {
        long long build;
        const char* date;
    };
    // A build number counts minutes from 1 January 2026, 00:00 UTC, and the date is that of Indian
    // time, 330 minutes ahead. So 1110 + 330 = 1440 is exactly the start of the second day, while
    // 1109 is still the first. For -331 the sum is -1, which must round down to the day before and
    // not towards zero. 525600 is 365 days of 1440 minutes.
    for (const Case& c : std::vector<Case>{{425140, "23-10-2026"}, {0, "01-01-2026"}, {-330, "01-01-2026"},
                                           {-331, "31-12-2025"}, {525600, "01-01-2027"}, {1110, "02-01-2026"},
                                           {1109, "01-01-2026"}})
        EXPECT_EQ(tarviBuildDate(c.build), c.date) << c.build;
}

// Adds to the common fixture a sound archive and the ways to offer it: as a registry served to the
// link, as a ready-made offer, or as the stored record of a finished download. The tests then look
// at the files, the settings, the notices, and the recorded installer starts and requests to quit.
class Update : public TarviTest {
protected:
    QByteArray archive;  // a small, sound update archive

    void SetUp() override {
        // GoogleTest calls only the overriding SetUp, so the one of the base has to be called
        // here, and before its helpers are used.
        TarviTest::SetUp();
        const QString z = path("src.zip");
        ASSERT_TRUE(writeZip(z.toStdString(), {{"nakshara/", "", ZipEntry::Dir}, {"nakshara/nakshara", std::string(3000, 'x')}}));
        // Kept in memory, so that the same bytes can be served, measured, hashed and compared with
        // what was downloaded.
        archive = readFile(z);
    }

    // A registry whose "nakshara" entry offers `build` at `zip`.
    QByteArray registry(long long build, const QString& zip, long long size, const QString& sha = {}) {
        Dyn w = Dyn::object();
        w["build"] = build;
        w["zip"] = zip.toStdString();
        w["size"] = size;
        // Without a digest the key is left out altogether, and the offer has none to compare with.
        if (!sha.isEmpty()) w["sha256"] = sha.toStdString();
        Dyn doc = Dyn::parse(R"({"apps":[{"id":"dishava","name":"Dishava"},{"id":"nakshara","name":"Vediza Nakshara","emoji":"🏡"}]})");
        // Index 1 is the "nakshara" entry in the text above, so the order of the two apps there
        // matters.
        doc["apps"][1]["windows"] = w;
        return QByteArray::fromStdString(writeJson(doc));
    }

    // Goes through the real tarviOffer instead of filling in the struct, so the address must be on
    // the service, or no offer comes back. The build 425141 is newer than kTarviBuild.
    TarviUpdate offerFor(const QString& zip, long long size, const QString& sha = {}) {
        TarviApp app = selfTarviApp();
        Dyn w = Dyn::object();
        w["build"] = 425141;
        w["zip"] = zip.toStdString();
        w["size"] = size;
        if (!sha.isEmpty()) w["sha256"] = sha.toStdString();
        app.windows = w;
        auto u = tarviOffer(*link, app, kTarviBuild, {}, false);
        // Marks the test as failed but still returns an empty update, because ASSERT cannot be
        // used in a function with a result.
        EXPECT_TRUE(u.has_value());
        return u.value_or(TarviUpdate{});
    }

    std::optional<TarviDownload> download(const TarviUpdate& u, std::vector<double>* progress = nullptr) {
        std::function<void(double)> p;
        // A progress function is passed only when the caller wants the values. It writes to the
        // caller's vector through the pointer, so the vector has to live until the download has
        // answered.
        if (progress) p = [progress](double v) { progress->push_back(v); };
        return await<TarviDownload>([&](auto cb) { tarviDownload(*link, u, p, cb); });
    }

    // Lower-case hex, the form in which the link stores the digest in its own record.
    std::string sha() const { return QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex().toStdString(); }
    // A waiting record for `file` holding the sound archive.
    std::string ready(const QString& file, long long build = 425141) const {
        // Has the same keys in the same order as the record that the start-up check writes. The
        // path is put in without escaping, so it must not contain a quote or a backslash.
        return R"({"build":)" + std::to_string(build) + R"(,"path":")" + file.toStdString() + R"(","size":)" +
               std::to_string(archive.size()) + R"(,"sha256":")" + sha() + R"("})";
    }

    QStringList installFiles() const { return QDir(installDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot); }
};

TEST_F(Update, OfferOnlyForANewerBuildOnTheService) {
    TarviApp app = selfTarviApp();
    // Works on a copy of the app, so the cases do not influence each other.
    auto withWindows = [&](const std::string& json) {
        TarviApp a = app;
        a.windows = Dyn::parse(json);
        return tarviOffer(*link, a, kTarviBuild, {}, false);
    };
    const std::string zip = (server.base() + "/dl/nakshara-425141.zip").toStdString();
    auto u = withWindows(R"({"build":425141,"zip":")" + zip + R"("})");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->build, 425141);
    // The size is optional, and 0 stands for "not stated".
    EXPECT_EQ(u->size, 0);
    EXPECT_FALSE(u->install);
    EXPECT_TRUE(u->isSelf());
    // The same build as the running one is not newer, so there is no offer.
    EXPECT_FALSE(withWindows(R"({"build":425140,"zip":")" + zip + R"("})"));
    EXPECT_FALSE(withWindows(R"({"zip":")" + zip + R"("})"));
    EXPECT_FALSE(withWindows(R"({"build":425141,"zip":""})"));
    // The build must be a number; digits in a text are not converted.
    EXPECT_FALSE(withWindows(R"({"build":"425141","zip":")" + zip + R"("})"));
    const std::string port = std::to_string(server.port());
    // Each address differs from the service in one respect: the scheme, the host name (although it
    // is the same machine), the port, a foreign host, no file name, ".." as the file name, or a
    // user name in front of the host.
    for (const std::string& bad : std::vector<std::string>{"http://127.0.0.1:" + port + "/nakshara-1.zip", "https://localhost:" + port + "/nakshara-1.zip",
                                   "https://127.0.0.1:1/nakshara-1.zip", "https://evil.example/nakshara-1.zip",
                                   "https://127.0.0.1:" + port + "/dl/", "https://127.0.0.1:" + port + "/dl/..",
                                   "https://u@127.0.0.1:" + port + "/nakshara-1.zip"})
        EXPECT_FALSE(withWindows(R"({"build":425141,"zip":")" + bad + R"("})")) << bad;
    // An app without an entry for the platform has nothing to offer.
    app.windows.reset();
    EXPECT_FALSE(tarviOffer(*link, app, kTarviBuild, {}, false));
}

TEST_F(Update, NewerBuildIsOfferedDownloadedAndInstalled) {
    server.route("/static/tarvi-apps.json", registry(425141, server.url("/dl/nakshara-425141.zip"), archive.size()));
    Route r{200, archive};
    // The archive arrives in pieces with pauses between them, so that the progress is reported
    // more than once.
    r.chunkDelayMs = 5;
    server.route("/dl/nakshara-425141.zip", r);
    auto self = await<std::optional<TarviUpdate>>([this](auto cb) { tarviSelfUpdate(*link, true, cb); });
    // The outer optional tells whether an answer came at all, the inner one whether it contained
    // an update. Both have to be checked before the double dereference.
    ASSERT_TRUE(self.has_value() && self->has_value());
    const TarviUpdate u = **self;
    EXPECT_EQ(u.build, 425141);
    EXPECT_EQ(tarviBuildDate(u.build), "23-10-2026");
    std::vector<double> progress;
    auto ok = await<bool>([&](auto cb) { runTarviUpdate(*link, u, [&](double p) { progress.push_back(p); }, cb); });
    ASSERT_TRUE(ok.has_value());
    EXPECT_TRUE(*ok);
    ASSERT_FALSE(progress.empty());
    // The progress may stand still but must not go back, and it ends at exactly 1.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_GT(progress.size(), 1u);
    EXPECT_DOUBLE_EQ(progress.back(), 1.0);
    EXPECT_EQ(readFile(downloadDir() + "/nakshara-425141.zip"), archive);
    // The download is written under a ".part" name, which must be gone once the archive is
    // complete.
    EXPECT_FALSE(QFileInfo::exists(downloadDir() + "/nakshara-425141.zip.part"));
    // The installer was started on its script and the program asked to end.
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, "/bin/sh");
    EXPECT_EQ(started[0].second, QStringList{downloadDir() + "/nakshara_apply.sh"});
    const QByteArray script = readFile(downloadDir() + "/nakshara_apply.sh");
    // the installer unpacks its own copy, checked as it was made
    EXPECT_TRUE(script.contains("zip='" + (downloadDir() + "/nakshara-install.zip").toUtf8() + "'"));
    EXPECT_EQ(readFile(downloadDir() + "/nakshara-install.zip"), archive);
    // 16 << 20 is 16777216, written out in the script as a decimal number.
    EXPECT_TRUE(script.contains(" --max " + QByteArray::number(16 << 20) + " "));
    EXPECT_TRUE(script.contains("dest='" + installDir().toUtf8() + "'"));
    // The script waits for the program to end by asking for its pid, and the blank after the
    // number makes sure that the whole pid is compared.
    EXPECT_TRUE(script.contains("kill -0 999999 "));
    // The build is noted as tried once the installer has been started, so that the next start does
    // not install the same one again.
    EXPECT_EQ(setting("tarvi.update.tried"), "425141");
    EXPECT_EQ(quits, 1);
}

TEST_F(Update, TheSameBuildOffersNothing) {
    server.route("/static/tarvi-apps.json", registry(425140, server.url("/dl/nakshara-425140.zip"), archive.size()));
    server.route("/dl/nakshara-425140.zip", archive);
    bool done = false;
    tarviCheckForUpdates(*link, [&] { done = true; });
    (void)QTest::qWaitFor([&] { return done; }, 5000);
    EXPECT_TRUE(done);
    EXPECT_EQ(tarviCounters(*link).updateCount(), 0);
    // The archive can be fetched from the server, so a count of 0 shows that nothing was asked
    // for, not that a request failed.
    EXPECT_EQ(server.count("/dl/nakshara-425140.zip"), 0);
    EXPECT_EQ(setting("tarvi.update.ready"), "");
    EXPECT_TRUE(notices.empty());
}

TEST_F(Update, StartUpCheckDownloadsAndWaitsForTheClose) {
    server.route("/static/tarvi-apps.json", registry(425141, server.url("/dl/nakshara-425141.zip"), archive.size()));
    server.route("/dl/nakshara-425141.zip", archive);
    bool done = false;
    tarviCheckForUpdates(*link, [&] { done = true; });
    (void)QTest::qWaitFor([&] { return done; }, 5000);
    ASSERT_TRUE(done);
    EXPECT_EQ(tarviCounters(*link).updateCount(), 1);
    const QString file = downloadDir() + "/nakshara-425141.zip";
    // The registry states no digest here, so the one in the record is computed from the downloaded
    // file. The text is compared as a whole, including the order of its keys.
    EXPECT_EQ(setting("tarvi.update.ready"), R"({"build":425141,"path":")" + file.toStdString() + R"(","size":)" +
                                                 std::to_string(archive.size()) + R"(,"sha256":")" + sha() + R"("})");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, rt("Update downloaded — it installs when you close the app."));
    EXPECT_EQ(notices[0].actionText, rt("Restart now"));
    EXPECT_EQ(notices[0].durationMs, 12000);
    // The download only leaves a hook for the closing of the window; the installer has not been
    // started yet.
    EXPECT_TRUE(tarviHasExitHook(*link));
    EXPECT_TRUE(started.empty());
    // Once per process.
    tarviCheckForUpdates(*link);
    QTest::qWait(50);
    // The second check must not start another download, and the short wait gives a stray request
    // time to arrive.
    EXPECT_EQ(server.count("/dl/nakshara-425141.zip"), 1);
    // Closing the window starts the installer without restart.
    tarviRunExitHook(*link);
    ASSERT_EQ(started.size(), 1u);
    // The window is closing anyway, so the hook must not ask the program to quit.
    EXPECT_EQ(quits, 0);
    // This piece of text belongs to the line that restarts the program, so its absence shows that
    // the script only installs.
    EXPECT_FALSE(readFile(downloadDir() + "/nakshara_apply.sh").contains("\"$exe\" </dev/null"));
    // The hook is used up when it runs, so closing cannot start the installer twice.
    EXPECT_FALSE(tarviHasExitHook(*link));
    // "Restart now" installs and ends the program.
    notices[0].action();
    // The button still works after the hook has run: a second start is recorded, this time
    // together with a request to quit.
    EXPECT_EQ(started.size(), 2u);
    EXPECT_EQ(quits, 1);
}

TEST_F(Update, ArchivesOffTheServiceAreNeverRequested) {
    const QString port = QString::number(server.port());
    for (const QString& zip : {"http://127.0.0.1:" + port + "/dl/nakshara-425141.zip",
                               "https://localhost:" + port + "/dl/nakshara-425141.zip"}) {
        // The start-up check runs only once for a link, so each address needs a new one.
        freshLink();
        server.route("/static/tarvi-apps.json", registry(425141, zip, archive.size()));
        server.route("/dl/nakshara-425141.zip", archive);
        bool done = false;
        tarviCheckForUpdates(*link, [&] { done = true; });
        (void)QTest::qWaitFor([&] { return done; }, 5000);
        EXPECT_TRUE(done);
        EXPECT_EQ(tarviCounters(*link).updateCount(), 0) << zip.toStdString();
        // tarviOffer would already refuse such an address. A valid offer is therefore made first
        // and its address exchanged afterwards, which shows that the download checks the address
        // again by itself.
        TarviUpdate u = offerFor(server.url("/dl/nakshara-425141.zip"), 0);
        u.zip = zip.toStdString();
        EXPECT_EQ(download(u).value_or(TarviDownload{}).error, "refused address");
    }
    // Counts over both rounds, the start-up checks as well as the direct downloads.
    EXPECT_EQ(server.count("/dl/nakshara-425141.zip"), 0);
    EXPECT_FALSE(QFileInfo::exists(downloadDir() + "/nakshara-425141.zip"));
}

TEST_F(Update, ARedirectOffTheServiceIsRefused) {
    Route r{302, ""};
    // The redirect stays on the same host and port and changes only the scheme from https to http.
    r.headers = {{"Location", "http://127.0.0.1:" + QByteArray::number(server.port()) + "/dl/real.zip"}};
    server.route("/dl/nakshara-425141.zip", r);
    server.route("/dl/real.zip", archive);
    auto d = download(offerFor(server.url("/dl/nakshara-425141.zip"), archive.size()));
    ASSERT_TRUE(d.has_value());
    // Only that there is an error matters here; its wording is left open.
    EXPECT_FALSE(d->error.isEmpty());
    EXPECT_EQ(server.count("/dl/real.zip"), 0);
}

TEST_F(Update, AClimbingArchiveIsRefusedAndTheInstallationUntouched) {
    writeFile(installDir() + "/nakshara", "old program");
    const QString bad = path("bad.zip");
    ASSERT_TRUE(writeZip(bad.toStdString(), {{"nakshara/nakshara", "new"}, {"../../evil", "x"}}));
    const QByteArray badZip = readFile(bad);
    server.route("/dl/nakshara-425141.zip", badZip);
    // The stated size is correct, so the download itself is complete and the refusal can only come
    // from the entries of the archive.
    const TarviUpdate u = offerFor(server.url("/dl/nakshara-425141.zip"), badZip.size());
    auto ok = await<bool>([&](auto cb) { runTarviUpdate(*link, u, nullptr, cb); });
    EXPECT_FALSE(ok.value_or(true));
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(installFiles(), QStringList{"nakshara"});
    EXPECT_EQ(readFile(installDir() + "/nakshara"), "old program");
    // A refused archive is deleted, so a later download cannot take it for a finished one.
    EXPECT_FALSE(QFileInfo::exists(downloadDir() + "/nakshara-425141.zip"));
    // The build is not noted as tried, because the installer was never started for it.
    EXPECT_EQ(setting("tarvi.update.tried"), "");
    ASSERT_EQ(notices.size(), 1u);
    // The user gets the general download message, although the cause is the content of the
    // archive.
    EXPECT_EQ(notices[0].text, rt("Could not download — check your internet connection."));
    // Nor is it installed when it is already there.
    writeFile(downloadDir() + "/nakshara-425141.zip", badZip);
    // Size and digest match the file, so these two checks pass and the entry names have to stop
    // the installation.
    EXPECT_FALSE(tarviApplyUpdate(*link, downloadDir() + "/nakshara-425141.zip", 425141, true,
                                  {badZip.size(), QCryptographicHash::hash(badZip, QCryptographicHash::Sha256).toHex().toStdString()}));
    EXPECT_TRUE(started.empty());
}

TEST_F(Update, DownloadErrors) {
    Route slow{200, archive};
    slow.delayMs = 1500;
    server.route("/dl/nakshara-1.zip", Route{404, "no"});
    server.route("/dl/nakshara-2.zip", slow);
    server.route("/dl/nakshara-3.zip", archive.left(archive.size() - 1));
    server.route("/dl/nakshara-4.zip", archive);
    // The limit of 300 ms is well below the 1500 ms that the second route takes to answer.
    tarviTimeouts(*link).responseMs = 300;
    struct Case {
        QString name;
        long long size;
        QString sha;
        QString error;
    };
    // The digest has the right length and valid hex digits, so it fails by comparison and not by
    // its form.
    const QString wrongSha = QString(64, 'a');
    // A size of 0 switches the size checks off, so that the 404, the time-out and the digest are
    // tested by themselves. With a stated size, one byte less than promised is "incomplete
    // download", and ten bytes more are "too large".
    for (const Case& c : std::vector<Case>{{"nakshara-1.zip", 0, {}, "HTTP 404"},
                                           {"nakshara-2.zip", 0, {}, "time-out"},
                                           {"nakshara-3.zip", archive.size(), {}, "incomplete download"},
                                           {"nakshara-4.zip", archive.size() - 10, {}, "too large"},
                                           {"nakshara-4.zip", 0, wrongSha, "digest mismatch"}}) {
        QElapsedTimer clock;
        clock.start();
        auto d = download(offerFor(server.url("/dl/" + c.name), c.size, c.sha));
        ASSERT_TRUE(d.has_value()) << c.name.toStdString();
        EXPECT_EQ(d->error, c.error) << c.name.toStdString();
        EXPECT_TRUE(d->file.isEmpty());
        // Whatever the error, no file may carry the final name, because a file of that name can be
        // reused by a later download.
        EXPECT_FALSE(QFileInfo::exists(downloadDir() + "/" + c.name)) << c.name.toStdString();
        // The bound lies below the delay of the slow route, so waiting for its answer would fail
        // the test.
        EXPECT_LT(clock.elapsed(), 1400);
        // The short download keeps its ".part" file, not the archive (until
        // the next download clears older files away).
        if (c.name == "nakshara-3.zip") {
            EXPECT_EQ(readFile(downloadDir() + "/nakshara-3.zip.part"), archive.left(archive.size() - 1));
        }
    }
}

TEST_F(Update, ACompleteArchiveIsReusedOlderOnesCleanedUp) {
    const QString sha = QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex();
    writeFile(downloadDir() + "/nakshara-425141.zip", archive);
    writeFile(downloadDir() + "/nakshara-425000.zip", "old");
    writeFile(downloadDir() + "/nakshara-425000.zip.part", "old");
    writeFile(downloadDir() + "/nakshara_apply.ps1", "script");
    writeFile(downloadDir() + "/nakshara-x.ps1", "script");
    // The name belongs to another app in the same download folder, so the cleaning must leave it
    // alone.
    writeFile(downloadDir() + "/dishava-1.zip", "sibling");
    // The digest is given in upper case while the computed one is in lower case, so the comparison
    // must not depend on the case.
    auto d = download(offerFor(server.url("/dl/nakshara-425141.zip"), archive.size(), sha.toUpper()));
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->error, "");
    EXPECT_EQ(d->file, downloadDir() + "/nakshara-425141.zip");
    // A file with the right size and digest is used as it is, without asking the server.
    EXPECT_TRUE(server.requests.isEmpty());
    QStringList left = QDir(downloadDir()).entryList(QDir::Files);
    left.sort();
    // Only the older archive of this app and its ".part" file are gone. The scripts and the file
    // of the other app stay.
    EXPECT_EQ(left, (QStringList{"dishava-1.zip", "nakshara-425141.zip", "nakshara-x.ps1", "nakshara_apply.ps1"}));
    // A file of the wrong size is fetched again.
    writeFile(downloadDir() + "/nakshara-425141.zip", "short");
    server.route("/dl/nakshara-425141.zip", archive);
    d = download(offerFor(server.url("/dl/nakshara-425141.zip"), archive.size(), sha));
    EXPECT_EQ(d.value_or(TarviDownload{}).error, "");
    // Counts the one request of the second download; the first made none.
    EXPECT_EQ(server.count("/dl/nakshara-425141.zip"), 1);
    EXPECT_EQ(readFile(downloadDir() + "/nakshara-425141.zip"), archive);
}

TEST_F(Update, PendingDownloadIsInstalledAtStart) {
    const QString file = downloadDir() + "/nakshara-425141.zip";
    writeFile(file, archive);
    // Stands for a download finished in an earlier run: the record and the file it points to are
    // both in place before the check starts.
    settings->writeText("tarvi.update.ready", ready(file));
    tarviCheckForUpdates(*link);
    // The notice is there as soon as the call returns, while the request to quit comes later and
    // has to be waited for.
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, rt("Updating to the new version…"));
    (void)QTest::qWaitFor([&] { return quits == 1; }, 3000);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(setting("tarvi.update.tried"), "425141");
    // An installation at the start has to bring the program back, so this time the script contains
    // the restart line.
    EXPECT_TRUE(readFile(downloadDir() + "/nakshara_apply.sh").contains("\"$exe\" </dev/null"));
}

TEST_F(Update, AnAlreadyTriedBuildIsNotInstalledAgain) {
    const QString file = downloadDir() + "/nakshara-425141.zip";
    writeFile(file, archive);
    settings->writeText("tarvi.update.ready", ready(file));
    // The tried build equals the one in the record, so it is skipped. Without this note, an update
    // that fails to install would be started again at every start of the program.
    settings->writeText("tarvi.update.tried", "425141");
    server.route("/static/tarvi-apps.json", registry(425140, server.url("/dl/nakshara-425140.zip"), 0));
    bool done = false;
    tarviCheckForUpdates(*link, [&] { done = true; });
    (void)QTest::qWaitFor([&] { return done; }, 5000);
    EXPECT_TRUE(done);
    // An installation at the start quits with a delay, so the test waits a little before it
    // concludes that none was begun.
    QTest::qWait(30);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(server.count("/static/tarvi-apps.json"), 1);  // it went on to look for updates
}

TEST_F(Update, AStaleReadyKeyIsRemoved) {
    // The record points to a file that does not exist, and it lacks the size and the digest too.
    settings->writeText("tarvi.update.ready", R"({"build":425141,"path":"/nonexistent/nakshara-425141.zip"})");
    bool done = false;
    tarviCheckForUpdates(*link, [&] { done = true; });
    (void)QTest::qWaitFor([&] { return done; }, 5000);
    // The record is removed, so the next start does not stumble over it again.
    EXPECT_EQ(setting("tarvi.update.ready"), "");
    EXPECT_TRUE(started.empty());
}

TEST_F(Update, ASecondDownloadOfTheSameArchiveJoinsTheFirst) {
    Route r{200, archive};
    // The pauses between the pieces keep the first download running. The second call follows
    // before the event loop has run, so it meets the first one still open.
    r.chunkDelayMs = 10;
    server.route("/dl/nakshara-425141.zip", r);
    const TarviUpdate u = offerFor(server.url("/dl/nakshara-425141.zip"), archive.size());
    std::vector<TarviDownload> results;
    std::vector<double> progress;
    tarviDownload(*link, u, nullptr, [&](const TarviDownload& d) { results.push_back(d); });
    tarviDownload(*link, u, [&](double p) { progress.push_back(p); }, [&](const TarviDownload& d) { results.push_back(d); });
    (void)QTest::qWaitFor([&] { return results.size() == 2; }, 5000);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].error, "");
    EXPECT_EQ(results[1].error, "");
    // Both callers get their answer from a single request.
    EXPECT_EQ(server.count("/dl/nakshara-425141.zip"), 1);
    // The progress function came with the second call, so a caller that joins a running download
    // is kept informed as well.
    EXPECT_FALSE(progress.empty());
    EXPECT_EQ(readFile(downloadDir() + "/nakshara-425141.zip"), archive);
}

TEST_F(Update, OnlyThisAppsUpdateRuns) {
    TarviUpdate other = offerFor(server.url("/dl/nakshara-425141.zip"), 0);
    // Only the id is changed; the address and the build would be accepted for this app.
    other.app.id = "dishava";
    auto ok = await<bool>([&](auto cb) { runTarviUpdate(*link, other, nullptr, cb); });
    EXPECT_FALSE(ok.value_or(true));
    // The update is refused before anything is requested, not after a failed download.
    EXPECT_TRUE(server.requests.isEmpty());
}

}  // namespace
