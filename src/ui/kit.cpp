#include "ui/kit.h"

#include "platform/announcer.h"
#include "ui/accessiblelayer.h"
#include "ui/banner.h"
#include "ui/bottext.h"
#include "ui/card.h"
#include "ui/dirbadge.h"
#include "ui/focusreveal.h"
#include "ui/focusring.h"
#include "ui/gaugebar.h"
#include "ui/insttag.h"
#include "ui/keyvaluefit.h"
#include "ui/kittext.h"
#include "ui/modalfocus.h"
#include "ui/pill.h"
#include "ui/pips.h"
#include "ui/popupplacement.h"
#include "ui/rowfocus.h"
#include "ui/segmented.h"
#include "ui/sheetheader.h"
#include "ui/spoken.h"
#include "ui/theme.h"
#include "ui/tone.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QFont>
#include <QFontMetricsF>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariantMap>

#include <cmath>
#include <optional>

namespace {

// QML's undefined and null both mean "no value".
bool absent(const QVariant& value) {
    return !value.isValid() || value.isNull();
}

std::optional<double> optionalNumber(const QVariant& value) {
    if (absent(value))
        return std::nullopt;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

std::optional<QString> optionalText(const QVariant& value) {
    if (absent(value))
        return std::nullopt;
    return value.toString();
}

// What a reader is handed for the kit's controls: the element Qt Quick would hand, with the
// states Qt Quick leaves out. Qt Quick never reports a disabled item as disabled, so a dimmed
// "Сохранить" would be announced as usable; here role, name, checked, pressed, busy, focus and
// the press or toggle action come from the control itself, and a disabled or busy control
// offers no action.

// The attached `Accessible` object QML created on `item`, if any.
QObject* attachedAccessible(const QObject* item) {
    for (QObject* child : item->children())
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    return nullptr;
}

// A kit control: built from KitButton.qml or KitSwitch.qml, directly or through a component of
// its own (ShellButton, TapCard).
bool isKitControl(const QObject* object) {
    if (!object->inherits("QQuickAbstractButton"))
        return false;
    for (const QMetaObject* meta = object->metaObject(); meta; meta = meta->superClass()) {
        const QByteArray name(meta->className());
        if (name.startsWith("KitButton_QMLTYPE") || name.startsWith("KitSwitch_QMLTYPE"))
            return true;
    }
    return false;
}

class ControlInterface : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit ControlInterface(QQuickItem* control) : QAccessibleObject(control) {}

    QQuickItem* item() const { return static_cast<QQuickItem*>(object()); }

    QWindow* window() const override { return item()->window(); }

    QAccessibleInterface* parent() const override {
        return AccessibleLayer::readableParent(item());
    }

    // A control is read as one: what it lays out inside is its own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QRect rect() const override {
        if (!item()->window() || !item()->isVisible())
            return {};
        const QRectF r = item()->mapRectToScene(QRectF(0, 0, item()->width(), item()->height()));
        // Whole pixels as Qt Quick reports its own items: the size cut, not rounded.
        return {item()->window()->mapToGlobal(r.topLeft().toPoint()),
                QSize(int(r.width()), int(r.height()))};
    }

    QString text(QAccessible::Text type) const override {
        const QObject* attached = attachedAccessible(item());
        if (type == QAccessible::Name) {
            const QString name = attached ? attached->property("name").toString() : QString();
            return name.isEmpty() ? item()->property("text").toString() : name;
        }
        if (type == QAccessible::Description && attached)
            return attached->property("description").toString();
        return {};
    }

