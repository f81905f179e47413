// Plot links from the command line and from a second start of the program.
#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <vector>
#include <thread>

#include "link/incoming_link.h"

using nak::IncomingLink;
using nak::LinkMap;

namespace {

// The process id keeps two runs of the suite at the same time off each other's sockets, and the
// tag separates the tests within one run: tag "stale" in process 4242 gives
// "nakshara-test-stale-4242".
QString testServerName(const char* tag) {
    return QStringLiteral("nakshara-test-%1-%2").arg(QString::fromLatin1(tag)).arg(::getpid());
}

// Escapes in values are decoded, so n%2Cw comes out as "n,w". A bare query without the scheme is
// read too, and a link with no items, or with "from" alone, gives an empty map rather than an
// error.
TEST(LinkText, QueryItemsWithoutFrom) {
    struct Case {
        QString text;
        LinkMap want;
    };
    for (const Case& c : std::vector<Case>{
             {"nakshara://plot?l=40&b=60&from=compass", {{"l", "40"}, {"b", "60"}}},
             {"?facing=NE&roads=n%2Cw", {{"facing", "NE"}, {"roads", "n,w"}}},
             {"nakshara://plot?custom_name=My%20Studio&ne=cut", {{"custom_name", "My Studio"}, {"ne", "cut"}}},
             {"nakshara://plot", {}},
             {"nakshara://plot?from=compass", {}},
             {"", {}},
         })
        EXPECT_EQ(nak::linkFromUrl(c.text), c.want) << c.text.toStdString();
}

TEST(LinkText, FromTheArguments) {
    EXPECT_EQ(nak::linkFromArgs({}), LinkMap{});
    EXPECT_EQ(nak::linkFromArgs({"window"}), LinkMap{});
    // The question mark inside an option must not make it pass for a link; only l and b from the
    // real link may come back.
    EXPECT_EQ(nak::linkFromArgs({"--style=x?y", "nakshara://plot?l=30&b=45"}), (LinkMap{{"l", "30"}, {"b", "45"}}));
    // The first link is empty once "from" is dropped, so the result holds just the bearing of the
    // second.
    EXPECT_EQ(nak::initialLink({"nakshara://plot?from=x", "?bearing=100"}), (LinkMap{{"bearing", "100"}}));
}

TEST(IncomingLink, NoRunningInstanceTakesNothing) {
    // Nobody listens on this name, so the hand-over has to report false, which tells a starting
    // program that its link was not taken.
    IncomingLink client(testServerName("none"));
    EXPECT_FALSE(client.handOff({{"l", "40"}}, 200));
}

// The first instance listens; a second start hands its link over and is
// told to exit; the handlers get the link without "from", in order.
TEST(IncomingLink, SecondStartHandsItsLinkOver) {
    const QString name = testServerName("handoff");
    IncomingLink running(name);
    ASSERT_TRUE(running.listen());
    std::vector<std::string> order;
    LinkMap got;
    running.onNewLink([&](const LinkMap& l) {
        order.push_back("first");
        got = l;
    });
    running.onNewLink([&](const LinkMap&) { order.push_back("second"); });
    int signalled = 0;
    QObject::connect(&running, &IncomingLink::linkArrived, [&signalled](const LinkMap&) { ++signalled; });

    // -1 stands for "no answer yet"; the bool result later overwrites it with 0 or 1.
    std::atomic<int> result{-1};
    // handOff waits for the reply, while the listening side is served by the event loop of the
    // test's own thread. Called directly here, it would block the very loop that has to answer it.
    std::thread second([&] {
        IncomingLink starter(name);
        result = starter.handOff({{"l", "30"}, {"b", "45"}, {"from", "compass"}, {"custom_name", "Ünïcode ✓"}}, 3000);
    });
    // qWaitFor keeps the event loop turning while it waits; a plain join at this point would leave
    // the link unread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.load() != -1; }, 5000));
    second.join();
    EXPECT_EQ(result.load(), 1);
    // The handlers filled these plain variables on this thread, so they need no lock. "from" is
    // gone although the starter sent it, and the non-ASCII name has survived the trip.
    EXPECT_EQ(got, (LinkMap{{"l", "30"}, {"b", "45"}, {"custom_name", "Ünïcode ✓"}}));
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(signalled, 1);
}

// A long link (a custom business with a long room list) arrives whole; one
// past the cap is refused and the running window keeps what it had.
TEST(IncomingLink, LargeLinksArriveWholeOrAreRefused) {
    const QString name = testServerName("large");
    IncomingLink running(name);
    ASSERT_TRUE(running.listen());
    std::vector<LinkMap> got;
    running.onNewLink([&](const LinkMap& l) { got.push_back(l); });
    struct Case {
        size_t bytes;
        nak::HandOff want;
    };
    // The sizes are 102400, 921600 and 2097152 bytes, so the cap must lie somewhere above the
    // second and below the third.
    for (const Case& c : {Case{100 * 1024, nak::HandOff::delivered}, Case{900 * 1024, nak::HandOff::delivered},
                          Case{2 * 1024 * 1024, nak::HandOff::refused}}) {
        got.clear();
        // Whole rows of 22 bytes are added until the size is reached, so the first case ends at
        // 4655 rows, or 102410 bytes.
        std::string rooms;
        while (rooms.size() < c.bytes) rooms += "Office, Store, Pantry\n";
        std::atomic<int> result{-1};
        std::thread second([&] {
            IncomingLink starter(name);
            result = static_cast<int>(starter.offer({{"custom_rooms", rooms}, {"l", "30"}}, 5000));
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.load() != -1; }, 10000));
        second.join();
        EXPECT_EQ(result.load(), static_cast<int>(c.want)) << c.bytes;
        // A little more time in the event loop lets a late handler run, so a link applied after
        // its refusal would still show up below.
        QTest::qWait(20);
        if (c.want == nak::HandOff::delivered) {
            // This has to be an ASSERT, because got[0] on an empty vector would be undefined
            // behaviour.
            ASSERT_EQ(got.size(), 1u) << c.bytes;
            EXPECT_TRUE(got[0].at("custom_rooms") == rooms) << c.bytes;  // (a failure would print a megabyte)
            EXPECT_EQ(got[0].at("l"), "30");
        } else {
            EXPECT_TRUE(got.empty()) << c.bytes;
        }
    }
    // a raw line past the cap is answered "0", never cut and applied
    std::atomic<bool> done{false};
    // Written by the thread and read only after join, so it needs no lock.
    QByteArray answer;
    // A bare socket stands in for the starter, so the refusal seen here is the listening side's
    // own and does not depend on what offer does before sending.
    std::thread raw([&] {
        QLocalSocket s;
        s.connectToServer(name);
        if (s.waitForConnected(2000)) {
            s.write("{\"custom_rooms\":\"" + QByteArray(2 << 20, 'x') + "\"}\n");
            // write only queues the bytes, and this thread runs no event loop, so the socket has
            // to be pumped by hand until the queue is empty or a wait fails.
            while (s.bytesToWrite() > 0 && s.waitForBytesWritten(2000)) {
            }
            // The reply may arrive in pieces; reading before the newline is there could return
            // part of a line.
            while (!s.canReadLine() && s.waitForReadyRead(2000)) {
            }
            answer = s.readLine();
        }
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 10000));
    raw.join();
    EXPECT_EQ(answer, "0\n");
    // The last case of the loop left this empty, so an entry here could only come from the raw
    // line.
    EXPECT_TRUE(got.empty());
}

