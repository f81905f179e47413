#pragma once
// Plot links from the family's sibling apps. A link is a set of query
// parameters (the key "from" is dropped). The program's first instance
// listens on a local socket; a second start of the program hands its link
// to the running one and exits.
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "store/plan_store.h"

class QLocalServer;

namespace nak {

using LinkMap = PlanStore::LinkMap;

// The link among the program's arguments (argv[0] left out): the first
// argument that is a URL with a query ("nakshara://plot?l=40&b=60", or a bare
// "?l=40&b=60"); empty when there is none.
LinkMap linkFromArgs(const QStringList& args);
// The query items of one link text, "from" removed; empty when it has none.
LinkMap linkFromUrl(const QString& url);

// The name of the local socket the running instance listens on: one per
// user, display (or session, without one) and settings location, so a start
// on another display or with another settings folder opens a window of its
// own instead of handing its plot to a window elsewhere.
QString defaultLinkServerName();
// The same from its parts (the name holds a digest of display and settings).
QString linkServerName(const QString& user, const QString& display, const QString& settingsPath);

// What became of a link handed to a running instance.
enum class HandOff {
    none,       // no instance runs (or it did not answer): the caller opens its own window
    delivered,  // the running instance has it whole
    refused,    // it runs but would not take this link (too large, not readable): nothing changed there
};

// Links are small by nature: nothing larger is handed over.
inline constexpr qint64 kMaxHandedLink = qint64(1) << 20;

class IncomingLink : public QObject {
    Q_OBJECT
public:
    explicit IncomingLink(QString serverName = defaultLinkServerName(), QObject* parent = nullptr);
    ~IncomingLink() override;

    // Hands link to a running instance, waiting at most timeoutMs for each
    // step; a link over kMaxHandedLink is refused before it is sent.
    HandOff offer(const LinkMap& link, int timeoutMs = 1000) const;
    // True when a running instance took the link whole (the caller then exits).
    bool handOff(const LinkMap& link, int timeoutMs = 1000) const { return offer(link, timeoutMs) == HandOff::delivered; }
    // Starts listening for links from later starts; false when the socket
    // cannot be had.
    bool listen();
    bool isListening() const;

    // Registers a handler for links that arrive while running.
    void onNewLink(std::function<void(const LinkMap&)> handler);

signals:
    void linkArrived(const nak::LinkMap& link);

private:
    void accept();
    static bool readLink(const QByteArray& data, LinkMap& link);
    void emitLink(const LinkMap& link);

    QString name_;
    QLocalServer* server_ = nullptr;
    std::vector<std::function<void(const LinkMap&)>> handlers_;
};

// The start-up link: the link among args, for a store's init.
inline LinkMap initialLink(const QStringList& args) { return linkFromArgs(args); }

}  // namespace nak
