/*
 * Checks the wording shown for a refused request and the page switching of the onboarding model.
 * The wording is tested as a table: one function fills rows of an error and its expected text, the
 * paired function runs once per row and compares the result of a call that needs no screen object.
 * The onboarding test drives models directly and watches their signal, so an application without a
 * GUI is enough.
 */
#include "app/accessdenied.h"
#include "app/onboarding.h"

#include <QSignalSpy>
#include <QTest>

class TestShellScreens : public QObject {
    Q_OBJECT

private slots:
    void refusalExplanation_data();
    void refusalExplanation();
    void onboardingPages();
};

void TestShellScreens::refusalExplanation_data() {
    QTest::addColumn<APIError>("error");
    QTest::addColumn<QString>("text");

    const QString cloudflare = QStringLiteral(
        "Доступ закрыт Cloudflare Access: сервер вернул страницу входа вместо данных.");
    QTest::newRow("401") << APIError::unauthorized()
                         << QStringLiteral("Сервер не принял токен (код 401). Токен мог быть "
                                           "заменён на ПК.");
    QTest::newRow("403") << APIError::forbidden()
                         << QStringLiteral("Сервер запретил запрос (код 403). Если токен верный "
                                           "— доступ закрыт на краю (Cloudflare Access).");
    QTest::newRow("redirect") << APIError::redirected(QStringLiteral("login.example"))
                              << cloudflare;
    QTest::newRow("access login") << APIError::accessLogin() << cloudflare;
    // Only the case counts: an HTTP 401 in the generic form is not the 401 refusal.
    QTest::newRow("http 401") << APIError::http(401) << cloudflare;
}

void TestShellScreens::refusalExplanation() {
    QFETCH(APIError, error);
    QFETCH(QString, text);
    QCOMPARE(AccessDeniedView::explanation(error), text);
}

void TestShellScreens::onboardingPages() {
    OnboardingModel first;
    QCOMPARE(first.step(), 0);
    QVERIFY(!first.connectPage());

    // The spy counts only from here on. The first goConnect() brings it to 1, the repeated one
    // adds nothing because the page stays the same, and goBack() makes it 2.
    QSignalSpy spy(&first, &OnboardingModel::stepChanged);
    first.goConnect();
    QVERIFY(first.connectPage());
    first.goConnect();
    QCOMPARE(spy.count(), 1);
    first.goBack();
    QVERIFY(!first.connectPage());
    QCOMPARE(spy.count(), 2);

    // A screen made again starts on the welcome page, wherever the last one was left.
    first.goConnect();
    OnboardingModel again;
    QVERIFY(!again.connectPage());
}

QTEST_GUILESS_MAIN(TestShellScreens)
#include "tst_shellscreens.moc"
