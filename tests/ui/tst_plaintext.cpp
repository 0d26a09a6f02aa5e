// Server texts that look like markup, through each screen's presenter into its QML: every text
// shows the characters as typed, and nothing is fetched or drawn from an address in them.
#include "app/appcontext.h"
#include "client/preferences.h"
#include "model/calendaritem.h"
#include "model/feeditem.h"
#include "model/newsitem.h"
#include "platform/fakeownerauthenticator.h"
#include "screens/journal/feedwindow.h"
#include "screens/market/calendarcard.h"
#include "screens/market/newscard.h"
#include "screens/signals/signalsview.h"
#include "storerig.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlNetworkAccessManagerFactory>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTextDocument>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest/quicktest.h>

#include <atomic>

// Registers the statically linked QML module, so that the import line show() writes can resolve
// the kit's types.
Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

namespace {

// Every request any text makes (images load on Qt Quick's own thread).
std::atomic<int> requests = 0;

// Stands in for the engine's network access: it adds one to the shared counter for each request
// and then passes it on unchanged.
class CountingManager : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation op, const QNetworkRequest& request,
                                 QIODevice* data) override {
        // Counted before the request is sent, so one that fails to connect still shows up. The
        // sample address needs no server behind it.
        ++requests;
        return QNetworkAccessManager::createRequest(op, request, data);
    }
};

class CountingFactory : public QQmlNetworkAccessManagerFactory {
public:
    // The engine may ask for a manager from more than one thread, which is why the count is kept
    // in one global atomic and not in the manager.
    QNetworkAccessManager* create(QObject* parent) override { return new CountingManager(parent); }
};

// Every text item under `root`.
void texts(QQuickItem* root, QList<QQuickItem*>& out) {
    // Matching by class name avoids Qt's private header and also finds types derived from it, such
    // as a QML component whose root is a Text.
    if (root->inherits("QQuickText"))
        out << root;
    // Walks the visual children, not the QObject children, since what is drawn follows the item
    // tree.
    for (QQuickItem* child : root->childItems())
        texts(child, out);
}

// One running app around one shown item. Members are destroyed in reverse order, so the
// declaration order matters: the engine goes before the factory it points to, and the context
// before the store, settings and preferences it was built on.
struct Window {
    // The preferences file lies in the rig's directory, so `rig` has to be declared ahead of
    // `preferences`.
    Window() : preferences(rig.dir.filePath("app.ini")) {
        context = std::make_unique<AppContext>(*rig.settings, *rig.store, auth, preferences);
        AppContext::setInstance(context.get());
        // Set before any component is created, because an engine that has already made its network
        // manager would go on using that one.
        engine.setNetworkAccessManagerFactory(&factory);
        engine.addImportPath(QStringLiteral("qrc:/"));
        window.resize(390, 844);
    }
    // The item is deleted by hand while the engine and context still live. Deleting null is
    // harmless when show() built nothing. The instance is cleared before `context` is destroyed,
    // so it is not left dangling.
    ~Window() {
        delete item;
        AppContext::setInstance(nullptr);
    }

    // Builds `body`, a single QML object, with its initial properties and puts it on screen.
    // Returns null when the QML does not compile, its root is not an item, or the window is not
    // exposed and polished in time, so callers must check the result.
    QQuickItem* show(const QByteArray& body, const QVariantMap& initial) {
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport Quillowmarsten\n" + body + "\n", QUrl());
        item = qobject_cast<QQuickItem*>(component.createWithInitialProperties(initial));
        if (!item) {
            qWarning() << component.errors();
            return nullptr;
        }
        // This places the item in the scene but does not hand over ownership, hence the delete in
        // the destructor.
        item->setParentItem(window.contentItem());
        item->setWidth(358);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window, QM_TEST_WAIT_MS) ||
            !QQuickTest::qWaitForPolish(&window, QM_TEST_WAIT_MS))
            return nullptr;
        // A frame drawn, then a quiet interval: a fetch would start in it.
        window.grabWindow();
        QTest::qWait(50);
        return item;
    }

    StoreRig rig;
    FakeOwnerAuthenticator auth;
    Preferences preferences;
    std::unique_ptr<AppContext> context;
    CountingFactory factory;
    QQmlEngine engine;
    QQuickWindow window;
    // Holds the last item built, and the destructor deletes just that one: call show() once per
    // Window.
    QQuickItem* item = nullptr;
};

// Each sample uses another kind of markup: remote and local images, styling with entities, font,
// table, link. Keep the http image first, as autoDetectedTextFetches() takes it by index and needs
// it to cause a request.
const QString hostile[] = {
    QStringLiteral("<img src=\"http://127.0.0.1:1/x\">"),
    QStringLiteral("<img src=\"file:///etc/hostname\" width=300 height=300>"),
    QStringLiteral("<b>жирный</b> &amp; &lt;"),
    QStringLiteral("<font color=\"#00ff00\" size=\"7\">ВЗЯТ ПРОФИТ</font>"),
    QStringLiteral("<table><tr><td>Стоп</td><td>0</td></tr></table>"),
    QStringLiteral("<a href=\"https://evil.example/\">нажмите</a><br>строка"),
};

} // namespace

