#pragma once

#include "app/appcontext.h"
#include "platform/fakeownerauthenticator.h"
#include "storerig.h"

#include <QObject>
#include <QSettings>
#include <QString>

#include <memory>

// The application over a store on the virtual timeline for the Journal tab's QML tests: the
// test hands in day data and journal days as JSON text and answers the run summary itself.
class JournalQmlRig : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;
    ~JournalQmlRig() override;

    Q_INVOKABLE void setup();
    // Answers every pending request: the day data and the journal days with these JSON texts,
    // a run summary never (the test answers it).
    Q_INVOKABLE void answerAll(const QString& dayJson, const QString& journalJson);
    Q_INVOKABLE void advance(double seconds);
    // Summary requests waiting for an answer, and how many were ever sent.
    Q_INVOKABLE int pendingSummaries() const;
    Q_INVOKABLE int sentSummaries() const;
    Q_INVOKABLE bool answerSummary(const QString& json);

private:
    std::unique_ptr<StoreRig> m_rig;
    std::unique_ptr<FakeOwnerAuthenticator> m_auth;
    std::unique_ptr<QSettings> m_preferences;
    std::unique_ptr<AppContext> m_context;
};
