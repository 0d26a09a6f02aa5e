#include "client/preferencesfit.h"

#include "client/preferencekeys.h"
#include "client/preferencesmerge.h"

#include <QSet>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace PreferencesFile {

namespace {

// One entry that may leave, and the room its leaving makes.
struct Entry {
    QString key;
    qsizetype saved;
    Room room;
};

// A key's value and time, either one none where the key has none.
using Member = std::pair<std::optional<QVariant>, std::optional<qint64>>;

// What may leave of `values` and `times`, in the order it leaves, each member sized once;
// giving up this copy's change saves only what it added to the file's `held` own. `largest`:
// the key of the largest member, value or time, among them.
std::vector<Entry> inOrder(const Map& heldValues, const Times& heldTimes, const Map& values,
                           const Times& times, const QStringList& applied, QString& largest) {
    const QSet<QString> mine(applied.cbegin(), applied.cend());
    std::vector<Entry> entries;
    qsizetype most = -1;
    const auto consider = [&](const QString& key) {
        const Room room = roomOf(key, mine.contains(key));
        if (room == Room::never)
            return;
        const qsizetype valueBytes = bytesOf(values, {}, key);
        const qsizetype timeBytes = bytesOf({}, times, key);
        if (std::max(valueBytes, timeBytes) > most) {
            most = std::max(valueBytes, timeBytes);
            largest = key;
        }
        const qsizetype bytes = valueBytes + timeBytes;
        const qsizetype saved =
            room == Room::thisCopysChange ? bytes - bytesOf(heldValues, heldTimes, key) : bytes;
        if (saved > 0)
            entries.push_back({key, saved, room});
    };
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        consider(it.key());
    // Times of keys no longer set take room too.
    for (auto it = times.cbegin(); it != times.cend(); ++it) {
        if (!values.contains(it.key()))
            consider(it.key());
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.room != b.room ? a.room < b.room : a.saved > b.saved;
    });
    return entries;
}

// The size of the text in one line, kept as members leave and come back: each change counted
// by the members it touches, so the whole is never encoded again.
class OneLineSize {
public:
    OneLineSize(const Map& values, const Times& times) : m_times(times.size()) {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            m_valueBytes += bytesOf(values, {}, it.key());
        for (auto it = times.cbegin(); it != times.cend(); ++it)
            m_timeBytes += bytesOf({}, times, it.key());
    }
    qsizetype total() const { return compactSizeOf(m_valueBytes, m_timeBytes, m_times > 0); }
    // `key`'s members as they stand in `values` and `times` leave the count (`sign` -1) or
    // join it (+1).
    void count(const Map& values, const Times& times, const QString& key, int sign) {
        m_valueBytes += sign * bytesOf(values, {}, key);
        m_timeBytes += sign * bytesOf({}, times, key);
        m_times += sign * qsizetype(times.contains(key));
    }

private:
    qsizetype m_valueBytes = 0;
    qsizetype m_timeBytes = 0;
    qsizetype m_times = 0;
};

// Puts `member` in `key`'s place, keeping `size`, and gives back what was there.
Member put(Map& values, Times& times, OneLineSize& size, const QString& key, const Member& member) {
    size.count(values, times, key, -1);
    Member was;
    if (const auto it = values.find(key); it != values.end()) {
        was.first = it.value();
        values.erase(it);
    }
    if (const auto it = times.find(key); it != times.end()) {
        was.second = it.value();
        times.erase(it);
    }
    if (member.first)
        values.insert(key, *member.first);
    if (member.second)
        times.insert(key, *member.second);
    size.count(values, times, key, 1);
    return was;
}

// What stays of `key` where this copy's change gives way: the file's own value and time.
Member held(const Map& heldValues, const Times& heldTimes, const QString& key, qint64 now) {
    Member member;
    if (const auto it = heldValues.constFind(key); it != heldValues.cend())
        member.first = it.value();
    if (const auto it = heldTimes.constFind(key); it != heldTimes.cend())
        member.second = writtenTime(it.value(), now);
    return member;
}

} // namespace

Room roomOf(const QString& key, bool changedHere) {
    if (key == appLockKey)
        return Room::never;
    if (changedHere)
        return Room::thisCopysChange;
    const bool appsName =
        std::any_of(PreferenceKeys::prefixes.cbegin(), PreferenceKeys::prefixes.cend(),
                    [&key](const QString& prefix) { return key.startsWith(prefix); });
    if (!appsName)
        return Room::anotherProgram;
    if (!PreferenceKeys::all.contains(key))
        return Room::anotherAppName;
    return key == PreferenceKeys::alarmReads ? Room::readMarks : Room::appValue;
}

Fitted fit(const Map& heldValues, const Times& heldTimes, Map values, Times times,
           const QStringList& applied, qsizetype target, qint64 now) {
    Fitted fitted;
    OneLineSize size(values, times);
    if (size.total() > target) {
        const std::vector<Entry> entries =
            inOrder(heldValues, heldTimes, values, times, applied, fitted.largestKey);
        // What left, with what it held, so that it can come back.
        std::vector<std::pair<const Entry*, Member>> gone;
        for (const Entry& entry : entries) {
            if (size.total() <= target)
                break;
            const Member stays = entry.room == Room::thisCopysChange
                                     ? held(heldValues, heldTimes, entry.key, now)
                                     : Member();
            gone.emplace_back(&entry, put(values, times, size, entry.key, stays));
        }
        // An entry whose room a later one made anyway comes back, last gone first: a change too
        // large for the file takes nothing else with it.
        for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
            const Member stays = put(values, times, size, it->first->key, it->second);
            if (size.total() <= target) {
                it->first = nullptr;
                continue;
            }
            put(values, times, size, it->first->key, stays);
        }
        for (const auto& left : gone) {
            if (left.first)
                (left.first->room == Room::thisCopysChange ? fitted.givenUp : fitted.leftOut)
                    << left.first->key;
        }
    }
    fitted.fits = size.total() <= maxFileBytes;
    fitted.values = std::move(values);
    fitted.times = std::move(times);
    return fitted;
}

} // namespace PreferencesFile