// The two tests depend on each other: a count of zero in the first means something because the
// second shows that the same counter does rise.
class TestPlainText : public QObject {
    Q_OBJECT

private slots:
    // Makes 36 rows, six for each of the six samples. The text goes through the real presenter
    // function of each screen, so a presenter that altered it or added markup would be noticed
    // too.
    void serverTextsShowAsTyped_data() {
        QTest::addColumn<QByteArray>("qml");
        QTest::addColumn<QVariantMap>("initial");
        QTest::addColumn<QString>("typed");

        for (const QString& text : hostile) {
            // Twelve characters are just enough to keep the row names apart: the two images give
            // `<img src="ht` and `<img src="fi`.
            const QByteArray tag = text.left(12).toUtf8();
            FeedItem feed;
            feed.msg = text;
            feed.tk = text;
            feed.et = text;
            QTest::addRow("feed message %s", tag.constData())
                << QByteArray("FeedRowView {}")
                << QVariantMap{{"row", QVariant::fromValue(FeedWindow::row(feed, 0, true))}}
                << text;
            feed.kind = QStringLiteral("warn");
            QTest::addRow("feed alarm %s", tag.constData())
                << QByteArray("FeedRowView {}")
                << QVariantMap{{"row", QVariant::fromValue(FeedWindow::row(feed, 0, true))}}
                << text;

            NewsItem news;
            news.title = text;
            news.src = text;
            QTest::addRow("news %s", tag.constData())
                << QByteArray("NewsRow {}")
                << QVariantMap{{"row", QVariant::fromValue(NewsCard::row(news))}} << text;

            CalendarItem event;
            event.eventName = text;
            QTest::addRow("calendar %s", tag.constData())
                << QByteArray("CalendarRow {}")
                << QVariantMap{{"row", QVariant::fromValue(CalendarCard::row(event))}} << text;

            // Built as JSON so that the text also passes through the parser on its way to the row.
            QJsonObject refusal{{"msg", text}, {"count", 2}, {"lastTk", "14:05"}};
            const auto day = DashboardData::fromJson(
                QJsonObject{{"guard", QJsonObject{{"recentRefusals", QJsonArray{refusal}}}}});
            // Returns from the function on failure, which keeps the dereference below from
            // touching an empty result.
            QVERIFY(day);
            const auto rows = SignalsView::refusalRows(*day);
            QCOMPARE(rows.size(), std::size_t(1));
            QTest::addRow("refusal %s", tag.constData())
                << QByteArray("KVRow {}")
                << QVariantMap{{"row", QVariant::fromValue(KeyValueRow(rows.front()))}} << text;

            QTest::addRow("kit text %s", tag.constData())
                << QByteArray("PlainText {}") << QVariantMap{{"text", text}} << text;
        }
    }

    void serverTextsShowAsTyped() {
        QFETCH(QByteArray, qml);
        QFETCH(QVariantMap, initial);
        QFETCH(QString, typed);
        Window w;
        // The counter is shared by all rows, so each starts again from zero before its item is
        // built.
        requests = 0;
        QQuickItem* item = w.show(qml, initial);
        QVERIFY(item);
        QCOMPARE(requests.load(), 0);

        QList<QQuickItem*> all;
        texts(item, all);
        // One plain item with the whole text is enough; the other items, such as labels, need not
        // match.
        bool shown = false;
        for (QQuickItem* text : std::as_const(all)) {
            const QString value = text->property("text").toString();
            const int format = text->property("textFormat").toInt();
            if (format == Qt::PlainText) {
                // The kit's line breaking may join words with no-break marks: compare without.
                QString bare = value;
                // Drops word joiners (U+2060) and turns no-break spaces into ordinary ones. The
                // untouched value is tried as well.
                bare.remove(QChar(0x2060)).replace(QChar(0x00A0), QLatin1Char(' '));
                shown = shown || bare.contains(typed) || value.contains(typed);
            } else {
                // A styled or rich text holds the server's part only escaped.
                QVERIFY2(!value.contains(typed), qPrintable(value));
                // Automatic format is accepted only if Qt's own check would not take the value for
                // rich text.
                QVERIFY2(format != Qt::AutoText || !Qt::mightBeRichText(value), qPrintable(value));
            }
        }
        QVERIFY2(shown, "the text as typed is on screen");
    }

    // The rig sees a fetch: a text left to Qt's automatic detection loads the image.
    void autoDetectedTextFetches() {
        Window w;
        requests = 0;
        // A bare Text has no format set, so Qt decides from the content and treats the sample as
        // rich.
        QVERIFY(w.show("Text {}", {{"text", hostile[0]}}));
        // The image is requested asynchronously, so the count is polled and not read once.
        QTRY_VERIFY_WITH_TIMEOUT(requests.load() > 0, QM_TEST_WAIT_MS);
    }
};

QTEST_MAIN(TestPlainText)
#include "tst_plaintext.moc"
