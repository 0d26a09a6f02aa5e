/*
 * Checks how APIClient::validate sorts an answer into usable, not modified or an APIError, and
 * then the texts and equality of the errors themselves. Each classification row builds an
 * HttpAnswer, and the result is folded into one text, so a single expected column serves all
 * outcomes. Together the rows fix the order of the checks: a missing status, 304 and redirects
 * come first, then login pages, then other bad statuses, and the look of the body last.
 */
#include "client/apiclient.h"

#include <QLocale>
#include <QTest>

Q_DECLARE_METATYPE(APIError)
Q_DECLARE_METATYPE(HttpAnswer)

namespace {

// Outcome as one comparable text: "usable", "not modified" or the error's user text.
QString outcome(const APIResult<bool>& result) {
    if (const auto* error = std::get_if<APIError>(&result))
        return error->errorDescription();
    // A successful result holds true for a 304 and false for a body that should go on to the
    // decoder.
    return std::get<bool>(result) ? QStringLiteral("not modified") : QStringLiteral("usable");
}

HttpAnswer answer(std::optional<int> status, const QByteArray& contentType, const QByteArray& body,
                  const QUrl& url = QUrl("https://dash.example/api/data"), HttpHeaders extra = {}) {
    HttpAnswer a;
    a.status = status;
    // A null array means no header at all, which differs from a header with an empty value.
    // Several rows depend on this, as an answer without a type is judged by its body.
    if (!contentType.isNull())
        extra.prepend({"Content-Type", contentType});
    a.headers = extra;
    a.body = body;
    a.url = url;
    return a;
}

// The domain comes from a build definition, and the rows compose their addresses from it, so they
// follow whatever value the build sets.
const QString loginDomain = QStringLiteral(QM_CF_LOGIN_DOMAIN);

} // namespace

class TestAPIValidate : public QObject {
    Q_OBJECT
private slots:
    void classification_data();
    void classification();
    void errorTexts_data();
    void errorTexts();
    void errorTextsIgnoreLocale();
    void equality();
};

