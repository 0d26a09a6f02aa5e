#include "ui/kit.h"

#include "ui/banner.h"
#include "ui/bottext.h"
#include "ui/card.h"
#include "ui/dirbadge.h"
#include "ui/gaugebar.h"
#include "ui/insttag.h"
#include "ui/keyvaluefit.h"
#include "ui/kittext.h"
#include "ui/pill.h"
#include "ui/pips.h"
#include "ui/segmented.h"
#include "ui/sheetheader.h"
#include "ui/spoken.h"
#include "ui/theme.h"
#include "ui/tone.h"

#include <QQmlEngine>
#include <QVariantMap>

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

} // namespace

Kit* Kit::create(QQmlEngine*, QJSEngine*) {
    return new Kit;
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
