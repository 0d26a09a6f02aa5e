#pragma once

#include <QString>

// Stand-in identities for records the server sent without a key of their own.
namespace RandomId {

// A fresh random UUID in its usual text form: 32 upper-case hexadecimal digits in groups
// of 8-4-4-4-12. Each call gives a new one.
QString next();

} // namespace RandomId