void TestAPIValidate::classification_data() {
    QTest::addColumn<HttpAnswer>("answer");
    QTest::addColumn<QString>("expected");
    const QString usable = QStringLiteral("usable");
    const QByteArray page = "<!DOCTYPE html><html><body>Sign in</body></html>";
    const QByteArray none; // no Content-Type header at all
    // Expected errors are turned into the same user text that outcome() returns, so the two can be
    // compared as strings.
    auto text = [](const APIError& e) { return e.errorDescription(); };

    QTest::newRow("no status") << answer(std::nullopt, "application/json", "{}")
                               << text(APIError::network("нет HTTP-ответа"));
    // The status settles it before the body is looked at; otherwise this page would pass for a
    // login page.
    QTest::newRow("304 whatever the body") << answer(304, "text/html", page) << "not modified";
    // Only the host is kept from the target, in lower case; the path and the query are dropped.
    QTest::newRow("302 absolute location")
        << answer(302, none, {}, {}, {{"Location", "https://Team.Example.com/login?x=1"}})
        << text(APIError::redirected(QStringLiteral("team.example.com")));
    QTest::newRow("301 location header in lower case")
        << answer(301, none, {}, {}, {{"location", "https://a.example/"}})
        << text(APIError::redirected(QStringLiteral("a.example")));
    // A relative target names no host, so the error carries none. An unreadable or missing
    // Location ends the same way.
    QTest::newRow("307 relative location")
        << answer(307, none, {}, {}, {{"Location", "/login"}}) << text(APIError::redirected({}));
    QTest::newRow("303 unreadable location")
        << answer(303, none, {}, {}, {{"Location", "https://bad host/%zz"}})
        << text(APIError::redirected({}));
    QTest::newRow("308 no location") << answer(308, none, {}) << text(APIError::redirected({}));
    QTest::newRow("200 html login page")
        << answer(200, "text/html; charset=utf-8", page) << text(APIError::accessLogin());
    // The login page is recognised before the status, so a 401 or 403 with an HTML page is not
    // blamed on the token. The same statuses with JSON are.
    QTest::newRow("401 html login page")
        << answer(401, "text/html", page) << text(APIError::accessLogin());
    QTest::newRow("403 html page")
        << answer(403, "TEXT/HTML", "<html>denied</html>") << text(APIError::accessLogin());
    // The type alone is not enough: the body must look like HTML too, or the answer is merely not
    // JSON.
    QTest::newRow("html content type, no html in body")
        << answer(200, "text/html", "hello")
        << text(APIError::notJSON(QStringLiteral("text/html")));
    QTest::newRow("401 json") << answer(401, "application/json", R"({"error":"token"})")
                              << text(APIError::unauthorized());
    QTest::newRow("403 json") << answer(403, "application/json", "{}")
                              << text(APIError::forbidden());
    QTest::newRow("401 no content type, no body")
        << answer(401, none, {}) << text(APIError::unauthorized());
    // The address the answer came from is checked as well, and it outweighs a status of 200 and a
    // JSON type.
    QTest::newRow("answer from the login domain")
        << answer(200, "application/json", "{}", QUrl("https://team." + loginDomain + "/x"))
        << text(APIError::accessLogin());
    QTest::newRow("login domain in body, no content type")
        << answer(200, none, "{\"u\":\"https://x." + loginDomain.toUtf8() + "\"}")
        << text(APIError::accessLogin());
    QTest::newRow("cf-access marker, json body, no content type")
        << answer(200, none, R"({"note":"CF-Access here"})") << text(APIError::accessLogin());
    // Login markers in the body are searched for only when the answer has no Content-Type; typed
    // as plain text, the same words are just not JSON.
    QTest::newRow("cloudflare access marker in plain text only when untyped")
        << answer(200, "text/plain", "Cloudflare Access") << text(APIError::notJSON("text/plain"));
    // The opening {"pad":" takes 8 bytes and the filler 4100, so the marker starts after byte
    // 4108, past the part that is searched.
    QTest::newRow("marker after byte 4096 not seen")
        << answer(200, none, "{\"pad\":\"" + QByteArray(4100, 'x') + "cf-access\"}") << usable;
    // 4087 blanks and the 9 letters of the marker make exactly 4096 bytes, so the last letter is
    // the last byte searched.
    QTest::newRow("marker ends exactly at byte 4096")
        << answer(200, none, QByteArray(4087, ' ') + "cf-access") << text(APIError::accessLogin());
    // 9 + 4086 = 4095 bytes come before a two-byte character, so the limit falls in its middle.
    // The half character left over must not spoil the search.
    QTest::newRow("cut UTF-8 sequence at the limit still finds marker")
        << answer(200, none, "cf-access" + QByteArray(4086, ' ') + "\xD0\x96")
        << text(APIError::accessLogin());
    // With a JSON type the body is not inspected at all, so broken JSON passes here and is left
    // for the decoder to refuse.
    QTest::newRow("json content type: any body is usable")
        << answer(200, "Application/JSON; charset=utf-8", "not json at all") << usable;
    QTest::newRow("json content type with login marker")
        << answer(200, "application/json", "cf-access") << usable;
    QTest::newRow("500") << answer(500, "application/json", "{}") << text(APIError::http(500));
    QTest::newRow("404 plain") << answer(404, "text/plain", "nope") << text(APIError::http(404));
    // A status below 200 is an HTTP error just like 404 or 500.
    QTest::newRow("100") << answer(100, none, {}) << text(APIError::http(100));
    // 204 counts as a success, so it gets as far as the body check and fails there, having no
    // body.
    QTest::newRow("204 empty, untyped") << answer(204, none, {}) << text(APIError::notJSON({}));
    // Without a JSON type, the first character after a byte order mark and blanks decides: it has
    // to open an object or an array.
    QTest::newRow("BOM and blanks before object")
        << answer(200, "text/plain", "\xEF\xBB\xBF  {\"a\":1}") << usable;
    QTest::newRow("mixed blanks before array") << answer(200, none, "\r\n\t [1]") << usable;
    QTest::newRow("two letters") << answer(200, "text/plain", "ok")
                                 << text(APIError::notJSON(QStringLiteral("text/plain")));
    QTest::newRow("content type lower-cased in the error")
        << answer(200, "Text/CSV", "a,b") << text(APIError::notJSON(QStringLiteral("text/csv")));
    QTest::newRow("empty untyped") << answer(200, none, {}) << text(APIError::notJSON({}));
    QTest::newRow("blank untyped") << answer(200, none, " \n") << text(APIError::notJSON({}));
    // A bare number is valid JSON, but it opens neither an object nor an array, so it is refused.
    QTest::newRow("json scalar untyped") << answer(200, none, "42") << text(APIError::notJSON({}));
}

void TestAPIValidate::classification() {
    QFETCH(HttpAnswer, answer);
    QFETCH(QString, expected);
    QCOMPARE(outcome(APIClient::validate(answer)), expected);
}

