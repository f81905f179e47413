#pragma once
// The only way the family link reaches the network: GET requests to https
// addresses on the service base's host (checked again after every redirect),
// with time-outs and a cap on the body.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>

class QNetworkAccessManager;

namespace nak {

class TarviLink;

QNetworkAccessManager& tarviNetwork(TarviLink& link);

struct TarviStreamHandlers {
    // The response has started; a non-empty result stops with that error.
    std::function<QString(int status, qint64 contentLength)> onResponse;
    // One chunk of the body; a non-empty result stops with that error.
    std::function<QString(const QByteArray& chunk)> onChunk;
    // Called exactly once, never from inside the call that started the request;
    // the error is empty on success.
    std::function<void(const QString& error)> onDone;
};

// Streams `url`. firstMs limits the wait for the response, idleMs the pause
// between chunks, totalMs the whole request (0 = no limit of that kind).
void tarviStream(TarviLink& link, const QUrl& url, int firstMs, int idleMs, int totalMs, TarviStreamHandlers handlers);

struct TarviFetched {
    int status = 0;
    QByteArray body;
    QString error;  // empty when the request completed with status 200 and a body within the cap
};

// GETs `url` as a whole: status 200 only, at most maxBytes of body, within timeoutMs.
void tarviGet(TarviLink& link, const QUrl& url, int timeoutMs, qint64 maxBytes, std::function<void(const TarviFetched&)> done);

}  // namespace nak
