#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <optional>

// The three connection secrets, kept out of the preferences. The platform keychain answers
// asynchronously; operations run one at a time in the order they were asked for, so a read
// issued after a write sees that write.
class KeychainStore : public QObject {
    Q_OBJECT
public:
    enum class Key { apiToken, cfClientId, cfClientSecret };

    // The item's account name; the service is the application identifier.
    static QString account(Key key);
    static QString service();

    using ReadDone = std::function<void(std::optional<QString>)>;
    using WriteDone = std::function<void(bool)>;

    explicit KeychainStore(QObject* parent = nullptr);

    // A missing, unreadable or non-UTF-8 item gives no value. The text comes back as stored.
    void read(Key key, ReadDone done);
    // Deletes the item, then stores the trimmed value unless it is blank. Reports whether the
    // item ended as wanted (a blank or missing value: always true).
    void write(const std::optional<QString>& value, Key key, WriteDone done);

protected:
    // Backend primitives; each completes exactly once, possibly later, on this thread.
    virtual void readItem(Key key, std::function<void(std::optional<QByteArray>)> done) = 0;
    virtual void deleteItem(Key key, std::function<void()> done) = 0;
    virtual void addItem(Key key, const QByteArray& value, std::function<void(bool)> done) = 0;

private:
    using Operation = std::function<void(std::function<void()> next)>;
    void enqueue(Operation operation);
    void runNext();

    std::deque<Operation> m_queue;
    bool m_running = false;
};
