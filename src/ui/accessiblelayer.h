#pragma once

#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

// A layer of the window as a screen reader sees it: one element (role and name from its
// `Accessible` properties) holding what lies inside it, in reading order. Inside a layer every
// shown plain `Text` that no element around it already names is read as static text with its
// text as the name, so a screen gets its texts read without marking each one; an element with
// a role of its own (a button, a tile read as one) keeps its texts to itself, and a text marked
// `Accessible.ignored` stays silent. What is hidden inside a layer is not in the tree at all.
// While a modal layer is shown (a sheet, the full-screen chart), every other layer that neither
// holds it nor lies inside it is silent: it stands in the tree as one invisible element without
// children, so a reader passes over the page beneath as a whole. A layer that is not visible (or
// faded out to nothing) is silent with its content. All of this is worked out when a reader asks,
// so nothing is recomputed while no reader runs.
class AccessibleLayer : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool modal READ modal WRITE setModal NOTIFY modalChanged)

public:
    explicit AccessibleLayer(QQuickItem* parent = nullptr);
    ~AccessibleLayer() override;

    bool modal() const { return m_modal; }
    void setModal(bool modal);

    // True while a shown modal layer other than this one, neither holding it nor inside it,
    // takes the reader; also true while this layer is not visible or fully transparent.
    bool silent() const;

signals:
    void modalChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    // The modal layer shown last and still visible, or none.
    static const AccessibleLayer* activeModal();

    bool m_modal = false;
    quint64 m_shownOrder = 0;
};