    QAccessible::Role role() const override {
        // Qt Quick Controls set the attached role again as a reader arrives, over a role the
        // QML gave; a kit button names its own.
        const QVariant role = item()->property("accessibleRole");
        if (role.isValid())
            return QAccessible::Role(role.toInt());
        return item()->property("checkable").toBool() ? QAccessible::CheckBox : QAccessible::Button;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        const QQuickWindow* window = item()->window();
        state.invisible = !window || !window->isVisible() || AccessibleLayer::unseen(item());
        state.offscreen = AccessibleLayer::outOfView(item());
        state.disabled = !item()->isEnabled();
        state.focusable = item()->activeFocusOnTab() && item()->isEnabled();
        state.focused = item()->hasActiveFocus();
        state.checkable = item()->property("checkable").toBool();
        state.checked = item()->property("checked").toBool();
        state.pressed = item()->property("down").toBool();
        state.busy = item()->property("busy").toBool();
        if (const QObject* attached = attachedAccessible(item())) {
            state.selectable = attached->property("selectable").toBool();
            state.selected = attached->property("selected").toBool();
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return QAccessibleObject::interface_cast(type);
    }

    QStringList actionNames() const override {
        if (!item()->isEnabled() || item()->property("busy").toBool())
            return {};
        if (role() == QAccessible::CheckBox)
            return {toggleAction(), pressAction()};
        return {pressAction()};
    }

    // A press as a finger's: a switch turns (and reports it), then the control is clicked.
    void doAction(const QString& name) override {
        if (!actionNames().contains(name))
            return;
        QQuickItem* control = item();
        if (control->property("checkable").toBool()) {
            QMetaObject::invokeMethod(control, "toggle");
            QMetaObject::invokeMethod(control, "toggled");
        }
        QMetaObject::invokeMethod(control, "clicked");
    }

    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

QAccessibleInterface* controlFactory(const QString&, QObject* object) {
    if (object && isKitControl(object))
        return new ControlInterface(static_cast<QQuickItem*>(object));
    return nullptr;
}

} // namespace

Kit* Kit::create(QQmlEngine*, QJSEngine*) {
    auto* kit = new Kit;
    // The screens read the kit before their controls are built: a reader met a control built
    // before the first one completed with Qt Quick's element.
    kit->exposeControl();
    return kit;
}

bool Kit::exposeControl() const {
    // Qt asks the factories installed last first, and Qt Quick's is in place before any kit
    // control is built, so this one answers for the kit's controls.
    static const bool installed = [] {
        QAccessible::installFactory(&controlFactory);
        return true;
    }();
    return installed;
}

void Kit::announce(QObject* source) const {
    if (auto* item = qobject_cast<QQuickItem*>(source))
        AccessibleLayer::announce(item);
    else
        Announcer::current().screenChanged(source);
}

void Kit::announceSelection(QObject* control) const {
    Announcer::current().selectionChanged(control);
}

QString Kit::capitals(const QString& text) const {
    return KitText::capitals(text);
}

QString Kit::keepTogether(const QString& text) const {
    return KitText::keepTogether(text);
}

QString Kit::keepBound(const QString& text) const {
    return KitText::keepBound(text);
}

QString Kit::keepParts(const QString& text) const {
    return KitText::keepParts(text);
}

QString Kit::longestWord(const QString& text) const {
    return KitText::longestWord(text);
}

bool Kit::keyAbove(double line, double keyWord, double valueWord, double gap) const {
    return KeyValueFit::stacked({line, 0, keyWord, 0, valueWord, gap});
}

double Kit::keyRoom(double line, double key, double keyWord, double value, double valueWord,
                    double gap) const {
    return KeyValueFit::keyWidth({line, key, keyWord, value, valueWord, gap});
}

QVariant Kit::cardStroke(const QVariant& border) const {
    return QVariant::fromValue(Card::stroke(!absent(border)));
}

QVariant Kit::pill(bool chip) const {
    return QVariant::fromValue(Pill::metrics(chip ? Pill::Size::chip : Pill::Size::pill));
}

QVariant Kit::dirBadge(const QVariant& dir) const {
    return QVariant::fromValue(DirBadge::make(optionalText(dir)));
}

QVariantList Kit::segments(const QVariantList& items, int selection) const {
    std::vector<Segmented::Item> list;
    list.reserve(std::size_t(items.size()));
    for (const QVariant& entry : items) {
        const QVariantMap item = entry.toMap();
        Segmented::Item segment{item.value(QStringLiteral("title")).toString(), std::nullopt};
        const QVariant count = item.value(QStringLiteral("count"));
        if (!absent(count))
            segment.count = count.toInt();
        list.push_back(segment);
    }
    QVariantList result;
    for (const Segmented::Segment& segment : Segmented::segments(list, selection))
        result.append(QVariant::fromValue(segment));
    return result;
}

QVariant Kit::segmentArrangement(const QVariantList& segments, double width,
                                 double pointSize) const {
    QFont font;
    font.setPointSizeF(pointSize > 0 ? pointSize : 13);
    font.setWeight(QFont::DemiBold);
    const QFontMetricsF metrics(font);
    std::vector<double> titles;
    std::vector<double> counts;
    for (const QVariant& entry : segments) {
        const auto segment = entry.value<Segmented::Segment>();
        // A pixel to spare: the text item rounds its own width up.
        titles.push_back(std::ceil(metrics.horizontalAdvance(segment.title)) + 1);
        counts.push_back(
            segment.countText ? std::ceil(metrics.horizontalAdvance(*segment.countText)) + 1 : 0);
    }
    return QVariant::fromValue(Segmented::arrange(titles, counts, width));
}

double Kit::segmentedHeight(const QVariant& arrangement, int count) const {
    return Segmented::height(arrangement.value<Segmented::Arrangement>(), count);
}

double Kit::gaugeFill(double pct, double width) const {
    return GaugeBar::fillWidth(pct, width);
}

QVariantList Kit::pips(int total, int filled) const {
    QVariantList result;
    for (const bool flag : Pips::filledFlags(total, filled))
        result.append(flag);
    return result;
}

double Kit::bannerSubOpacity(int theme) const {
    return Banner::subOpacity(themeIDFromIndex(theme));
}

QVariant Kit::sheetAction(const QVariant& title, bool hasAction, bool enabled) const {
    const auto action = SheetHeader::action(optionalText(title), hasAction, enabled);
    if (!action)
        return {};
    return QVariant::fromValue(*action);
}

QString Kit::sheetCloseLabel() const {
    return SheetHeader::closeLabel();
}

QVariant Kit::botText(const QVariant& kind, const QVariant& text, double mainSize) const {
    return QVariant::fromValue(BotText::make(optionalText(kind), optionalText(text), mainSize,
                                             Theme::instance()->textRatio()));
}

int Kit::instTagTone(const QString& inst) const {
    return int(InstTag::tone(inst));
}

QString Kit::spokenDollars(double amount) const {
    return ::spokenDollars(amount);
}

QString Kit::spokenPnl(const QVariant& amount) const {
    return ::spokenPnl(optionalNumber(amount));
}

QString Kit::spokenAge(const QVariant& seconds) const {
    return ::spokenAge(optionalNumber(seconds));
}

QString Kit::spokenFigure(const QString& label, const QString& value, const QVariant& sub) const {
    return ::spokenFigure(label, value, sub.isNull() ? QString() : sub.toString());
}

void Kit::giveFocus(QObject* item) const {
    ModalFocus::give(qobject_cast<QQuickItem*>(item));
}

void Kit::giveFocusSoon(QObject* item) const {
    ModalFocus::giveSoon(qobject_cast<QQuickItem*>(item));
}

void Kit::focusPage(QObject* within) const {
    if (auto* item = qobject_cast<QQuickItem*>(within))
        ModalFocus::toPage(item->window());
}

void Kit::recoverFocus(QObject* within) const {
    if (auto* item = qobject_cast<QQuickItem*>(within))
        ModalFocus::recover(item->window());
}

namespace {

// The bars pop-ups keep clear of, in every window; one that is gone drops out by itself.
QList<QPointer<QQuickItem>>& popupBars() {
    static QList<QPointer<QQuickItem>> bars;
    return bars;
}

} // namespace

void Kit::keepPopupsClear(QObject* bar) const {
    auto& bars = popupBars();
    bars.removeAll(nullptr);
    if (auto* item = qobject_cast<QQuickItem*>(bar); item && !bars.contains(item))
        bars.append(item);
}

QPointF Kit::popupPlace(QObject* opener, double width, double height) const {
    const auto* item = qobject_cast<QQuickItem*>(opener);
    const QQuickWindow* window = item ? item->window() : nullptr;
    if (!window)
        return {};
    QList<QRectF> bars;
    for (const QQuickItem* bar : std::as_const(popupBars())) {
        if (bar && bar->window() == window && bar->isVisible())
            bars.append(bar->mapRectToScene(QRectF(0, 0, bar->width(), bar->height())));
    }
    // The desktop's window is all safe area.
    const QPointF place = PopupPlacement::place(
        item->mapRectToScene(QRectF(0, 0, item->width(), item->height())), QSizeF(width, height),
        QRectF(0, 0, window->width(), window->height()), bars);
    return item->mapFromScene(place);
}

double Kit::revealedY(QObject* view, QObject* item, double gap) const {
    return FocusReveal::contentYFor(qobject_cast<QQuickItem*>(view),
                                    qobject_cast<QQuickItem*>(item), gap);
}

void Kit::revealSoon(QObject* item, double gap) const {
    FocusReveal::revealSoon(qobject_cast<QQuickItem*>(item), gap);
}

QObject* Kit::focusHint(QObject* item) const {
    return FocusReveal::hintOf(qobject_cast<QQuickItem*>(item));
}

void Kit::walkRows(QObject* list) const {
    RowFocus::follow(qobject_cast<QQuickItem*>(list));
}
