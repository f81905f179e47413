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

// The name of the local socket the running instance listens on.
QString defaultLinkServerName();

class IncomingLink : public QObject {
    Q_OBJECT
public:
    explicit IncomingLink(QString serverName = defaultLinkServerName(), QObject* parent = nullptr);
    ~IncomingLink() override;

    // Hands link to a running instance; true when one took it (the caller
    // then exits). Waits at most timeoutMs.
    bool handOff(const LinkMap& link, int timeoutMs = 1000) const;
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
    void deliver(const QByteArray& data);

    QString name_;
    QLocalServer* server_ = nullptr;
    std::vector<std::function<void(const LinkMap&)>> handlers_;
};

// The start-up link: the link among args, for a store's init.
inline LinkMap initialLink(const QStringList& args) { return linkFromArgs(args); }

}  // namespace nak
