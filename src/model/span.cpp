/*
 * Reads a span strictly and hashes it field by field, each result seeding the next, so equal
 * values in a and b do not cancel out.
 */
#include "model/span.h"

#include "model/jsonread.h"

namespace {

template <class T> size_t hashField(const std::optional<T>& v, size_t seed) {
    // Mixing in the presence flag first sets a missing value apart from a present 0 or false.
    seed = qHashMulti(seed, v.has_value());
    return v ? qHash(*v, seed) : seed;
}

} // namespace

std::optional<Span> Span::fromJson(const QJsonValue& value, QString* why) {
    Span r;
    JsonRead::Strict read(value, why);
    read(r.a, "a");
    read(r.b, "b");
    read(r.today, "today");
    return read.result(std::move(r));
}

size_t qHash(const Span& span, size_t seed) noexcept {
    seed = hashField(span.a, seed);
    seed = hashField(span.b, seed);
    return hashField(span.today, seed);
}