// The texts are compared word for word, so a change of wording has to be made here as well.
void TestAPIValidate::errorTexts_data() {
    QTest::addColumn<APIError>("error");
    QTest::addColumn<QString>("text");
    // The shared opening of the redirect and login page texts; each adds its own ending.
    const QString cf = QStringLiteral(
        "Доступ закрыт Cloudflare Access — нужен service token или bypass для /api/*");
    QTest::newRow("network") << APIError::network("таймаут")
                             << QStringLiteral("Нет связи с сервером: таймаут");
    QTest::newRow("redirected with host")
        << APIError::redirected(QStringLiteral("a.example"))
        << cf + QStringLiteral(" (перенаправление на a.example). См. CLOUDFLARE-ACCESS.md.");
    QTest::newRow("redirected without host")
        << APIError::redirected({}) << cf + QStringLiteral(". См. CLOUDFLARE-ACCESS.md.");
    QTest::newRow("http") << APIError::http(502)
                          << QStringLiteral("Сервер ответил ошибкой HTTP 502.");
    QTest::newRow("notJSON with type")
        << APIError::notJSON(QStringLiteral("text/plain"))
        << QStringLiteral(
               "Сервер вернул не JSON (text/plain) — вероятно, страницу входа вместо данных.");
    // With no type known, the brackets disappear too, rather than standing empty.
    QTest::newRow("notJSON without type")
        << APIError::notJSON({})
        << QStringLiteral("Сервер вернул не JSON — вероятно, страницу входа вместо данных.");
    QTest::newRow("decoding") << APIError::decoding("bad")
                              << QStringLiteral("Не удалось разобрать ответ сервера: bad");
    QTest::newRow("notConfigured")
        << APIError::notConfigured()
        << QStringLiteral("Не задан адрес сервера. Откройте вкладку «Настройки».");
    QTest::newRow("insecureURL") << APIError::insecureURL()
                                 << QStringLiteral("Адрес должен начинаться с https:// — токен не "
                                                   "отправляется по незащищённому соединению.");
    QTest::newRow("badURL") << APIError::badURL() << QStringLiteral("Неверный адрес сервера.");
    QTest::newRow("unauthorized")
        << APIError::unauthorized()
        << QStringLiteral("HTTP 401: неверный или отсутствующий read-only токен. Проверьте токен "
                          "во вкладке «Настройки».");
    QTest::newRow("forbidden")
        << APIError::forbidden()
        << QStringLiteral("HTTP 403: запрос запрещён. Токен принимается только для GET /api/*; "
                          "если токен верный — доступ закрыт на краю (Cloudflare Access).");
    QTest::newRow("accessLogin") << APIError::accessLogin()
                                 << cf + QStringLiteral(
                                             ". Сервер вернул страницу входа вместо данных.");
}

void TestAPIValidate::errorTexts() {
    QFETCH(APIError, error);
    QFETCH(QString, text);
    QCOMPARE(error.errorDescription(), text);
}

// A number formatted by the user's locale could show 1502 with a group separator. The status must
// read the same everywhere, so the test runs under a Russian default locale.
void TestAPIValidate::errorTextsIgnoreLocale() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    QCOMPARE(APIError::http(1502).errorDescription(),
             QStringLiteral("Сервер ответил ошибкой HTTP 1502."));
    QCOMPARE(APIError::http(-1).errorDescription(),
             QStringLiteral("Сервер ответил ошибкой HTTP -1."));
    // The default locale belongs to the whole process and would otherwise carry over into the
    // tests that follow.
    QLocale::setDefault(QLocale::c());
}

void TestAPIValidate::equality() {
    QVERIFY(APIError::redirected({}) == APIError::redirected({}));
    // No host and an empty host are different values, even though both are without text.
    QVERIFY(APIError::redirected({}) != APIError::redirected(QString()));
    QVERIFY(APIError::redirected("a") != APIError::redirected("A"));
    QVERIFY(APIError::http(500) != APIError::http(502));
    QVERIFY(APIError::unauthorized() == APIError::unauthorized());
    QVERIFY(APIError::unauthorized() != APIError::forbidden());
    QVERIFY(APIError::network("x") != APIError::decoding("x"));
    // Adds up how many of the listed errors count as a refusal. The check after the total names
    // two of the four, so a change among the rest shows only in the number.
    int refusals = 0;
    for (const APIError& e :
         {APIError::network("x"), APIError::redirected({}), APIError::http(500),
          APIError::notJSON({}), APIError::decoding("x"), APIError::notConfigured(),
          APIError::insecureURL(), APIError::badURL(), APIError::unauthorized(),
          APIError::forbidden(), APIError::accessLogin()})
        refusals += e.isRefusal() ? 1 : 0;
    QCOMPARE(refusals, 4);
    QVERIFY(APIError::accessLogin().isRefusal() && APIError::redirected({}).isRefusal());
}

// Everything here is a direct call on plain values, so no application object or event loop is
// needed.
QTEST_APPLESS_MAIN(TestAPIValidate)
#include "tst_apivalidate.moc"
