#pragma once

// The one list model of presenter rows (Q_GADGET values) every list goes through. A new list
// updates it in place, row by row, by each row's identity: rows that left are removed, rows
// that came are inserted, rows whose place changed are moved (as few as keep the others in
// order), and a row that stayed with a new value is reported alone. Nothing is ever reset, so a
// list keeps its delegates, its scroll position and its focus, and an unchanged list touches
// nothing. QML reads a row as `row` and whether a hairline follows it as `divider`.

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QVariant>

#include <algorithm>
#include <utility>
#include <vector>

class RowListBase : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { RowRole = Qt::UserRole + 1, DividerRole };
    using QAbstractListModel::QAbstractListModel;
    QHash<int, QByteArray> roleNames() const override {
        return {{RowRole, "row"}, {DividerRole, "divider"}};
    }

protected:
    // The rows of `targets` (each kept row's place in the new list, in the present order) that
    // can stay where they are: a longest increasing run. Every other kept row moves.
    static std::vector<bool> staying(const std::vector<int>& targets);
};

template <class Row> class RowList : public RowListBase {
public:
    using RowListBase::RowListBase;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() < 0 || index.row() >= int(m_rows.size()))
            return {};
        if (role == RowRole)
            return QVariant::fromValue(m_rows[std::size_t(index.row())]);
        if (role == DividerRole)
            return index.row() + 1 < int(m_rows.size());
        return {};
    }

    const std::vector<Row>& rows() const { return m_rows; }

    // `identity` gives a row's identity (anything QHash takes): two rows with the same one are
    // the same item, whatever their values. Repeated identities are told apart by their order.
    template <class Identity> void setRows(std::vector<Row> rows, Identity identity) {
        if (rows == m_rows)
            return;
        using Key = std::pair<std::decay_t<decltype(identity(rows.front()))>, int>;
        const auto keysOf = [&](const std::vector<Row>& list) {
            std::vector<Key> keys;
            keys.reserve(list.size());
            QHash<typename Key::first_type, int> seen;
            for (const Row& row : list) {
                auto id = identity(row);
                const int n = seen[id]++;
                keys.emplace_back(std::move(id), n);
            }
            return keys;
        };
        std::vector<Key> keys = keysOf(m_rows);
        const std::vector<Key> next = keysOf(rows);
        QHash<Key, int> place;
        place.reserve(qsizetype(next.size()));
        for (std::size_t i = 0; i < next.size(); ++i)
            place.insert(next[i], int(i));
        const bool hadRows = !keys.empty();
        const Key lastBefore = hadRows ? keys.back() : Key{};

        removeLeaving(keys, place);
        moveKept(keys, place);
        insertArriving(keys, next, rows);

        // Kept rows whose value changed, one notice per run of neighbours.
        for (std::size_t i = 0; i < m_rows.size();) {
            if (m_rows[i] == rows[i]) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < m_rows.size() && !(m_rows[end] == rows[end])) {
                m_rows[end] = std::move(rows[end]);
                ++end;
            }
            emit dataChanged(index(int(i)), index(int(end) - 1), {RowRole});
            i = end;
        }

        // The hairline below the row that was last, and the one that is.
        if (hadRows && !keys.empty() && keys.back() != lastBefore) {
            const int last = int(keys.size()) - 1;
            emit dataChanged(index(last), index(last), {DividerRole});
            const auto was = std::find(keys.begin(), keys.end(), lastBefore);
            if (was != keys.end()) {
                const int at = int(was - keys.begin());
                emit dataChanged(index(at), index(at), {DividerRole});
            }
        }
    }

