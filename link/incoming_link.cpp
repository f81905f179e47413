// Plot links: read from the command line, and handed from a second start of
// the program to the running one over a local socket.
#include "link/incoming_link.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QUrl>
#include <QUrlQuery>

namespace nak {

namespace {

// Nothing larger than this is a plot link.
constexpr qint64 kMaxLink = 64 * 1024;

}  // namespace

LinkMap linkFromUrl(const QString& text) {
    LinkMap out;
    const int q = text.indexOf('?');
    if (q < 0) return out;
    const QUrlQuery query(text.mid(q + 1));
    for (const auto& item : query.queryItems(QUrl::FullyDecoded)) {
        if (item.first.isEmpty()) continue;
        // When a key is repeated, its last value wins.
        out[item.first.toStdString()] = item.second.toStdString();
    }
    out.erase("from");
    return out;
}

LinkMap linkFromArgs(const QStringList& args) {
    for (const QString& a : args) {
        // Skips options, even those that contain a "?", and plain arguments such as file paths
        // without one.
        if (a.startsWith('-') || !a.contains('?')) continue;
        LinkMap m = linkFromUrl(a);
        if (!m.empty()) return m;
    }
    return {};
}

// Both starts have to arrive at the same name, or the second one cannot find the first.
QString defaultLinkServerName() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) user = qEnvironmentVariable("USERNAME");
    return QStringLiteral("nakshara-link-") + (user.isEmpty() ? QStringLiteral("user") : user);
}

IncomingLink::IncomingLink(QString serverName, QObject* parent) : QObject(parent), name_(std::move(serverName)) {}

IncomingLink::~IncomingLink() = default;

bool IncomingLink::handOff(const LinkMap& link, int timeoutMs) const {
    QLocalSocket s;
    s.connectToServer(name_);
    if (!s.waitForConnected(timeoutMs)) return false;
    QJsonObject o;
    for (const auto& [k, v] : link) o.insert(QString::fromStdString(k), QString::fromStdString(v));
    // Compact JSON contains no raw line breaks, so the added newline marks the end of the message
    // that accept() waits for.
    s.write(QJsonDocument(o).toJson(QJsonDocument::Compact) + '\n');
    if (!s.waitForBytesWritten(timeoutMs)) return false;
    // The running instance answers once it has the link.
    while (!s.canReadLine()) {
        if (!s.waitForReadyRead(timeoutMs)) return false;
    }
    return s.readLine().trimmed() == "1";
}

bool IncomingLink::listen() {
    if (server_ && server_->isListening()) return true;
    if (!server_) {
        server_ = new QLocalServer(this);
        // Has to be set before listen() to take effect; it limits access to the socket to the same
        // user.
        server_->setSocketOptions(QLocalServer::UserAccessOption);
        // Connected only when the server is created, so calling listen() again after a failure
        // does not make accept run twice per connection.
        connect(server_, &QLocalServer::newConnection, this, &IncomingLink::accept);
    }
    // Someone answers there: another instance runs.
    {
        QLocalSocket probe;
        probe.connectToServer(name_);
        if (probe.waitForConnected(200)) return false;
    }
    // Nobody does: a socket left behind by a program that ended without
    // closing it may still be there; take its name over.
    QLocalServer::removeServer(name_);
    // The name may only be removed after the probe has failed; doing it earlier could take the
    // socket from an instance that is still running.
    return server_->listen(name_);
}

bool IncomingLink::isListening() const { return server_ && server_->isListening(); }

void IncomingLink::onNewLink(std::function<void(const LinkMap&)> handler) { handlers_.push_back(std::move(handler)); }

void IncomingLink::accept() {
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s]() {
            // A link can arrive in pieces; nothing is read until its newline is there, and a
            // sender that exceeds kMaxLink without one is cut off.
            if (!s->canReadLine()) {
                if (s->bytesAvailable() > kMaxLink) s->abort();
                return;
            }
            const QByteArray line = s->readLine(kMaxLink);
            // Answered before deliver() runs, so the second start does not wait for the handlers.
            s->write("1\n");
            s->flush();
            s->disconnectFromServer();
            deliver(line);
        });
    }
}

void IncomingLink::deliver(const QByteArray& data) {
    const QJsonDocument doc = QJsonDocument::fromJson(data.trimmed());
    // Text that is not valid JSON gives a null document and is dropped here too.
    if (!doc.isObject()) return;
    LinkMap link;
    const QJsonObject o = doc.object();
    for (auto it = o.begin(); it != o.end(); ++it) {
        if (!it.value().isString()) continue;
        link[it.key().toStdString()] = it.value().toString().toStdString();
    }
    link.erase("from");
    emit linkArrived(link);
    // Loops over a copy, because a handler may call onNewLink, and growing handlers_ would
    // invalidate the iteration.
    const auto handlers = handlers_;
    for (const auto& h : handlers)
        if (h) h(link);
}

}  // namespace nak
