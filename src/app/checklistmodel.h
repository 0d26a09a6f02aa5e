#pragma once

#include "app/checklist.h"
#include "app/connectioneditor.h"
#include "store/conncheck.h"
#include "ui/tone.h"

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqml.h>

#include <array>
#include <optional>

// The connection check's result block as the view binds it: the three rows with their state
// symbol and colours, and the warning line. It follows an editor's result, or one given by C++.
class CheckListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ConnectionEditor* editor READ editor WRITE setEditor NOTIFY editorChanged)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString caption READ caption CONSTANT)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        DetailRole,
        SymbolRole,
        SymbolToneRole,
        DetailToneRole,
        StrongRole
    };

    using QAbstractListModel::QAbstractListModel;

    ConnectionEditor* editor() const { return m_editor; }
    void setEditor(ConnectionEditor* editor);
    void setCheck(const std::optional<ConnCheck>& check);

    bool shown() const { return m_check.has_value(); }
    QString caption() const { return CheckList::caption; }
    bool hasError() const { return m_check && m_check->error; }
    QString error() const { return m_check ? m_check->error.value_or(QString()) : QString(); }

    // The state symbol: a check mark for true, a cross for false, a dashed circle when the
    // check could not tell.
    static QString symbol(std::optional<bool> state);
    static Tone symbolTone(std::optional<bool> state);
    static Tone detailTone(bool strong);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void editorChanged();
    void changed();

private:
    void followEditor();

    QPointer<ConnectionEditor> m_editor;
    QMetaObject::Connection m_editorConnection;
    std::optional<ConnCheck> m_check;
    std::array<CheckList::Row, 3> m_rows;
};