// The single-instance name: one per user, display and settings location.
TEST(IncomingLink, OneNamePerUserDisplayAndSettings) {
    const QString base = nak::linkServerName("asha", ":0", "/home/asha/.config/Tarvi/Nakshara.conf");
    EXPECT_TRUE(base.startsWith("nakshara-link-asha-"));
    EXPECT_EQ(base, nak::linkServerName("asha", ":0", "/home/asha/.config/Tarvi/Nakshara.conf"));
    for (const QString& other : {nak::linkServerName("ravi", ":0", "/home/asha/.config/Tarvi/Nakshara.conf"),
                                 nak::linkServerName("asha", ":1", "/home/asha/.config/Tarvi/Nakshara.conf"),
                                 nak::linkServerName("asha", "wayland-0", "/home/asha/.config/Tarvi/Nakshara.conf"),
                                 nak::linkServerName("asha", ":0", "/tmp/portable/Tarvi/Nakshara.conf")})
        EXPECT_NE(other, base) << other.toStdString();
    // Section 2 is the user part, after "nakshara" and "link". The slash and the newline each
    // become an underscore, so "a/b\n" turns into "a_b_".
    EXPECT_EQ(nak::linkServerName("a/b\n", ":0", "x").section('-', 2, 2), "a_b_");  // no path characters
    // from the environment: another settings folder or display is another name
    const QByteArray oldXdg = qgetenv("XDG_CONFIG_HOME"), oldDisplay = qgetenv("DISPLAY");
    // One variable changes between calls: the settings folder between one and two, the display
    // between two and five. Each inequality below therefore tests a single input.
    qputenv("XDG_CONFIG_HOME", "/tmp/one");
    qputenv("DISPLAY", ":0");
    const QString one = nak::defaultLinkServerName();
    qputenv("XDG_CONFIG_HOME", "/tmp/two");
    const QString two = nak::defaultLinkServerName();
    qputenv("DISPLAY", ":5");
    const QString five = nak::defaultLinkServerName();
    qputenv("XDG_CONFIG_HOME", oldXdg);
    qputenv("DISPLAY", oldDisplay);
    EXPECT_NE(one, two);
    EXPECT_NE(two, five);
}

