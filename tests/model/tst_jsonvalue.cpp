/*
 * Pins how JSON text becomes a JSONValue: the kind a top-level text gets, the texts that are
 * refused, how members and elements are reached, and when two values are equal. Each slot ending
 * in _data fills a table, and Qt Test then runs the slot of the same name once per row. Slots that
 * expect good input take a decoded value through a helper that ends the process on failure, while
 * the decode slots inspect the result themselves.
 */
#include "model/jsonread.h"
#include "model/jsonvalue.h"

#include <QTest>

namespace {

// Ends the process when the text does not decode, so a mistake in a fixture cannot pass for a
// failed comparison. The value is returned by copy because d is gone after the call.
JSONValue decoded(const char* text) {
    const auto d = JsonRead::decode<JSONValue>(QByteArray(text));
    if (!d.value)
        qFatal("bad fixture %s: %s", text, qPrintable(d.error));
    return *d.value;
}

} // namespace

class TestJsonValue : public QObject {
    Q_OBJECT

private slots:
    void decodeScalarsAtTopLevel_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("kind");
        QTest::newRow("true") << QByteArray("true") << int(JSONValue::Kind::Bool);
        QTest::newRow("number") << QByteArray(" 1 ") << int(JSONValue::Kind::Number);
        QTest::newRow("null") << QByteArray("null") << int(JSONValue::Kind::Null);
        QTest::newRow("quoted 1") << QByteArray("\"1\"") << int(JSONValue::Kind::String);
        QTest::newRow("empty object") << QByteArray("{}") << int(JSONValue::Kind::Object);
        QTest::newRow("empty array") << QByteArray("\n[]") << int(JSONValue::Kind::Array);
        QTest::newRow("byte-order mark, object")
            << QByteArray("\xEF\xBB\xBF{\"a\": 1}") << int(JSONValue::Kind::Object);
        // The blank after the mark also ends the \xBF escape: written without it, the digit 2
        // would be read as a third hex digit.
        QTest::newRow("byte-order mark, scalar")
            << QByteArray("\xEF\xBB\xBF 2") << int(JSONValue::Kind::Number);
    }

    void decodeScalarsAtTopLevel() {
        QFETCH(QByteArray, text);
        QFETCH(int, kind);
        const auto d = JsonRead::decode<JSONValue>(text);
        QVERIFY2(d.value, qPrintable(d.error));
        QCOMPARE(int(d.value->kind()), kind);
    }

    void decodeFailsOnBrokenJson_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray("");
        // The text starts with a complete value, so the decoder has to look at what follows the
        // first value and refuse it.
        QTest::newRow("two values") << QByteArray("1, 2");
        QTest::newRow("unterminated") << QByteArray("{\"a\": ");
        QTest::newRow("word") << QByteArray("ok");
    }

    void decodeFailsOnBrokenJson() {
        QFETCH(QByteArray, text);
        const auto d = JsonRead::decode<JSONValue>(text);
        QVERIFY(!d.value);
        QVERIFY(!d.error.isEmpty());
    }

    void nestedValues() {
        const JSONValue v = decoded(R"({"a": {"b": []}, "list": [1, "x", null]})");
        QCOMPARE(v.kind(), JSONValue::Kind::Object);
        // The lookups are dereferenced unchecked, which relies on the fixture having both keys;
        // rename one there and this line must follow.
        QCOMPARE(v.member(u"a")->member(u"b")->kind(), JSONValue::Kind::Array);
        QCOMPARE(v.member(u"a")->member(u"b")->size(), 0);
        const auto list = v.member(u"list")->elements();
        QCOMPARE(list.size(), std::size_t(3));
        QCOMPARE(list[0].number(), 1.0);
        QCOMPARE(list[1].string(), QStringLiteral("x"));
        QVERIFY(list[2].isNull());
        QVERIFY(!v.member(u"missing"));
        // Asking a number for a member gives nothing, the same as a missing key in an object.
        QVERIFY(!list[0].member(u"a"));
    }

    void equality_data() {
        QTest::addColumn<QByteArray>("a");
        QTest::addColumn<QByteArray>("b");
        QTest::addColumn<bool>("equal");
        QTest::newRow("1 and 1.0") << QByteArray("1") << QByteArray("1.0") << true;
        QTest::newRow("key order") << QByteArray(R"({"a":1,"b":[true,null]})")
                                   << QByteArray(R"({"b":[true,null],"a":1})") << true;
        QTest::newRow("number and Boolean") << QByteArray("1") << QByteArray("true") << false;
        QTest::newRow("number and text") << QByteArray("1") << QByteArray("\"1\"") << false;
        QTest::newRow("extra key")
            << QByteArray(R"({"a":1})") << QByteArray(R"({"a":1,"b":1})") << false;
        QTest::newRow("same keys, other value")
            << QByteArray(R"({"a":{"x":1}})") << QByteArray(R"({"a":{"x":2}})") << false;
        QTest::newRow("array order") << QByteArray("[1,2]") << QByteArray("[2,1]") << false;
        QTest::newRow("null and empty object") << QByteArray("null") << QByteArray("{}") << false;
        QTest::newRow("two nulls") << QByteArray("null") << QByteArray("null") << true;
        // Qt drops a byte-order mark at the start of a key when it looks the key up.
        const QByteArray bomKey("{\"\xEF\xBB\xBF\":{},\"\":\"8\"}");
        // If the marked key is looked up with its mark dropped, it finds the entry of the empty
        // key, "8" instead of {}. An equality built on such lookups would then call this object
        // different from itself.
        QTest::newRow("key starting with a byte-order mark") << bomKey << bomKey << true;
    }

    void equality() {
        QFETCH(QByteArray, a);
        QFETCH(QByteArray, b);
        QFETCH(bool, equal);
        QVERIFY(decoded(a) == decoded(a));
        QCOMPARE(decoded(a) == decoded(b), equal);
        // Both directions count: in the "extra key" row the left object's keys are all in the
        // right one, so a comparison walking just the left side would answer true one way and
        // false the other.
        QCOMPARE(decoded(b) == decoded(a), equal);
    }
};

QTEST_GUILESS_MAIN(TestJsonValue)
#include "tst_jsonvalue.moc"
