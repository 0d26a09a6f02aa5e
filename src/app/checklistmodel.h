#pragma once

#include "app/checklist.h"
#include "app/connectioneditor.h"
#include "store/conncheck.h"
#include "ui/rowlist.h"
#include "ui/tone.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqml.h>

#include <optional>

// One row of the check's result as the view binds it: its state symbol and colours.
struct CheckListRow {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(int symbolTone MEMBER symbolTone)
    Q_PROPERTY(int detailTone MEMBER detailTone)
    Q_PROPERTY(bool strong MEMBER strong)

public:
    QString title;
    QString detail;
    QString symbol;
    int symbolTone = int(Tone::muted);
    int detailTone = int(Tone::mute);
    bool strong = false;

    static CheckListRow from(const CheckList::Row& row);
    bool operator==(const CheckListRow&) const = default;
};

// The connection check's result block as the view binds it: the three rows, and the warning
// line. It follows an editor's result, or one given by C++. A new result changes only the rows
// that differ.
class CheckListModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ConnectionEditor* editor READ editor WRITE setEditor NOTIFY editorChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString caption READ caption CONSTANT)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QAbstractListModel* rows READ rowModel CONSTANT)

public:
    explicit CheckListModel(QObject* parent = nullptr);

    ConnectionEditor* editor() const { return m_editor; }
    void setEditor(ConnectionEditor* editor);
    void setCheck(const std::optional<ConnCheck>& check);

    bool shown() const { return m_check.has_value(); }
    QString caption() const { return CheckList::caption; }
    bool hasError() const { return m_check && m_check->error; }
    QString error() const { return m_check ? m_check->error.value_or(QString()) : QString(); }
    QAbstractListModel* rowModel() const { return m_rows; }
    // None without a result.
    const std::vector<CheckListRow>& rows() const { return m_rows->rows(); }

    // The state symbol: a check mark for true, a cross for false, a dashed circle when the
    // check could not tell.
    static QString symbol(std::optional<bool> state);
    static Tone symbolTone(std::optional<bool> state);
    static Tone detailTone(bool strong);

signals:
    void editorChanged();
    void changed();

private:
    void followEditor();

    QPointer<ConnectionEditor> m_editor;
    QMetaObject::Connection m_editorConnection;
    std::optional<ConnCheck> m_check;
    RowList<CheckListRow>* m_rows;
};
