#include "tutorial/tutorialanchor.h"

#include "tutorial/tutorialhooks.h"

#include <QHash>
#include <QQuickItem>
#include <QtQml/qqml.h>

#include <cmath>

namespace {

// Every anchor by id, in the order they were marked; several items may carry one id (the status
// card in and out of a trade), and the scroller takes the one inside its own page.
QHash<QString, QList<TutorialAnchor*>>& anchorsById() {
    static QHash<QString, QList<TutorialAnchor*>> all;
    return all;
}

// The registry ignores these moves too; not sending them spares the call for layout jitter.
bool samePlace(const QRectF& a, const QRectF& b) {
    return std::abs(a.x() - b.x()) < 0.5 && std::abs(a.y() - b.y()) < 0.5 &&
           std::abs(a.width() - b.width()) < 0.5 && std::abs(a.height() - b.height()) < 0.5;
}

} // namespace

TutorialAnchor::TutorialAnchor(QObject* attachee)
    : QObject(attachee), m_item(qobject_cast<QQuickItem*>(attachee)) {}

TutorialAnchor::~TutorialAnchor() {
    // The item is being destroyed (the anchor is its child): only the registries are touched.
    unwatchChain();
    m_item = nullptr;
    forget();
}

TutorialAnchor* TutorialAnchor::qmlAttachedProperties(QObject* object) {
    if (!qobject_cast<QQuickItem*>(object)) {
        qmlWarning(object) << "TutorialAnchor is only for Items";
        return nullptr;
    }
    return new TutorialAnchor(object);
}

void TutorialAnchor::setId(const QString& id) {
    if (id == m_id)
        return;
    forget();
    m_id = id;
    if (m_id.isEmpty()) {
        unwatchChain();
    } else {
        anchorsById()[m_id].append(this);
        watchChain();
        update();
    }
    emit idChanged();
}

// Leaves the id: its frame goes, or passes to another item with the same id.
void TutorialAnchor::forget() {
    if (m_id.isEmpty())
        return;
    const bool reported = m_reported.has_value();
    withdraw();
    auto& same = anchorsById()[m_id];
    same.removeOne(this);
    const QList<TutorialAnchor*> others = same;
    if (same.isEmpty())
        anchorsById().remove(m_id);
    if (reported)
        for (TutorialAnchor* other : others)
            other->update();
}

QQuickItem* TutorialAnchor::target(const QString& id, const QQuickItem* scope) {
    const auto found = anchorsById().constFind(id);
    if (found == anchorsById().constEnd() || !scope)
        return nullptr;
    QQuickItem* fallback = nullptr;
    for (TutorialAnchor* anchor : *found) {
        QQuickItem* item = anchor->m_item;
        if (!item || (item != scope && !scope->isAncestorOf(item)))
            continue;
        if (anchor->shown())
            return item;
        if (!fallback)
            fallback = item;
    }
    return fallback;
}

bool TutorialAnchor::shown() const {
    return m_item && m_item->window() && m_item->isVisible();
}

void TutorialAnchor::unwatchChain() {
    for (const auto& c : m_chain)
        QObject::disconnect(c);
    m_chain.clear();
}

// The item's own size, visibility and window, and the place of every ancestor: any of them
// moves the frame. Scale and rotation of an ancestor do too (the full-screen chart turns).
void TutorialAnchor::watchChain() {
    unwatchChain();
    if (!m_item)
        return;
    const auto changed = [this] { update(); };
    m_chain.push_back(connect(m_item, &QQuickItem::widthChanged, this, changed));
    m_chain.push_back(connect(m_item, &QQuickItem::heightChanged, this, changed));
    m_chain.push_back(connect(m_item, &QQuickItem::visibleChanged, this, changed));
    m_chain.push_back(connect(m_item, &QQuickItem::windowChanged, this, changed));
    for (QQuickItem* link = m_item; link; link = link->parentItem()) {
        m_chain.push_back(connect(link, &QQuickItem::xChanged, this, changed));
        m_chain.push_back(connect(link, &QQuickItem::yChanged, this, changed));
        m_chain.push_back(connect(link, &QQuickItem::scaleChanged, this, changed));
        m_chain.push_back(connect(link, &QQuickItem::rotationChanged, this, changed));
        // A new parent anywhere in the chain: watch the new chain (the signal comes once the
        // new parent is set).
        m_chain.push_back(connect(link, &QQuickItem::parentChanged, this, [this] {
            watchChain();
            update();
        }));
    }
}

// One item reports an id at a time: the first shown one (the status card in and out of a trade
// are two items with one id). Hidden, it hands the id on to another shown one.
void TutorialAnchor::update() {
    if (m_id.isEmpty())
        return;
    const QList<TutorialAnchor*> same = anchorsById().value(m_id);
    if (!shown()) {
        if (!m_reported)
            return;
        withdraw();
        for (TutorialAnchor* other : same)
            if (other != this && other->shown()) {
                other->update();
                break;
            }
        return;
    }
    for (TutorialAnchor* other : same)
        if (other != this && other->m_reported)
            return;
    report(m_item->mapRectToScene(QRectF(0, 0, m_item->width(), m_item->height())));
}

void TutorialAnchor::report(const QRectF& frame) {
    if (m_reported && samePlace(*m_reported, frame))
        return;
    if (!findRegistry())
        return;
    m_set.invoke(m_frames, Qt::DirectConnection, Q_ARG(QString, m_id), Q_ARG(QRectF, frame));
    m_reported = frame;
}

void TutorialAnchor::withdraw() {
    if (!m_reported)
        return;
    m_reported.reset();
    if (m_frames)
        m_remove.invoke(m_frames, Qt::DirectConnection, Q_ARG(QString, m_id));
}

// The registry is the engine's singleton, found once per anchor.
bool TutorialAnchor::findRegistry() {
    if (m_frames)
        return true;
    QObject* frames = TutorialHooks::singleton(m_item, "TutorialFrames");
    m_set = TutorialHooks::method(frames, "set(QString,QRectF)");
    m_remove = TutorialHooks::method(frames, "remove(QString)");
    if (!m_set.isValid() || !m_remove.isValid())
        return false;
    m_frames = frames;
    return true;
}
