// The update path against hostile surroundings, on the tests' local HTTPS
// service: a planted or shared update folder, links planted in it, waiting
// records that name someone else's file, an archive swapped after its
// download, and hostile archives. Each case checks what is refused and that
// nothing outside the folder it may touch changed.
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <sys/stat.h>
#include <unistd.h>

#include "link/tarvi_archive.h"
#include "link/tarvi_installer.h"
#include "link/tarvi_update.h"
#include "tarvi_fixture.h"
#include "zip_writer.h"

using namespace nak;
using nak::testing_support::readFile;
using nak::testing_support::TarviTest;
using nak::testing_support::writeFile;
using nak::testing_support::writeZip;
using nak::testing_support::ZipEntry;

namespace {

// A failed write is only an EXPECT, so the caller goes on with whatever readFile returns; look at
// the first failure in the log, not at the later ones it causes.
QByteArray zipBytes(const QString& at, const std::vector<ZipEntry>& entries) {
    EXPECT_TRUE(writeZip(at.toStdString(), entries));
    return readFile(at);
}

// The digest comes out as lower-case hex. The case with a digest in capitals relies on that, since
// it upper-cases this very string to get a record that must be refused.
std::string shaOf(const QByteArray& b) { return QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex().toStdString(); }

// lstat reports on a link itself and not on its target, so a planted link that is still there
// can't pass for the regular file it points to. A missing path leaves the zeroed struct, so the
// mode is 0 and S_ISREG is false.
mode_t modeOf(const QString& p) {
    struct stat st {};
    ::lstat(QFile::encodeName(p).constData(), &st);
    return st.st_mode;
}

class HostileUpdate : public TarviTest {
protected:
    // Equal sizes matter because replacing one with the other passes a size check, which leaves
    // the digest alone to tell them apart.
    QByteArray archive, other;  // two sound archives of the same size

    void SetUp() override {
        TarviTest::SetUp();
        archive = zipBytes(path("a.zip"), {{"nakshara/", "", ZipEntry::Dir}, {"nakshara/nakshara", std::string(3000, 'x')}});
        other = zipBytes(path("b.zip"), {{"nakshara/", "", ZipEntry::Dir}, {"nakshara/nakshara", std::string(3000, 'y')}});
        // Planted links point at this file, and victimUntouched() compares its text afterwards, so
        // a single write through a link shows up.
        writeFile(path("victim"), "the user's own file");
        QDir().mkpath(path("elsewhere"));
    }

    // Builds the offer from the program's own entry with its windows part replaced, so tests can
    // choose the size the download is told to expect. If tarviOffer gives nothing, an empty
    // TarviUpdate is returned, and the caller's own checks have to notice it.
    TarviUpdate offer(long long size) {
        TarviApp app = selfTarviApp();
        Dyn w = Dyn::object();
        w["build"] = 425141;
        w["zip"] = server.url("/dl/nakshara-425141.zip").toStdString();
        w["size"] = size;
        app.windows = w;
        return tarviOffer(*link, app, kTarviBuild, {}, false).value_or(TarviUpdate{});
    }

    // Gives the waiting record as JSON by plain concatenation. Nothing is escaped, so the path
    // must not contain quotes or backslashes.
    std::string ready(const QString& file, long long size, const std::string& sha) const {
        return R"({"build":425141,"path":")" + file.toStdString() + R"(","size":)" + std::to_string(size) +
               R"(,"sha256":")" + sha + R"("})";
    }

