/*
 * Turns the saved part of the tour into compact JSON and back. Writing cannot fail, while reading
 * builds the result piece by piece and gives up at the first value that doesn't fit. Reading
 * doesn't compare positions with the sections' lengths; sanitized() is the separate step for that.
 */
#include "tutorial/tutorialprogress.h"

#include "tutorial/tutorialsection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

namespace {
// A JSON number that is a whole number of 32 bits.
std::optional<int> wholeNumber(const QJsonValue& value) {
    // Qt reports whole JSON numbers as doubles too, so 3 and 3.0 both give 3, while 3.5 fails the
    // floor test below.
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // The range is tested before the cast, because converting a double that doesn't fit an int is
    // undefined behaviour.
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

std::optional<TutorialSectionID> sectionID(const QJsonValue& value) {
    if (!value.isString())
        return std::nullopt;
    return tutorialSectionIDFromRaw(value.toString());
}
} // namespace

int TutorialProgress::positionOf(TutorialSectionID id) const {
    const auto it = position.find(id);
    return it == position.end() ? 0 : it->second;
}

TutorialProgress TutorialProgress::sanitized() const {
    TutorialProgress out = *this;
    // Bound by reference, so the reset is written into the copy. With a count of 4, positions 0 to
    // 3 stay and 4 becomes 0.
    for (auto& [id, p] : out.position)
        if (p < 0 || p >= TutorialSection::byID(id).count())
            p = 0;
    return out;
}

QByteArray TutorialProgress::toJson() const {
    QJsonArray done;
    for (TutorialSectionID id : completed)
        done.append(raw(id));
    QJsonArray positions;
    // Ids and numbers alternate in one flat list: `now` at 4 and `trades` at 2 give
    // ["now",4,"trades",2].
    for (const auto& [id, p] : position) {
        positions.append(raw(id));
        positions.append(p);
    }
    QJsonObject object;
    object.insert(QStringLiteral("autoShown"), autoShown);
    object.insert(QStringLiteral("completed"), done);
    object.insert(QStringLiteral("position"), positions);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<TutorialProgress> TutorialProgress::fromJson(const QByteArray& bytes) {
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QJsonValue autoShown = object.value(QStringLiteral("autoShown"));
    const QJsonValue completed = object.value(QStringLiteral("completed"));
    const QJsonValue position = object.value(QStringLiteral("position"));
    // An absent key yields an undefined value, which fails these type tests as well.
    if (!autoShown.isBool() || !completed.isArray() || !position.isArray())
        return std::nullopt;

    TutorialProgress out;
    out.autoShown = autoShown.toBool();
    for (const QJsonValue& value : completed.toArray()) {
        const auto id = sectionID(value);
        if (!id)
            return std::nullopt;
        out.completed.insert(*id);
    }
    const QJsonArray pairs = position.toArray();
    // An even length is what makes at(i + 1) valid in the loop.
    if (pairs.size() % 2 != 0)
        return std::nullopt;
    for (qsizetype i = 0; i < pairs.size(); i += 2) {
        const auto id = sectionID(pairs.at(i));
        const auto p = wholeNumber(pairs.at(i + 1));
        if (!id || !p)
            return std::nullopt;
        // A section listed twice keeps its last position.
        out.position[*id] = *p;
    }
    return out;
}
