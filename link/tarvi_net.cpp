/*
 * Runs GET requests as a stream of callbacks, with tarviGet collecting such a stream into one
 * body. The state of a request is shared by the lambdas connected to its reply, and each way of
 * ending goes through StreamState::finish, which lets only the first one count. The address is
 * checked before the request, at each redirect and once more when the response starts. Timers and
 * signals use the reply as their context, so they go silent when it is deleted.
 */
#include "link/tarvi_net.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslConfiguration>
#include <QTimer>
#include <memory>

#include "link/tarvi_env.h"
#include "link/tarvi_state.h"

namespace nak {

// Created on first use and owned by the link's state.
QNetworkAccessManager& tarviNetwork(TarviLink& link) {
    auto& nam = link.state().network;
    if (!nam) nam = std::make_unique<QNetworkAccessManager>();
    return *nam;
}

namespace {

struct StreamState {
    TarviStreamHandlers h;
    // Becomes null by itself when the reply is deleted.
    QPointer<QNetworkReply> reply;
    QTimer first, idle, total;
    bool responded = false, done = false;
    // Expires with the link; finish then leaves onDone uncalled.
    std::weak_ptr<int> alive;  // the link's

    // The reply is disconnected before abort, because abort emits finished at once and would come
    // back into the handlers.
    void finish(const QString& error) {
        if (done) return;
        done = true;
        first.stop();
        idle.stop();
        total.stop();
        if (reply) {
            reply->disconnect();
            if (reply->isRunning()) reply->abort();
            reply->deleteLater();
        }
        auto cb = std::move(h.onDone);
        if (cb && !alive.expired()) cb(error);
    }
};

}  // namespace

void tarviStream(TarviLink& link, const QUrl& url, int firstMs, int idleMs, int totalMs, TarviStreamHandlers handlers) {
    auto st = std::make_shared<StreamState>();
    st->h = std::move(handlers);
    st->alive = link.state().alive;
    QNetworkAccessManager& nam = tarviNetwork(link);
    if (!tarviAllowedUrl(link, url)) {
        // Even a refusal is reported from the event loop, so onDone does not run inside the
        // caller's own call.
        QTimer::singleShot(0, &nam, [st] { st->finish("refused address"); });
        return;
    }
    QNetworkRequest req(url);
    // Under this policy Qt holds each redirect until redirectAllowed is emitted, which the
    // redirected handler below does.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    req.setMaximumRedirectsAllowed(5);
    req.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    // Added to the default authorities, not put in their place.
    if (!tarviEnv(link).extraCaCertificates.isEmpty()) ssl.addCaCertificates(tarviEnv(link).extraCaCertificates);
    req.setSslConfiguration(ssl);
    QNetworkReply* reply = nam.get(req);
    st->reply = reply;

    // Every connection has the reply as its context: they end with it (and
    // with the link, whose network manager owns the reply).
    auto arm = [st, reply](QTimer& t, int ms, const char* what) {
        // A limit of 0 leaves the timer unconnected and unstarted. Only the pointer what is
        // captured, so it must be a string literal.
        if (ms <= 0) return;
        t.setSingleShot(true);
        t.setInterval(ms);
        QObject::connect(&t, &QTimer::timeout, reply, [st, what] { st->finish(QString::fromLatin1(what)); });
        t.start();
    };
    arm(st->first, firstMs, "time-out");
    arm(st->total, totalMs, "time-out");
    // Only prepared here and started once the response is in. Without a limit the interval stays
    // 0, which the handlers below test.
    if (idleMs > 0) {
        st->idle.setSingleShot(true);
        st->idle.setInterval(idleMs);
        QObject::connect(&st->idle, &QTimer::timeout, reply, [st] { st->finish("time-out"); });
    }

    QObject::connect(reply, &QNetworkReply::redirected, reply, [st, &link](const QUrl& to) {
        if (!st->reply) return;
        if (tarviAllowedUrl(link, to)) emit st->reply->redirectAllowed();
        else st->finish("refused redirect");
    });
    // Gate in front of the body, called from all three signals: true once the final response has
    // been accepted. onResponse runs only on the first pass.
    auto respond = [st, &link]() -> bool {
        if (st->done) return false;
        if (st->responded) return true;
        const int status = st->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Status 0 means no headers yet, and a 3xx with a Location is only a hop: a 302 is passed
        // over here and the 200 after it is taken.
        if (status == 0 || (status >= 300 && status < 400 && st->reply->hasRawHeader("Location"))) return false;
        if (!tarviAllowedUrl(link, st->reply->url())) {
            st->finish("refused address");
            return false;
        }
        st->responded = true;
        st->first.stop();
        if (st->idle.interval() > 0) st->idle.start();
        bool ok = false;
        qint64 len = st->reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        // -1 stands for an unknown length; a size limit then has to be kept while the chunks
        // arrive.
        if (!ok) len = -1;
        if (st->h.onResponse) {
            const QString err = st->h.onResponse(status, len);
            if (!err.isEmpty()) {
                st->finish(err);
                return false;
            }
        }
        return true;
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [respond] { respond(); });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [st, respond] {
        if (!respond()) return;
        const QByteArray chunk = st->reply->readAll();
        if (chunk.isEmpty()) return;
        // Each chunk starts the pause limit afresh.
        if (st->idle.interval() > 0) st->idle.start();
        if (st->h.onChunk) {
            const QString err = st->h.onChunk(chunk);
            if (!err.isEmpty()) st->finish(err);
        }
    });
    QObject::connect(reply, &QNetworkReply::finished, reply, [st, respond] {
        if (st->done) return;
        // An error without a status means that no HTTP response came at all, so Qt's own text is
        // reported.
        if (st->reply->error() != QNetworkReply::NoError &&
            st->reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 0) {
            st->finish(st->reply->errorString().isEmpty() ? QString("network error") : st->reply->errorString());
            return;
        }
        if (!respond()) {
            // respond may have finished the request itself; this call then changes nothing.
            st->finish(st->done ? QString() : QString("no response"));
            return;
        }
        // Takes up bytes that no readyRead has delivered.
        const QByteArray rest = st->reply->readAll();
        if (!rest.isEmpty() && st->h.onChunk) {
            const QString err = st->h.onChunk(rest);
            if (!err.isEmpty()) {
                st->finish(err);
                return;
            }
        }
        // A body cut off before its announced length is an error, not a short file.
        const auto e = st->reply->error();
        // Codes below ContentAccessDenied are connection and proxy errors. Those from there on,
        // such as the one for a 404, come from the HTTP status, which onResponse has already
        // judged.
        if (e != QNetworkReply::NoError && e < QNetworkReply::ContentAccessDenied) {
            st->finish(st->reply->errorString());
            return;
        }
        st->finish(QString());
    });
}

// The three handlers share one result object. Only the total time is limited; the response and
// pause limits are off.
void tarviGet(TarviLink& link, const QUrl& url, int timeoutMs, qint64 maxBytes, std::function<void(const TarviFetched&)> done) {
    auto out = std::make_shared<TarviFetched>();
    TarviStreamHandlers h;
    h.onResponse = [out, maxBytes](int status, qint64 len) -> QString {
        out->status = status;
        if (status != 200) return "HTTP " + QString::number(status);
        if (len > maxBytes) return "too large";
        return {};
    };
    h.onChunk = [out, maxBytes](const QByteArray& c) -> QString {
        // Tested before appending, so the body never grows past the cap: with a cap of 1000, 900
        // bytes held and a chunk of 200 stop the request.
        if (out->body.size() + c.size() > maxBytes) return "too large";
        out->body += c;
        return {};
    };
    h.onDone = [out, done = std::move(done)](const QString& err) {
        out->error = err;
        // A partial body is not handed on; the status is kept.
        if (!err.isEmpty()) out->body.clear();
        if (done) done(*out);
    };
    tarviStream(link, url, 0, 0, timeoutMs, std::move(h));
}

}  // namespace nak