    // Hidden entries are listed too, so a dot file written through a planted link counts as a
    // change.
    QStringList elsewhere() const { return QDir(path("elsewhere")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden); }
    void victimUntouched() const { EXPECT_EQ(readFile(path("victim")), "the user's own file"); }
};

// The update folder as another local user may have left it.
TEST_F(HostileUpdate, ASharedOrPlantedUpdateFolderIsRefused) {
    // Each make() leaves something at the update folder's path just before a download is tried.
    // The error must match exactly, not just in part.
    struct Case {
        const char* name;
        std::function<void()> make;
        QString error;  // empty: the download goes through
    };
    // The lambdas below capture this by reference and run later in the loop, so it has to outlive
    // the list of cases.
    const QString dl = downloadDir();
    std::vector<Case> cases = {
        {"missing", [] {}, ""},
        {"a link to a folder elsewhere", [&] { QFile::link(path("elsewhere"), dl); }, "the update folder is not a folder"},
        {"a link to nothing", [&] { QFile::link(path("nowhere"), dl); }, "the update folder is not a folder"},
        {"writable by others", [&] { QDir().mkpath(dl); ::chmod(QFile::encodeName(dl).constData(), 0777); },
         "others may write in the update folder"},
        {"writable by the group", [&] { QDir().mkpath(dl); ::chmod(QFile::encodeName(dl).constData(), 0770); },
         "others may write in the update folder"},
        {"a file", [&] { writeFile(dl, "x"); }, "the update folder is not a folder"},
    };
    // (only the superuser can hand a folder to another user)
    if (::geteuid() == 0)
        cases.push_back({"another user's", [&] { QDir().mkpath(dl); ASSERT_EQ(::chown(QFile::encodeName(dl).constData(), 65534, 65534), 0); },
                         "the update folder belongs to another user"});
    server.route("/dl/nakshara-425141.zip", archive);
    for (const auto& c : cases) {
        // The case before may have left a folder, a link or a plain file at this path. The first
        // call clears a folder, and the second unlinks a link or a file, which the first can't
        // remove.
        QDir(dl).removeRecursively();
        QFile::remove(dl);
        c.make();
        // The server's count runs on across the cases, so a refusal is judged by the count not
        // moving, rather than by its being zero.
        const int before = server.count("/dl/nakshara-425141.zip");
        auto d = await<TarviDownload>([&](auto cb) { tarviDownload(*link, offer(archive.size()), nullptr, cb); });
        ASSERT_TRUE(d.has_value()) << c.name;
        EXPECT_EQ(d->error, c.error) << c.name;
        // For the folder that is a link to this place, an empty listing proves that nothing was
        // written through the link before the refusal.
        EXPECT_TRUE(elsewhere().isEmpty()) << c.name;
        if (c.error.isEmpty()) {
            // The mask keeps the permission and set-id bits and drops the file type. In the one
            // case that succeeds the folder did not exist, so 0700 is the mode the download itself
            // gave it.
            EXPECT_EQ(modeOf(dl) & 07777, 0700u) << c.name;
            EXPECT_EQ(readFile(d->file), archive);
        } else {
            EXPECT_EQ(server.count("/dl/nakshara-425141.zip"), before) << c.name;  // nothing fetched
        }
    }
}

// Links planted at the names the program writes are replaced, never followed.
TEST_F(HostileUpdate, PlantedLinksInTheFolderAreNotFollowed) {
    // The update folder has to exist before links can be planted in it, since QFile::link needs
    // the parent folder to be there.
    ASSERT_FALSE(tarviUpdateDir(*link).isEmpty());
    const QString dl = downloadDir();
    // One link for each stage: the partial download, the script that is started, and the archive
    // copy the script's install uses. All three point at the victim, so following any one would
    // overwrite it.
    for (const char* name : {"nakshara-425141.zip.part", "nakshara_apply.sh", "nakshara-install.zip"})
        ASSERT_TRUE(QFile::link(path("victim"), dl + "/" + name));
    server.route("/dl/nakshara-425141.zip", archive);
    auto ok = await<bool>([&](auto cb) { runTarviUpdate(*link, offer(archive.size()), nullptr, cb); });
    EXPECT_TRUE(ok.value_or(false));
    victimUntouched();
    // The planted links must not stop the update either: the install is started exactly once.
    EXPECT_EQ(started.size(), 1u);
    for (const char* name : {"nakshara_apply.sh", "nakshara-install.zip"}) {
        // modeOf does not follow links, so this holds only if the link was replaced by a real file
        // at the same name.
        EXPECT_TRUE(S_ISREG(modeOf(dl + "/" + name))) << name;
    }
    EXPECT_EQ(readFile(dl + "/nakshara-install.zip"), archive);
}

// A waiting record is installed only for a file in the program's own
// folder, of the size and digest it gives; anything else is discarded.
TEST_F(HostileUpdate, AWaitingInstallTrustsOnlyItsOwnFolderAndDigest) {
    ASSERT_FALSE(tarviUpdateDir(*link).isEmpty());
    const QString dl = downloadDir();
    const QString mine = dl + "/nakshara-425141.zip";
    // The file name is the same as the one inside the folder, so only the location can be the
    // reason for refusing it.
    const QString outside = path("elsewhere/nakshara-425141.zip");
    struct Case {
        const char* name;
        std::function<std::string()> make;  // writes files, gives the record
        bool installed;
    };
    // The first case is the control: the same archive, size and digest are accepted when nothing
    // is wrong. Each later case departs from it in one respect.
    const std::vector<Case> cases = {
        {"sound", [&] { writeFile(mine, archive); return ready(mine, archive.size(), shaOf(archive)); }, true},
        {"outside the folder", [&] { writeFile(outside, archive); return ready(outside, archive.size(), shaOf(archive)); }, false},
        {"climbing out of it", [&] {
             writeFile(path("support/nakshara-425141.zip"), archive);
             // The path starts with the update folder's own text and leaves it through "..", so a
             // plain comparison of the beginning would let it pass.
             return ready(dl + "/../nakshara-425141.zip", archive.size(), shaOf(archive));
         }, false},
        {"a link in it to a file outside", [&] {
             writeFile(outside, archive);
             // The path text lies in the folder, and size and digest match what the link leads to.
             // Only looking at the link itself, or at where it resolves, can refuse this one.
             QFile::link(outside, mine);
             return ready(mine, archive.size(), shaOf(archive));
         }, false},
        {"without size and digest", [&] {
             writeFile(mine, archive);
             // A record with neither size nor digest must count as a mismatch, not as a check that
             // may be skipped.
             return R"({"build":425141,"path":")" + mine.toStdString() + R"("})";
         }, false},
        {"another digest", [&] { writeFile(mine, other); return ready(mine, other.size(), shaOf(archive)); }, false},
        {"another size", [&] { writeFile(mine, archive); return ready(mine, archive.size() + 1, shaOf(archive)); }, false},
        {"a digest in capitals", [&] {
             writeFile(mine, archive);
             // The bytes are the right ones and only the letter case of the hex differs, so the
             // digest must be matched in its exact lower-case form.
             return ready(mine, archive.size(), QString::fromStdString(shaOf(archive)).toUpper().toStdString());
         }, false},
        {"a hostile archive", [&] {
             // The record's size and digest are those of this very archive, so they pass, and the
             // refusal has to come from the archive's contents: its second entry climbs two levels
             // up.
             const QByteArray bad = zipBytes(path("bad.zip"), {{"nakshara/x", "x"}, {"../../evil", "x"}});
             writeFile(mine, bad);
             return ready(mine, bad.size(), shaOf(bad));
         }, false},
    };
    for (const auto& c : cases) {
        // Every case starts from a new link with the recorded starts, quits, files and "tried"
        // mark cleared. Otherwise the accepted first case would leave its start and quit behind
        // for the refused ones.
        freshLink();
        started.clear();
        quits = 0;
        QFile::remove(mine);
        QFile::remove(outside);
        settings->writeText("tarvi.update.tried", "");
        // make() has to run after the two removals above, because it writes the files its record
        // names.
        settings->writeText("tarvi.update.ready", c.make());
        tarviCheckForUpdates(*link);
        // A refusal gives no signal to wait for, so the event loop simply runs for a fixed time
        // before the results are read.
        QTest::qWait(150);
        EXPECT_EQ(started.size(), c.installed ? 1u : 0u) << c.name;
        EXPECT_EQ(quits, c.installed ? 1 : 0) << c.name;
        // A refused record is cleared, so it is not met again at the next check, and the build is
        // not marked as tried.
        if (!c.installed) {
            EXPECT_EQ(setting("tarvi.update.ready"), "") << c.name;
            EXPECT_EQ(setting("tarvi.update.tried"), "") << c.name;
        }
        EXPECT_EQ(readFile(outside).isEmpty() || readFile(outside) == archive, true) << c.name;  // never removed or changed
        victimUntouched();
    }
}

// An archive changed after its download (the waiting install, the exit hook
// and "Restart now" alike) is not installed.
TEST_F(HostileUpdate, AnArchiveSwappedAfterItsDownloadIsNotInstalled) {
    // If the sizes differed, the size check alone would catch the swap and the digest would go
    // untested.
    ASSERT_EQ(archive.size(), other.size());
    Dyn doc = Dyn::parse(R"({"apps":[{"id":"dishava","name":"Dishava"},{"id":"nakshara","name":"Vediza Nakshara"}]})");
    // Index 1 is the nakshara entry in the list above; changing the order of the two apps would
    // put the offer on the wrong one.
    doc["apps"][1]["windows"] = Dyn::object({{"build", 425141},
                                             {"zip", server.url("/dl/nakshara-425141.zip").toStdString()},
                                             {"size", archive.size()}});
    server.route("/static/tarvi-apps.json", QByteArray::fromStdString(writeJson(doc)));
    server.route("/dl/nakshara-425141.zip", archive);
    bool done = false;
    tarviCheckForUpdates(*link, [&] { done = true; });
    (void)QTest::qWaitFor([&] { return done; }, 5000);
    // The notice appears once the download is done, and its action is used below, so there is no
    // point in going on without it.
    ASSERT_EQ(notices.size(), 1u);
    const QString file = downloadDir() + "/nakshara-425141.zip";
    // Proves that the sound archive arrived at this path, so the write that follows really is a
    // swap of the downloaded file.
    ASSERT_EQ(readFile(file), archive);
    writeFile(file, other);  // same size, other content
    notices[0].action();     // "Restart now"
    // Both ways to install are tried on the same swapped file, and the checks below cover them
    // together: neither may start anything, quit the program or mark the build as tried.
    tarviRunExitHook(*link);      // the window closes
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(setting("tarvi.update.tried"), "");
}

class HostileArchives : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString at(const QString& rel) const { return tmp.path() + "/" + rel; }
    // Numbers the files z0.zip, z1.zip and so on, so that several archives can live side by side
    // in one test without overwriting each other.
    std::string zip(const std::vector<ZipEntry>& entries) {
        const QString p = at("z" + QString::number(n_++) + ".zip");
        EXPECT_TRUE(writeZip(p.toStdString(), entries));
        return p.toStdString();
    }
    int n_ = 0;
    // Everything under the temporary folder except the zips and `under`.
    QStringList outside(const QString& under) const {
        QStringList out;
        // The System flag makes broken links show up as well, and the iterator does not descend
        // through links by default, so a stray link is listed as itself.
        QDirIterator it(tmp.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            // These are prefix matches: "out_" leaves out out_0, out_1 and out_sound in one go.
            if (!p.endsWith(".zip") && !p.startsWith(at(under)) && !p.startsWith(at("real")) && !p.startsWith(at("via")))
                out << p;
        }
        return out;
    }
};