TEST(IncomingLink, OnlyOneInstanceListens) {
    const QString name = testServerName("one");
    IncomingLink first(name);
    ASSERT_TRUE(first.listen());
    // the second finds the first alive (the system takes the probe's
    // connection even before the first instance's loop accepts it)
    IncomingLink second(name);
    // The failed attempt must also leave the first instance listening, which is why both sides are
    // checked afterwards.
    EXPECT_FALSE(second.listen());
    EXPECT_FALSE(second.isListening());
    EXPECT_TRUE(first.isListening());
}

TEST(IncomingLink, StaleSocketIsTakenOver) {
    const QString name = testServerName("stale");
    {
        // a server whose socket file is left behind
        QLocalServer crashed;
        crashed.setSocketOptions(QLocalServer::UserAccessOption);
        ASSERT_TRUE(crashed.listen(name));
        // The path is taken before close, which clears the server's name and removes its socket
        // file.
        const QString path = crashed.fullServerName();
        crashed.close();
        // recreate the leftover file the way a crash leaves it
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
    }
    IncomingLink running(name);
    // The leftover path would make a plain listen fail as already in use, so listen has to notice
    // that nobody answers there and clear it first.
    EXPECT_TRUE(running.listen());
    EXPECT_TRUE(running.isListening());
    QLocalServer::removeServer(name);
}

TEST(IncomingLink, GarbageIsIgnored) {
    const QString name = testServerName("garbage");
    IncomingLink running(name);
    ASSERT_TRUE(running.listen());
    int calls = 0;
    running.onNewLink([&calls](const LinkMap&) { ++calls; });
    std::atomic<bool> done{false};
    std::thread t([&] {
        QLocalSocket s;
        s.connectToServer(name);
        if (s.waitForConnected(2000)) {
            s.write("not json\n");
            s.waitForBytesWritten(2000);
            // The result is not checked: a reply, a disconnect or a timeout are all acceptable, as
            // long as no handler is called.
            s.waitForReadyRead(2000);
        }
        done = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return done.load(); }, 5000));
    t.join();
    // Events still queued are handled before counting, so a late call to the handler would be
    // seen.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

}  // namespace
