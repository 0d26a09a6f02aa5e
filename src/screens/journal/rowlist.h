#pragma once

// A list model of presenter rows that a new list updates in place: rows kept at the head and
// the tail (by identity) stay, only the middle is removed and inserted, and a kept row whose
// value changed is reported alone. So a row arriving at the head does not move a list the user
// has scrolled, and an unchanged poll touches nothing.

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QVariant>

#include <algorithm>
#include <vector>

class RowListBase : public QAbstractListModel {
    Q_OBJECT

public:
    enum Role { RowRole = Qt::UserRole + 1, DividerRole };
    using QAbstractListModel::QAbstractListModel;
    QHash<int, QByteArray> roleNames() const override {
        return {{RowRole, "row"}, {DividerRole, "divider"}};
    }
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

    // `same` tells whether two rows are the same item (their identity, not their value).
    template <class Same> void setRows(std::vector<Row> rows, Same same) {
        if (rows == m_rows)
            return;
        const std::size_t oldSize = m_rows.size();
        const std::size_t newSize = rows.size();
        std::size_t head = 0;
        while (head < oldSize && head < newSize && same(m_rows[head], rows[head]))
            ++head;
        std::size_t tail = 0;
        while (tail < oldSize - head && tail < newSize - head &&
               same(m_rows[oldSize - 1 - tail], rows[newSize - 1 - tail]))
            ++tail;
        const bool lastChanges = (oldSize - head - tail) != (newSize - head - tail);
        if (oldSize - head - tail > 0) {
            beginRemoveRows({}, int(head), int(oldSize - tail) - 1);
            m_rows.erase(m_rows.begin() + std::ptrdiff_t(head),
                         m_rows.begin() + std::ptrdiff_t(oldSize - tail));
            endRemoveRows();
        }
        if (newSize - head - tail > 0) {
            beginInsertRows({}, int(head), int(newSize - tail) - 1);
            m_rows.insert(m_rows.begin() + std::ptrdiff_t(head),
                          rows.begin() + std::ptrdiff_t(head),
                          rows.begin() + std::ptrdiff_t(newSize - tail));
            endInsertRows();
        }
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            if (m_rows[i] == rows[i])
                continue;
            m_rows[i] = rows[i];
            emit dataChanged(index(int(i)), index(int(i)), {RowRole});
        }
        // The hairline below the row that was last, or now is.
        if (lastChanges && !m_rows.empty()) {
            const int last = int(m_rows.size()) - 1;
            emit dataChanged(index(std::max(0, last - 1)), index(last), {DividerRole});
        }
    }

private:
    std::vector<Row> m_rows;
};
