#pragma once

#include "client/httptransport.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>

class QNetworkAccessManager;
class QNetworkReply;

// The production transport over one QNetworkAccessManager: redirects are answers, never
// followed; no cookies and no cache; a 15 s idle and a 30 s whole-exchange limit, shortened by
// the request's own time-out; an answer longer than the size limit is cut off. TLS is never
// relaxed beyond trusting one extra CA file.
class QtHttpTransport : public QObject, public HttpTransport {
    Q_OBJECT
public:
    static constexpr int idleTimeoutSeconds = 15;
    static constexpr int exchangeTimeoutSeconds = 30;
    // The largest answer read. A full day with a long feed is about 1 MB; reading an answer
    // holds several times its size at once (a 19 MB feed peaked near 670 MB), so a larger one is
    // refused before it is held at all.
    static constexpr qint64 maxAnswerBytes = 8 * 1024 * 1024;

    explicit QtHttpTransport(QObject* parent = nullptr);
    ~QtHttpTransport() override;

    // Trusts the certificates of a PEM (or DER) file in addition to the system's authorities,
    // for a dashboard with a certificate of its own. False when the file holds none.
    bool trustExtraCaFile(const QString& path);
    void trustExtraCaCertificates(const QList<QSslCertificate>& certificates);
    // Another size limit, for tests.
    void setAnswerLimit(qint64 bytes) { m_answerLimit = bytes; }

    RequestId send(const HttpRequest& request, Completion done) override;
    void cancel(RequestId id) override;

private:
    struct InFlight {
        QNetworkReply* reply = nullptr;
        Completion done;
        bool timedOut = false;
        // The server's certificate failed verification: the reply's error code alone does not
        // tell that from any other TLS failure.
        bool certificateRefused = false;
        bool tooLarge = false;
    };
    void finished(RequestId id);

    QNetworkAccessManager* m_manager;
    QSslConfiguration m_tls;
    qint64 m_answerLimit = maxAnswerBytes;
    RequestId m_nextId = 0;
    QHash<RequestId, InFlight> m_inFlight;
};
