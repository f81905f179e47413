// The installers: the PowerShell text exactly, the shell script run for real
// on a temporary installation, and the archive checks.
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "link/tarvi_archive.h"
#include "link/tarvi_installer.h"
#include "tarvi_fixture.h"
#include "zip_writer.h"

using namespace nak;
using nak::testing_support::readFile;
using nak::testing_support::writeFile;
using nak::testing_support::writeZip;
using nak::testing_support::ZipEntry;

namespace {

// This is the part of the script that does not depend on the paths: they enter through the
// variables on the line put before it, and only the pid 4242 is fixed here, so both calls below
// must pass 4242. Robocopy reports success with exit codes below 8, which is why only 8 and above
// throws. The text ends at the closing brace without a line break, because the restart line brings
// its own.
const std::string kScriptBody =
    "Wait-Process -Id 4242 -Timeout 120 -ErrorAction SilentlyContinue\r\n"
    "Start-Sleep -Milliseconds 700\r\n"
    "try {\r\n"
    "  if (Test-Path -LiteralPath $work) { Remove-Item -LiteralPath $work -Recurse -Force }\r\n"
    "  Expand-Archive -LiteralPath $zip -DestinationPath $work -Force -ErrorAction Stop\r\n"
    "  $src = Get-ChildItem -LiteralPath $work -Directory | Select-Object -First 1\r\n"
    "  if (-not $src) { throw 'empty update' }\r\n"
    "  robocopy $src.FullName $dest /E /R:5 /W:1 /NFL /NDL /NJH /NJS /NP | Out-Null\r\n"
    "  if ($LASTEXITCODE -ge 8) { throw \"copy failed (robocopy $LASTEXITCODE)\" }\r\n"
    "  Remove-Item -LiteralPath $work -Recurse -Force -ErrorAction SilentlyContinue\r\n"
    "  Remove-Item -LiteralPath $zip -Force -ErrorAction SilentlyContinue\r\n"
    "} catch {\r\n"
    "  Add-Content -LiteralPath ($zip + '.log') -Value ((Get-Date -Format 'yyyy-MM-dd HH:mm:ss') + ' ' + $_)\r\n"
    "}";

TEST(PowerShellScript, ExactText) {
    // The arguments run dest, exe, pid, restart, work, zip, while the script's first line assigns
    // zip, work, dest, exe. The whole text is compared, so a change to the generated script has to
    // be repeated here.
    const std::string s = tarviApplyScript("C:\\Apps\\Nakshara", "C:\\Apps\\Nakshara\\nakshara.exe", 4242, true,
                                           "C:\\T\\tarvi_updates\\unpacked_nakshara", "C:\\T\\tarvi_updates\\nakshara-425141.zip");
    EXPECT_EQ(s,
              "$zip = 'C:\\T\\tarvi_updates\\nakshara-425141.zip'; $work = 'C:\\T\\tarvi_updates\\unpacked_nakshara'; "
              "$dest = 'C:\\Apps\\Nakshara'; $exe = 'C:\\Apps\\Nakshara\\nakshara.exe'\r\n" +
                  kScriptBody + "\r\nStart-Process -FilePath $exe");
    // One-letter values show at once if two paths are swapped, as "d" must land in $dest and "w"
    // in $work. Without a restart the script stops at the brace of the catch block.
    const std::string noRestart = tarviApplyScript("d", "e", 4242, false, "w", "z");
    EXPECT_EQ(noRestart, "$zip = 'z'; $work = 'w'; $dest = 'd'; $exe = 'e'\r\n" + kScriptBody);
}

// PowerShell accepts the typographic marks U+2018 to U+201B as single quotes too, so each of them
// is doubled with itself, just like the plain one: O'Brien becomes O''Brien.
TEST(PowerShellScript, EveryQuoteThatEndsAStringIsDoubled) {
    struct Case {
        std::string path, quoted;
    };
    // A dollar sign, a backquote and a line break stay as they are, since a single-quoted string
    // expands nothing. In the last row the text itself starts with a quote, which gives three in a
    // row: the opening one and the doubled pair.
    for (const Case& c : std::vector<Case>{
             {"C:\\Users\\O'Brien\\app", "'C:\\Users\\O''Brien\\app'"},
             {"C:\\My Apps\\$env:x `n", "'C:\\My Apps\\$env:x `n'"},
             {"a\nb", "'a\nb'"},
             {"it\u2019s \u2018x\u2019 \u201a\u201b", "'it\u2019\u2019s \u2018\u2018x\u2019\u2019 \u201a\u201a\u201b\u201b'"},
             {"\u201c\u201d", "'\u201c\u201d'"},  // double typographic quotes do not end it
             {"'; Remove-Item C:\\ -Recurse; '", "'''; Remove-Item C:\\ -Recurse; '''"},
         })
        EXPECT_EQ(psQuote(c.path), c.quoted) << c.path;
    // Checks that the script builder really passes its paths through the quoting, and not only
    // that the quoting works by itself.
    const std::string s = tarviApplyScript("D\\O'Neil", "x", 1, false, "w", "z");
    EXPECT_NE(s.find("$dest = 'D\\O''Neil';"), std::string::npos);
}

TEST(ShellQuote, AnyCharacterStaysInsideTheWord) {
    EXPECT_EQ(shQuote("a b"), "'a b'");
    // Nothing can be escaped inside single quotes in sh, so a quote has to close the word, add \'
    // outside it and open it again: it's becomes 'it'\''s'.
    EXPECT_EQ(shQuote("it's"), "'it'\\''s'");
    EXPECT_EQ(shQuote("$x `y` \\ \n"), "'$x `y` \\ \n'");
}

TEST(ArchiveNames, InsideTheFolderOnly) {
    // Two dots count only when they are a whole path component, so "a..b" is an ordinary name, and
    // a leading "./" does no harm.
    for (const char* ok : {"nakshara/", "nakshara/bin/nakshara", "./a", "a..b"}) EXPECT_TRUE(tarviSafeEntryName(ok)) << ok;
    // A ".." component is refused even where the path would stay inside, as in "a/b/../c".
    // Backslashes count as separators, and a drive prefix, a control character or an empty name is
    // refused on every platform.
    for (const char* bad : {"", "/etc/passwd", "\\x", "../x", "a/../../x", "a\\..\\..\\x", "C:/x", "c:x", "a/..", "a/b/../c", "x\ty"})
        EXPECT_FALSE(tarviSafeEntryName(bad)) << bad;
    EXPECT_TRUE(tarviSafeLinkTarget("app/lib/libx.so", "libx.so.1"));
    // The target is resolved from the folder that holds the link: app/lib plus ../bin/y gives
    // app/bin/y, which is still inside.
    EXPECT_TRUE(tarviSafeLinkTarget("app/lib/libx.so", "../bin/y"));
    // The link lies two folders deep and the target climbs three, so it leaves the root.
    EXPECT_FALSE(tarviSafeLinkTarget("app/lib/libx.so", "../../../etc"));
    EXPECT_FALSE(tarviSafeLinkTarget("app/x", "/etc/passwd"));
    // A link at the top level has no folder above it to climb to, so a single ".." is already too
    // much.
    EXPECT_FALSE(tarviSafeLinkTarget("x", ".."));
}

class Archives : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    // Writes the entries to a new archive and returns its path. The counter gives a0.zip, a1.zip
    // and so on, so that several archives in one test do not overwrite each other. EXPECT is used
    // because ASSERT cannot leave a function that returns a value.
    std::string zip(const std::vector<ZipEntry>& entries) {
        const std::string p = (tmp.path() + "/a" + QString::number(n_++) + ".zip").toStdString();
        EXPECT_TRUE(writeZip(p, entries));
        return p;
    }
    int n_ = 0;
};

