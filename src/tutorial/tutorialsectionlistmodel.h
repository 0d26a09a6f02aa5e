#pragma once

#include "tutorial/tutorialmachine.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

// The section list's rows, one per section in the fixed order, updated in place from the
// machine: only rows whose texts or state changed are announced.
class TutorialSectionListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("owned by the tutorial controller")

public:
    enum RowState { Done, Current, NotDone };
    Q_ENUM(RowState)

    enum Role {
        SectionIdRole = Qt::UserRole + 1,
        TitleRole,
        DetailRole,
        RowStateRole,
        NumberRole,
        AccessibleLabelRole,
    };

    struct Row {
        QString sectionId;
        QString title;
        // "11 шагов · готово", "4 из 11", "4 шага".
        QString detail;
        RowState state = NotDone;
        // The position in the list from 1, the badge of a row not done.
        QString number;
        // "Сейчас, 4 из 11, текущий".
        QString accessibleLabel;

        bool operator==(const Row&) const = default;
    };

    explicit TutorialSectionListModel(QObject* parent = nullptr);

    // The rows of `machine`.
    static std::vector<Row> rowsFor(const TutorialMachine& machine);
    void update(const TutorialMachine& machine);
    const std::vector<Row>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    std::vector<Row> m_rows;
};