TEST_F(HostileArchives, DamagedLinkedOrHugeArchivesAreRefused) {
    const std::string sound = zip({{"app/", "", ZipEntry::Dir}, {"app/a.txt", std::string(5000, 'a')}, {"app/b.txt", "b"}});
    QByteArray bytes = readFile(QString::fromStdString(sound));
    // A zip without a comment ends in a 22-byte end record that leads to its directory. Cutting 40
    // bytes removes that record whole.
    writeFile(at("truncated.zip"), bytes.left(bytes.size() - 40));
    writeFile(at("cut_in_data.zip"), bytes.left(bytes.size() / 2));
    QByteArray flipped = bytes;
    // The first match is the name in the entry's local header, which stands before the data; the
    // directory repeats the name only near the end of the file.
    const int inData = flipped.indexOf("app/a.txt") + 40;  // inside the first file's compressed data
    // XOR with a value other than zero is sure to change the byte. The archive's structure stays
    // whole, so the expected error is "damaged archive" and not "not an archive".
    flipped[inData] = static_cast<char>(flipped[inData] ^ 0x5a);
    writeFile(at("corrupted.zip"), flipped);
    // 40 << 20 is 41,943,040 zero bytes, which pack into a very small file. The cap is worked out
    // from that packed size, so the ratio is what gets it refused.
    const std::string bomb = zip({{"app/", "", ZipEntry::Dir}, {"app/zeros", std::string(40 << 20, '\0')}});
    const long long bombSize = QFileInfo(QString::fromStdString(bomb)).size();
    struct Case {
        std::string name, zip;
        long long max;
        std::string error;  // a piece of it
    };
    // In the first case deep/t leads to the output folder and deep/u, through it, to the folder
    // above, so deep/u/evil would land beside the output. The error names deep/t because the first
    // link already stops it.
    const std::vector<Case> cases = {
        {"a chain of links", zip({{"deep/", "", ZipEntry::Dir}, {"deep/t", "..", ZipEntry::Symlink},
                                  {"deep/u", "t/..", ZipEntry::Symlink}, {"deep/u/evil", "x"}}),
         kTarviMaxUnpackedBytes, "links are not allowed: deep/t"},
        {"a link inside", zip({{"app/a", "x"}, {"app/l", "a", ZipEntry::Symlink}}), kTarviMaxUnpackedBytes,
         "links are not allowed: app/l"},
        {"truncated", at("truncated.zip").toStdString(), kTarviMaxUnpackedBytes, "not an archive"},
        {"cut in its data", at("cut_in_data.zip").toStdString(), kTarviMaxUnpackedBytes, "not an archive"},
        {"corrupted", at("corrupted.zip").toStdString(), kTarviMaxUnpackedBytes, "damaged archive"},
        {"a bomb", bomb, tarviUnpackCap(bombSize), "too large"},
    };
    for (const auto& c : cases) {
        // The case's index is its distance from the start of the vector, so the third case unpacks
        // to out_2. This works only while c is a reference; a copy would have an unrelated
        // address.
        const QString out = at("out_" + QString::number(&c - cases.data()));
        EXPECT_NE(tarviCheckArchive(c.zip, c.max).find(c.error), std::string::npos) << c.name << ": " << tarviCheckArchive(c.zip, c.max);
        // The check alone and the unpacking must refuse for the same reason, so a caller that
        // skips the check is still held to it.
        const std::string err = tarviUnpack(c.zip, out.toStdString(), c.max);
        EXPECT_NE(err.find(c.error), std::string::npos) << c.name << ": " << err;
        EXPECT_TRUE(QDir(out).isEmpty()) << c.name;  // nothing unpacked
    }
    EXPECT_TRUE(outside("out_").isEmpty()) << outside("out_").join(",").toStdString();
    // The control: the archive that the damaged copies were made from unpacks in full.
    EXPECT_EQ(tarviUnpack(sound, at("out_sound").toStdString()), "");
    EXPECT_EQ(readFile(at("out_sound/app/a.txt")), QByteArray(5000, 'a'));
}

