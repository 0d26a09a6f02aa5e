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

// Puts `member` in `key`'s place and gives back what was there.
Member put(Map& values, Times& times, const QString& key, const Member& member) {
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
    if (key == appLockKey || key == appLockMarkKey)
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
    qsizetype size = compactSize(values, times);
    if (size > target) {
        const std::vector<Entry> entries =
            inOrder(heldValues, heldTimes, values, times, applied, fitted.largestKey);
        // What left, with what it held, so that it can come back.
        std::vector<std::pair<const Entry*, Member>> gone;
        for (const Entry& entry : entries) {
            if (size <= target)
                break;
            const Member stays = entry.room == Room::thisCopysChange
                                     ? held(heldValues, heldTimes, entry.key, now)
                                     : Member();
            gone.emplace_back(&entry, put(values, times, entry.key, stays));
            // Counted from single members, the commas and an emptied object of times may be
            // off by a few bytes: the whole is measured again each time the count says it fits.
            size -= entry.saved;
            if (size <= target)
                size = compactSize(values, times);
        }
        // An entry whose room a later one made anyway comes back (a change too large for the
        // file takes nothing else with it); the margin covers what the count may be off by.
        constexpr qsizetype margin = 64;
        for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
            if (size + it->first->saved + margin > target)
                continue;
            put(values, times, it->first->key, it->second);
            size += it->first->saved;
            it->first = nullptr;
        }
        for (const auto& left : gone) {
            if (left.first)
                (left.first->room == Room::thisCopysChange ? fitted.givenUp : fitted.leftOut)
                    << left.first->key;
        }
        size = compactSize(values, times);
    }
    fitted.fits = size <= maxFileBytes;
    fitted.values = std::move(values);
    fitted.times = std::move(times);
    return fitted;
}

} // namespace PreferencesFile
