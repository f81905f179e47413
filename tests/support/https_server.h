/*
 * Answers each connection once and then closes it. A connection that finishes its handshake gets
 * its own buffer, which fills until the blank line after the headers; the request is then logged,
 * matched to a route and answered from a timer, whole or in paced pieces. All of this runs on
 * signals and timers, so the test must keep an event loop running in the thread that made the
 * server. Routes can be added or replaced between requests.
 */
#pragma once
// A small HTTPS server on 127.0.0.1 for the tests of the family link. It
// serves fixed answers by path (the query is ignored for matching but kept in
// the request log), with a delay, a status and extra headers; anything else
// is a 404. Its self-signed certificate (test_server_cert.pem, for 127.0.0.1
// and localhost) is trusted only by the tests that add it.
#include <QByteArray>
#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <memory>

namespace nak::testing_support {

struct Route {
    Route(int s = 200, QByteArray b = {}) : status(s), body(std::move(b)) {}
    int status = 200;
    QByteArray body;
    int delayMs = 0;                                   // before the answer starts
    QList<QPair<QByteArray, QByteArray>> headers;      // extra headers
    int chunkDelayMs = 0;                              // when set, the body goes in chunks with this pause
};

// An unreadable file gives empty bytes and no error, so a wrong source folder shows up only later,
// as a missing certificate or key.
inline QByteArray readSupportFile(const char* name) {
    QFile f(QString(NAKSHARA_SOURCE_DIR) + "/tests/support/" + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QList<QSslCertificate> testServerCertificates() {
    return QSslCertificate::fromData(readSupportFile("test_server_cert.pem"), QSsl::Pem);
}

class HttpsServer {
public:
    HttpsServer() {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        // value(0) gives a null certificate when the list is empty, where an index would be out of
        // range.
        conf.setLocalCertificate(testServerCertificates().value(0));
        conf.setPrivateKey(QSslKey(readSupportFile("test_server_key.pem"), QSsl::Ec, QSsl::Pem));
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        server_.setSslConfiguration(conf);
        server_.setHandshakeTimeout(5000);
        // QSslServer queues a socket only once it is encrypted, so accept() can start reading
        // plain request bytes.
        QObject::connect(&server_, &QTcpServer::pendingConnectionAvailable, &server_, [this] { accept(); });
        // Port 0 lets the system pick a free one, so servers can run side by side. Read it back
        // through port() or base().
        server_.listen(QHostAddress::LocalHost, 0);
    }

    bool listening() const { return server_.isListening(); }
    quint16 port() const { return server_.serverPort(); }
    QString base() const { return "https://127.0.0.1:" + QString::number(port()); }
    QString url(const QString& path) const { return base() + path; }

    // `path` must be given without a query, because the lookup cuts the query off the request
    // first.
    void route(const QString& path, Route r) { routes_[path] = std::move(r); }
    void route(const QString& path, const QByteArray& body) { routes_[path] = Route{200, body}; }

    // Every request's path with its query, in arrival order.
    QStringList requests;
    int count(const QString& path) const {
        int n = 0;
        for (const QString& r : requests)
            if (r.section('?', 0, 0) == path) ++n;
        return n;
    }

private:
    void accept() {
        // Drains the queue, since several connections may be waiting when the signal is handled.
        while (server_.hasPendingConnections()) {
            auto* s = qobject_cast<QSslSocket*>(server_.nextPendingConnection());
            if (!s) continue;
            auto buf = std::make_shared<QByteArray>();
            QObject::connect(s, &QSslSocket::readyRead, s, [this, s, buf] {
                // Once the headers are complete, further data is ignored, so a connection is never
                // answered twice.
                if (buf->contains("\r\n\r\n") ) return;
                *buf += s->readAll();
                if (buf->contains("\r\n\r\n")) answer(s, *buf);
            });
            QObject::connect(s, &QSslSocket::disconnected, s, &QObject::deleteLater);
        }
    }

    void answer(QSslSocket* s, const QByteArray& req) {
        const QList<QByteArray> line = req.left(req.indexOf("\r\n")).split(' ');
        const QString target = QString::fromLatin1(line.value(1));
        requests << target;
        // Takes a copy, so replacing the route during the delay does not change an answer already
        // under way.
        const Route r = routes_.value(target.section('?', 0, 0), Route{404, "not found"});
        QPointer<QSslSocket> p(s);
        // With the socket as context, the timer dies with it if the client leaves during the
        // delay.
        QTimer::singleShot(r.delayMs, s, [p, r] {
            if (!p) return;
            QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\n";
            head += "Content-Length: " + QByteArray::number(r.body.size()) + "\r\n";
            head += "Connection: close\r\n";
            for (const auto& [k, v] : r.headers) head += k + ": " + v + "\r\n";
            head += "\r\n";
            if (r.chunkDelayMs <= 0) {
                p->write(head + r.body);
                // Closes only after the pending bytes are written, so the body is not cut off.
                p->disconnectFromHost();
                return;
            }
            p->write(head);
            sendChunks(p, r.body, 0, r.chunkDelayMs);
        });
    }

    static void sendChunks(QPointer<QSslSocket> p, QByteArray body, int at, int delay) {
        if (!p) return;
        if (at >= body.size()) {
            p->disconnectFromHost();
            return;
        }
        // Aims at eight pieces: 1000 bytes go as 8 × 125, while 20 bytes go as 10 × 2. The minimum
        // of 1 keeps bodies under eight bytes moving forward; a step of 0 would never end.
        const int n = std::max(1, static_cast<int>(body.size() / 8));
        p->write(body.mid(at, n));
        QTimer::singleShot(delay, p, [p, body, at, n, delay] { sendChunks(p, body, at + n, delay); });
    }

    QSslServer server_;
    QMap<QString, Route> routes_;
};

}  // namespace nak::testing_support
