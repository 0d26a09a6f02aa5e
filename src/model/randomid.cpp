/*
 * Makes random identity texts from Qt's UUID generator, upper-cased because toString() writes
 * lower case.
 */
#include "model/randomid.h"

#include <QUuid>

namespace RandomId {

QString next() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

} // namespace RandomId
