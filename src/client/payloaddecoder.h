#pragma once

#include <QByteArray>
#include <QString>

#include <variant>

// How APIClient::fetch turns a body into a payload: one specialisation per payload type, each
// with   static std::variant<T, QString> decode(const QByteArray& body);
// yielding the payload or the decoder's own description of the failure.
template <typename T> struct PayloadDecoder;