private:
    template <class Key> void removeLeaving(std::vector<Key>& keys, const QHash<Key, int>& place) {
        for (int end = int(keys.size()); end > 0;) {
            if (place.contains(keys[std::size_t(end - 1)])) {
                --end;
                continue;
            }
            int begin = end - 1;
            while (begin > 0 && !place.contains(keys[std::size_t(begin - 1)]))
                --begin;
            beginRemoveRows({}, begin, end - 1);
            m_rows.erase(m_rows.begin() + begin, m_rows.begin() + end);
            keys.erase(keys.begin() + begin, keys.begin() + end);
            endRemoveRows();
            end = begin;
        }
    }

    // Puts the kept rows in their new order. Rows off the longest run already in order move,
    // in the order of their new places, each to just after the row that will precede it.
    template <class Key> void moveKept(std::vector<Key>& keys, const QHash<Key, int>& place) {
        std::vector<int> targets;
        targets.reserve(keys.size());
        for (const Key& key : keys)
            targets.push_back(place.value(key));
        const std::vector<bool> stays = staying(targets);
        std::vector<std::pair<int, Key>> moving; // (new place, key)
        std::vector<std::pair<int, Key>> order;  // every kept row by new place
        for (std::size_t i = 0; i < keys.size(); ++i) {
            order.emplace_back(targets[i], keys[i]);
            if (!stays[i])
                moving.emplace_back(targets[i], keys[i]);
        }
        if (moving.empty())
            return;
        const auto byPlace = [](const auto& a, const auto& b) { return a.first < b.first; };
        std::sort(order.begin(), order.end(), byPlace);
        std::sort(moving.begin(), moving.end(), byPlace);
        for (const auto& [target, key] : moving) {
            const auto rank = std::lower_bound(order.begin(), order.end(),
                                               std::pair<int, Key>{target, key}, byPlace) -
                              order.begin();
            const int from = int(std::find(keys.begin(), keys.end(), key) - keys.begin());
            int before = 0; // where it goes, counted before it leaves
            if (rank > 0) {
                const Key& previous = order[std::size_t(rank - 1)].second;
                before = int(std::find(keys.begin(), keys.end(), previous) - keys.begin()) + 1;
            }
            if (before == from || before == from + 1)
                continue;
            beginMoveRows({}, from, from, {}, before);
            const int to = before > from ? before - 1 : before;
            if (to > from) {
                std::rotate(m_rows.begin() + from, m_rows.begin() + from + 1,
                            m_rows.begin() + to + 1);
                std::rotate(keys.begin() + from, keys.begin() + from + 1, keys.begin() + to + 1);
            } else {
                std::rotate(m_rows.begin() + to, m_rows.begin() + from, m_rows.begin() + from + 1);
                std::rotate(keys.begin() + to, keys.begin() + from, keys.begin() + from + 1);
            }
            endMoveRows();
        }
    }

    template <class Key>
    void insertArriving(std::vector<Key>& keys, const std::vector<Key>& next,
                        const std::vector<Row>& rows) {
        for (std::size_t i = 0; i < next.size();) {
            if (i < keys.size() && keys[i] == next[i]) {
                ++i;
                continue;
            }
            // Everything before `i` is in place, so the rows from here up to the next kept one
            // are new.
            std::size_t end = i;
            while (end < next.size() && (i >= keys.size() || next[end] != keys[i]))
                ++end;
            beginInsertRows({}, int(i), int(end) - 1);
            m_rows.insert(m_rows.begin() + std::ptrdiff_t(i), rows.begin() + std::ptrdiff_t(i),
                          rows.begin() + std::ptrdiff_t(end));
            keys.insert(keys.begin() + std::ptrdiff_t(i), next.begin() + std::ptrdiff_t(i),
                        next.begin() + std::ptrdiff_t(end));
            endInsertRows();
            i = end;
        }
    }

    std::vector<Row> m_rows;
};

inline std::vector<bool> RowListBase::staying(const std::vector<int>& targets) {
    // Patience sorting: `tails[k]` is the index ending the best increasing run of length k + 1
    // found so far, `before[i]` the index preceding i in its run.
    std::vector<int> tails;
    std::vector<int> before(targets.size(), -1);
    for (int i = 0; i < int(targets.size()); ++i) {
        const auto at = std::lower_bound(
            tails.begin(), tails.end(), targets[std::size_t(i)],
            [&](int index, int target) { return targets[std::size_t(index)] < target; });
        if (at != tails.begin())
            before[std::size_t(i)] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> stays(targets.size(), false);
    for (int i = tails.empty() ? -1 : tails.back(); i >= 0; i = before[std::size_t(i)])
        stays[std::size_t(i)] = true;
    return stays;
}
