// Plot links: read from the command line, and handed from a second start of
// the program to the running one over a local socket.
#include "link/incoming_link.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>

#include "link/qsettings_store.h"
#include "outside/json_read.h"

namespace nak {

namespace {

QByteArray encode(const LinkMap& link) {
    Dyn o = Dyn::object();
    for (const auto& [k, v] : link) o[k] = v;
    return QByteArray::fromStdString(writeJson(o));
}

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

QString linkServerName(const QString& user, const QString& display, const QString& settingsPath) {
    QString who;
    for (QChar c : user.isEmpty() ? QStringLiteral("user") : user)
        who += (c.isLetterOrNumber() && c.unicode() < 0x80) || c == '_' || c == '-' ? c : QChar('_');
    const QByteArray key = (display + QChar('\n') + settingsPath).toUtf8();
    const QByteArray digest = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("nakshara-link-") + who.left(32) + QChar('-') + QString::fromLatin1(digest);
}

QString defaultLinkServerName() {
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty()) user = qEnvironmentVariable("USERNAME");
    // The display the window opens on; without one, the login session.
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty()) display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) display = QStringLiteral("session:") + qEnvironmentVariable("XDG_SESSION_ID");
#ifdef Q_OS_WIN
    display += QStringLiteral("|") + qEnvironmentVariable("SESSIONNAME");
#endif
    QString settings = QSettingsStore::settingsPath();
    if (const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM"); !platform.isEmpty())
        display += QStringLiteral("|") + platform;
    return linkServerName(user, display, settings);
}

IncomingLink::IncomingLink(QString serverName, QObject* parent) : QObject(parent), name_(std::move(serverName)) {}

IncomingLink::~IncomingLink() = default;

HandOff IncomingLink::offer(const LinkMap& link, int timeoutMs) const {
    QLocalSocket s;
    s.connectToServer(name_);
    if (!s.waitForConnected(timeoutMs)) return HandOff::none;
    const QByteArray text = encode(link);
    if (text.size() > kMaxHandedLink) return HandOff::refused;
    s.write(text + '\n');
    while (s.bytesToWrite() > 0)
        if (!s.waitForBytesWritten(timeoutMs)) return HandOff::none;
    // The running instance answers "1" once it has the whole link, "0" when
    // it will not take it.
    while (!s.canReadLine()) {
        if (!s.waitForReadyRead(timeoutMs)) return HandOff::none;
    }
    const QByteArray answer = s.readLine().trimmed();
    if (answer == "1") return HandOff::delivered;
    return answer == "0" ? HandOff::refused : HandOff::none;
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
    while (QLocalSocket* s = server_->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s]() {
            // The whole line, or a refusal: never a cut-off link.
            if (s->property("refused").toBool()) {
                s->readAll();  // the rest of a refused link, read and dropped
                return;
            }
            auto answer = [s](const char* a) {
                s->write(a);
                s->flush();
                s->disconnectFromServer();
            };
            auto refuse = [s] {
                // Answered at once; the sender may still be writing, so the
                // line is drained until it has read the answer and gone.
                s->setProperty("refused", true);
                s->readAll();
                s->write("0\n");
                s->flush();
                QTimer::singleShot(5000, s, [s] { s->disconnectFromServer(); });
            };
            if (!s->canReadLine()) {
                if (s->bytesAvailable() > kMaxHandedLink + 1) refuse();
                return;
            }
            const QByteArray line = s->readLine(kMaxHandedLink + 2);
            LinkMap link;
            if (!line.endsWith('\n') || !readLink(line, link)) return refuse();
            answer("1\n");
            emitLink(link);
        });
    }
}

bool IncomingLink::readLink(const QByteArray& data, LinkMap& link) {
    const JsonRead r = readJson(std::string_view(data.constData(), static_cast<size_t>(data.size())),
                                JsonLimits{kMaxHandedLink + 2, 4, 1000});
    if (!r.ok() || !r.value.is_object()) return false;
    for (auto it = r.value.begin(); it != r.value.end(); ++it)
        if (it.value().is_string()) link[it.key()] = it.value().get<std::string>();
    link.erase("from");
    return true;
}

void IncomingLink::emitLink(const LinkMap& link) {
    emit linkArrived(link);
    const auto handlers = handlers_;
    for (const auto& h : handlers)
        if (h) h(link);
}

}  // namespace nak
