/*
 * Runs asynchronous keychain work through one queue. read() and write() wrap the backend
 * primitives in operations, and each operation is handed a callback that starts the next. It must
 * be called exactly once: without it the queue stalls, and a second call could start two
 * operations side by side.
 */
#include "client/keychainstore.h"

#include <QStringDecoder>

QString KeychainStore::account(Key key) {
    // These names locate the stored items; a changed name would no longer find a secret saved
    // under the old one.
    switch (key) {
    case Key::apiToken:
        return QStringLiteral("quilmar.api.token");
    case Key::cfClientId:
        return QStringLiteral("quilmar.cf.client-id");
    case Key::cfClientSecret:
        return QStringLiteral("quilmar.cf.client-secret");
    }
    return {};
}

QString KeychainStore::service() {
    return QStringLiteral(QM_APP_ID);
}

KeychainStore::KeychainStore(QObject* parent) : QObject(parent) {}

void KeychainStore::read(Key key, ReadDone done) {
    enqueue([this, key, done = std::move(done)](std::function<void()> next) {
        readItem(key, [done, next](std::optional<QByteArray> data) {
            std::optional<QString> text;
            if (data) {
                QStringDecoder decoder(QStringDecoder::Utf8);
                QString decoded = decoder.decode(*data);
                // One bad byte sequence discards the whole value, so a secret with replacement
                // characters is not handed out.
                if (!decoder.hasError())
                    text = std::move(decoded);
            }
            // The result is delivered before the queue moves on, so a request made inside the
            // callback joins the end of the queue.
            done(std::move(text));
            next();
        });
    });
}

void KeychainStore::write(const std::optional<QString>& value, Key key, WriteDone done) {
    const QString trimmed = value ? value->trimmed() : QString();
    enqueue([this, key, trimmed, done = std::move(done)](std::function<void()> next) {
        // Delete first, whatever the outcome: a failed add then leaves no value at all.
        deleteItem(key, [this, key, trimmed, done, next] {
            // A missing value and one of only spaces both arrive here as empty: the deletion was
            // the whole job.
            if (trimmed.isEmpty()) {
                done(true);
                next();
                return;
            }
            addItem(key, trimmed.toUtf8(), [done, next](bool ok) {
                done(ok);
                next();
            });
        });
    });
}

void KeychainStore::enqueue(Operation operation) {
    m_queue.push_back(std::move(operation));
    if (!m_running)
        runNext();
}

void KeychainStore::runNext() {
    if (m_queue.empty()) {
        m_running = false;
        return;
    }
    m_running = true;
    // Taken off the queue before it runs, because an operation that finishes at once re-enters
    // runNext() and must find the following one in front.
    Operation operation = std::move(m_queue.front());
    m_queue.pop_front();
    operation([this] { runNext(); });
}