TEST_F(Archives, CheckRefusesHostileEntries) {
    // An empty string means the archive is accepted; otherwise the string is the reason for
    // refusing it.
    EXPECT_EQ(tarviCheckArchive(zip({{"nakshara/", "", ZipEntry::Dir}, {"nakshara/a.txt", "new"}})), "");
    // The first row's link points to a file inside the folder and is refused all the same, so this
    // check is stricter than tarviSafeLinkTarget.
    for (const auto& bad : std::vector<std::vector<ZipEntry>>{
             {{"nakshara/a.txt", "new"}, {"nakshara/l", "a.txt", ZipEntry::Symlink}},  // no links at all
             {{"nakshara/a.txt", "x"}, {"../evil.txt", "x"}},
             {{"nakshara/../../evil.txt", "x"}},
             {{"/tmp/evil.txt", "x"}},
             {{"nakshara/l", "../../outside", ZipEntry::Symlink}},
             {{"nakshara/l", "/etc/passwd", ZipEntry::Symlink}},
         })
        EXPECT_NE(tarviCheckArchive(zip(bad)), "") << bad.back().name;
    // The text starts with the signature of a zip entry but has no archive structure behind it, so
    // looking at the first bytes alone would not be enough.
    writeFile(tmp.path() + "/junk.zip", "PK\x03\x04 this is not a zip at all");
    EXPECT_NE(tarviCheckArchive((tmp.path() + "/junk.zip").toStdString()), "");
    EXPECT_NE(tarviCheckArchive((tmp.path() + "/missing.zip").toStdString()), "");
}