// Sound archives unpack: names outside ASCII, a target folder reached
// through a link; modes lose set-uid, set-gid and others' write bits and
// keep the owner's execute bit.
TEST_F(HostileArchives, SoundArchivesUnpackWithSafeModes) {
    // Traced by the modes expected below: 06777 loses 06000 and 0022 and ends as 0755, the
    // folder's 0777 also becomes 0755, and the read-only 0444 gains the owner's write bit to give
    // 0644.
    const std::string z = zip({{"app/", "", ZipEntry::Dir, 0777},
                               {"app/नक्शा.json", "{}", ZipEntry::File, 0644},
                               {"app/nakshara", "#!/bin/sh\n", ZipEntry::File, 0700},
                               {"app/suid", "x", ZipEntry::File, 06777},
                               {"app/plain", "x", ZipEntry::File, 0444}});
    ASSERT_TRUE(QDir().mkpath(at("real")));
    ASSERT_TRUE(QFile::link(at("real"), at("via")));
    // Written through the link and read back below through the real folder, which shows that a
    // link leading to the target is accepted, unlike links inside an archive.
    EXPECT_EQ(tarviUnpack(z, at("via/work").toStdString()), "");
    const QString app = at("real/work/app");
    EXPECT_EQ(readFile(app + "/नक्शा.json"), "{}");
    struct Mode {
        const char* name;
        mode_t mode;
    };
    // The empty name stands for the app folder itself.
    for (const Mode& m : {Mode{"", 0755}, Mode{"/nakshara", 0700}, Mode{"/suid", 0755}, Mode{"/plain", 0644},
                          Mode{"/नक्शा.json", 0644}})
        EXPECT_EQ(modeOf(app + m.name) & 07777, m.mode) << m.name;
    // the command gives the same, with its own cap
    QProcess p;
    // The entries hold 2 + 10 + 1 + 1 = 14 bytes in all, so a cap of 100 lets them through and the
    // cap of 5 further down does not.
    p.start(NAKSHARA_BIN, {"unpack", QString::fromStdString(z), at("cmd"), "--max", "100"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    p.start(NAKSHARA_BIN, {"unpack", QString::fromStdString(z), at("cmd2"), "--max", "5"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(p.readAllStandardError(), "nakshara: unpack: too large\n");
}

// The installer's copy never writes through a link standing in the
// installation, and refuses a link in what it copies.
TEST_F(HostileArchives, TheCopyReplacesLinksInsteadOfFollowingThem) {
    writeFile(at("victim"), "mine");
    ASSERT_TRUE(QDir().mkpath(at("outside")));
    ASSERT_TRUE(QDir().mkpath(at("dest")));
    // One link stands where a file will be copied and the next where a folder will be. Following
    // them would overwrite the victim or put x.so into "outside".
    ASSERT_TRUE(QFile::link(at("victim"), at("dest/nakshara")));
    ASSERT_TRUE(QFile::link(at("outside"), at("dest/lib")));
    writeFile(at("src/nakshara"), "new program");
    writeFile(at("src/lib/x.so"), "lib");
    // Not part of the source, so it shows that copying adds and replaces but does not clear the
    // rest of the installation.
    writeFile(at("dest/keep.txt"), "kept");
    EXPECT_EQ(tarviCopyTree(at("src").toStdString(), at("dest").toStdString()), "");
    EXPECT_EQ(readFile(at("victim")), "mine");
    EXPECT_TRUE(QDir(at("outside")).isEmpty());
    EXPECT_EQ(readFile(at("dest/nakshara")), "new program");
    EXPECT_FALSE(QFileInfo(at("dest/nakshara")).isSymLink());
    EXPECT_FALSE(QFileInfo(at("dest/lib")).isSymLink());
    EXPECT_EQ(readFile(at("dest/lib/x.so")), "lib");
    EXPECT_EQ(readFile(at("dest/keep.txt")), "kept");
    // Added only after the first copy, so that one tests links in the destination and the second
    // call tests a link in the source.
    ASSERT_TRUE(QFile::link(at("victim"), at("src/sneaky")));
    EXPECT_NE(tarviCopyTree(at("src").toStdString(), at("dest").toStdString()).find("a link in the update"), std::string::npos);
    // exists() follows links and the victim exists, so this would notice a copied link as well as
    // a copied file.
    EXPECT_FALSE(QFileInfo::exists(at("dest/sneaky")));
}

}  // namespace
