#pragma once

#include "tutorial/tutorialmachine.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

#include <vector>

// The section list's rows, one per section in the fixed order, built from the machine. The
// controller keeps them in the kit's in-place row list, so only rows whose texts or state
// changed are announced.
namespace TutorialSectionRows {
Q_NAMESPACE
QML_ELEMENT

enum RowState { Done, Current, NotDone };
Q_ENUM_NS(RowState)

struct Row {
    Q_GADGET
    Q_PROPERTY(QString sectionId MEMBER sectionId)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(int state MEMBER state)
    Q_PROPERTY(QString number MEMBER number)
    Q_PROPERTY(QString accessibleLabel MEMBER accessibleLabel)

public:
    QString sectionId;
    QString title;
    // "11 шагов · готово", "4 из 11", "4 шага".
    QString detail;
    int state = NotDone; // a RowState
    // The position in the list from 1, the badge of a row not done.
    QString number;
    // "Сейчас, 4 из 11, текущий".
    QString accessibleLabel;

    bool operator==(const Row&) const = default;
};

// The rows of `machine`.
std::vector<Row> rows(const TutorialMachine& machine);

// Where the user goes on in the list: the first row not done, or the first row when all are.
int firstNotDone(const std::vector<Row>& rows);

} // namespace TutorialSectionRows