TEST_F(Archives, UnpackCommandRefusesClimbingEntries) {
    // The harmless entry comes first on purpose: a command that wrote entries until it met the bad
    // one would leave a.txt behind.
    const std::string z = zip({{"nakshara/a.txt", "x"}, {"nakshara/../../evil.txt", "x"}});
    QProcess p;
    p.start(NAKSHARA_BIN, {"unpack", QString::fromStdString(z), tmp.path() + "/out/work"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_NE(p.exitCode(), 0);
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/out/work/nakshara/a.txt"));
    EXPECT_FALSE(QFileInfo::exists(tmp.path() + "/evil.txt"));
    // The archive has no entry for nakshara/b/, and out/w2 does not exist yet, so the command has
    // to create the missing parent folders itself.
    const std::string good = zip({{"nakshara/", "", ZipEntry::Dir}, {"nakshara/b/c.txt", "c"}});
    p.start(NAKSHARA_BIN, {"unpack", QString::fromStdString(good), tmp.path() + "/out/w2"});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(readFile(tmp.path() + "/out/w2/nakshara/b/c.txt"), "c");
}

// The shell installer, run for real in a folder whose name holds a quote,
// blanks, "$", a backquote and a newline.
class ShellInstaller : public ::testing::Test {
protected:
    QTemporaryDir tmp;
    QString root, dest, dl, zipPath, work, marker, exe;

    void SetUp() override {
        // Each odd character breaks a different kind of careless quoting: the apostrophe ends a
        // single-quoted word, $HOME and the backquotes expand inside double quotes, and the
        // newline ends an unquoted command.
        root = tmp.path() + "/it's a $HOME `id` \n dir";
        dest = root + "/install";
        dl = root + "/dl";
        zipPath = dl + "/nakshara-425141.zip";
        work = dl + "/unpacked_nakshara";
        marker = root + "/restarted";
        exe = dest + "/nakshara";
        ASSERT_TRUE(QDir().mkpath(dest));
        ASSERT_TRUE(QDir().mkpath(dl));
        // The "program" only leaves a mark when it is restarted.
        writeFile(exe, ("#!/bin/sh\necho old > " + shQuote(marker.toStdString()) + "\n").c_str());
        // A written file is not executable by itself, and the script could not start the program
        // without this bit.
        QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The archive of the successful update replaces data.txt and does not contain keep.txt,
        // which shows that the copy adds and overwrites but does not delete.
        writeFile(dest + "/data.txt", "old data");
        writeFile(dest + "/keep.txt", "kept");
    }

    // Runs the script to its end; the pid waited for has already exited.
    void run(bool restart) {
        QProcess gone;
        gone.start("/bin/true");
        gone.waitForFinished();
        // QProcess gives 0 as the id once the process has ended. A 0 must not reach the script,
        // because "kill -0 0" asks about the script's own process group, which exists.
        const qint64 pid = gone.processId() ? gone.processId() : 1999999;
        const std::string s = tarviApplyShellScript(dest.toStdString(), exe.toStdString(), pid, restart,
                                                    work.toStdString(), zipPath.toStdString(), NAKSHARA_BIN);
        const QString script = dl + "/nakshara_apply.sh";
        writeFile(script, QByteArray::fromStdString(s));
        QProcess sh;
        sh.start("/bin/sh", {script});
        ASSERT_TRUE(sh.waitForFinished(30000));
        // Only a crash of the shell is caught here. Whether the update worked is read by each test
        // from the files and the log.
        EXPECT_EQ(sh.exitStatus(), QProcess::NormalExit);
    }
};

TEST_F(ShellInstaller, CopiesTheFirstFolderOverTheInstallationAndRestarts) {
    // The new program writes "new" where the installed one writes "old", so the marker tells which
    // of the two was restarted.
    ASSERT_TRUE(writeZip(zipPath.toStdString(),
                         {{"nakshara/", "", ZipEntry::Dir},
                          {"nakshara/nakshara", "#!/bin/sh\necho new > " + shQuote(marker.toStdString()) + "\n"},
                          {"nakshara/data.txt", "new data"},
                          {"nakshara/assets/i18n.json", "{}"}}));
    run(true);
    EXPECT_EQ(readFile(dest + "/data.txt"), "new data");
    EXPECT_EQ(readFile(dest + "/assets/i18n.json"), "{}");
    EXPECT_EQ(readFile(dest + "/keep.txt"), "kept");
    // After success the work folder and the archive are removed and no log is written. A log file
    // therefore means that something failed.
    EXPECT_FALSE(QFileInfo::exists(work));
    EXPECT_FALSE(QFileInfo::exists(zipPath));
    EXPECT_FALSE(QFileInfo::exists(zipPath + ".log"));
    (void)QTest::qWaitFor([&] { return QFileInfo::exists(marker); }, 5000);
    EXPECT_EQ(readFile(marker), "new\n");
    EXPECT_TRUE(QFileInfo::exists(root + "/install"));  // nothing was taken apart by the odd name
}

TEST_F(ShellInstaller, AFailingCopyLeavesTheOldFolderAndWritesTheLog) {
    // The archive has a folder where the installation has a file: the copy fails.
    writeFile(dest + "/plugins", "a file");
    // The entry needs plugins to be a folder, and a file of that name is in the way.
    ASSERT_TRUE(writeZip(zipPath.toStdString(), {{"nakshara/", "", ZipEntry::Dir},
                                                 {"nakshara/plugins/p.so", "p"}}));
    run(false);
    EXPECT_EQ(readFile(dest + "/data.txt"), "old data");
    EXPECT_EQ(readFile(dest + "/plugins"), "a file");
    EXPECT_TRUE(QFileInfo::exists(exe));
    // The archive stays after a failure, unlike after success.
    EXPECT_TRUE(QFileInfo::exists(zipPath));
    const QByteArray log = readFile(zipPath + ".log");
    EXPECT_TRUE(log.contains(" copy failed (")) << log.toStdString();
    // The log line starts with the date and time in the same form as the PowerShell script writes
    // it, followed by a blank and the message.
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d ").match(QString(log)).hasMatch());
    EXPECT_FALSE(QFileInfo::exists(marker));  // no restart asked
}

TEST_F(ShellInstaller, AHostileArchiveIsNotUnpacked) {
    ASSERT_TRUE(writeZip(zipPath.toStdString(), {{"nakshara/data.txt", "new"}, {"../../evil.txt", "x"}}));
    run(false);
    EXPECT_EQ(readFile(dest + "/data.txt"), "old data");
    // From dl/unpacked_nakshara two steps up lead to the root folder, so this is where the entry
    // would have landed.
    EXPECT_FALSE(QFileInfo::exists(root + "/evil.txt"));
    EXPECT_TRUE(readFile(zipPath + ".log").contains("unpack failed"));
}

TEST_F(ShellInstaller, AnArchiveWithoutAFolderIsAnEmptyUpdate) {
    // The script copies the first folder it finds in the unpacked archive. A file lying loose at
    // the top gives it none, and it reports the same "empty update" as the PowerShell script.
    ASSERT_TRUE(writeZip(zipPath.toStdString(), {{"loose.txt", "x"}}));
    run(false);
    EXPECT_TRUE(readFile(zipPath + ".log").contains("empty update"));
    EXPECT_EQ(readFile(dest + "/data.txt"), "old data");
}

}  // namespace
