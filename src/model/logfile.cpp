/*
 * Reads a file entry strictly from JSON and hashes it, so that entries can serve as keys in Qt's
 * hash containers.
 */
#include "model/logfile.h"

#include "model/jsonread.h"

#include <QHashFunctions>

std::optional<LogFile> LogFile::fromJson(const QJsonValue& value, QString* why) {
    LogFile r;
    JsonRead::Strict read(value, why);
    read(r.name, "name");
    read(r.size, "size");
    read(r.modifiedUtc, "modifiedUtc");
    read(r.label, "label");
    return read.result(std::move(r));
}

size_t qHash(const LogFile& file, size_t seed) {
    // The presence flags tell a missing name from an empty one, which value_or alone would hash
    // alike.
    return qHashMulti(seed, file.name.has_value(), file.name.value_or(QString()),
                      file.size.has_value(), file.size.value_or(0), file.modifiedUtc.has_value(),
                      file.modifiedUtc.value_or(QString()), file.label.has_value(),
                      file.label.value_or(QString()));
}
