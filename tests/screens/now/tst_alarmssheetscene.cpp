// The alarms sheet in the running app, from the screenshot command's Now states: its note and
// its alarm cards never lie one over the other, at either end of the list.
#include "quickdriver.h"
#include "screenshotscene.h"
#include "screenshotstates.h"

#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QTest>

#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(QuillowmarstenPlugin)

namespace {

// The state `name` built at `size` and `textScale`; the look before is kept for the next test.
std::unique_ptr<ScreenshotScene> sceneIn(const QString& name, QSize size, double textScale) {
    const ScreenshotScene::Look before = ScreenshotScene::look();
    ScreenshotScene::setLook({size, QString(), textScale});
    std::unique_ptr<ScreenshotScene> out;
    for (const auto& state : ScreenshotStates::nowStates()) {
        if (state.name != name)
            continue;
        auto scene = std::make_unique<ScreenshotScene>(state.setup);
        QString why;
        if (!scene->load(&why) || !(why = state.drive(*scene)).isEmpty())
            qWarning("%s: %s", qPrintable(name), qPrintable(why));
        else
            out = std::move(scene);
        break;
    }
    ScreenshotScene::setLook(before);
    return out;
}

QRectF inScene(QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QString rect(const QRectF& r) {
    return QStringLiteral("%1,%2 %3×%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestAlarmsSheetScene : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QQuickStyle::setStyle(QStringLiteral("Basic")); }

    void noteKeepsClearOfTheCards_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("textScale");
        QTest::newRow("small phone, largest text") << QSize(320, 568) << 1.35;
        QTest::newRow("phone") << QSize(390, 844) << 1.0;
    }
    // The note lies clear of every alarm card, at the top of the list and scrolled to its end,
    // and there it shows whole inside the window; while the cards leave room it stands at the
    // sheet's foot.
    void noteKeepsClearOfTheCards() {
        QFETCH(QSize, size);
        QFETCH(double, textScale);
        auto scene = sceneIn(QStringLiteral("now-alarms-sheet"), size, textScale);
        QVERIFY(scene);
        QQuickItem* list = scene->find(QStringLiteral("alarmsList"));
        QVERIFY(list && list->isVisible());
        const auto shown = [&](const QString& name) {
            QList<QQuickItem*> out;
            for (QQuickItem* item : QuickDriver::allItems(scene->window()->contentItem())) {
                if (item->isVisible() && item->objectName() == name)
                    out << item;
            }
            return out;
        };
        const QRectF window(QPointF(0, 0), scene->window()->size());
        for (const bool atEnd : {false, true}) {
            if (atEnd) {
                const double bottom = list->property("originY").toDouble() +
                                      list->property("contentHeight").toDouble() +
                                      list->property("bottomMargin").toDouble() - list->height();
                list->setProperty("contentY", std::max(0.0, bottom));
                scene->settle();
            }
            const QString where = atEnd ? QStringLiteral(" at the end") : QString();
            const QList<QQuickItem*> notes = shown(QStringLiteral("alarmsNote"));
            QCOMPARE(notes.size(), 1);
            const QRectF note = inScene(notes.front());
            QVERIFY(!notes.front()->property("text").toString().isEmpty());
            const QList<QQuickItem*> cards = shown(QStringLiteral("alarmCard"));
            QVERIFY(cards.size() >= 2);
            for (QQuickItem* card : cards) {
                const QRectF box = inScene(card);
                QVERIFY2(!box.intersects(note),
                         qPrintable(QStringLiteral("card %1, note %2").arg(rect(box), rect(note)) +
                                    where));
            }
            if (!atEnd)
                continue;
            const QRectF view = inScene(list);
            QVERIFY2(window.contains(note) && view.contains(note),
                     qPrintable(QStringLiteral("note %1 in %2").arg(rect(note), rect(view))));
            // Where the cards leave room the note stands at the sheet's foot; else it follows them.
            if (list->property("contentHeight").toDouble() + note.height() + 20 <= list->height())
                QCOMPARE(note.bottom(), view.bottom() - 20);
        }
    }
};

QTEST_MAIN(TestAlarmsSheetScene)
#include "tst_alarmssheetscene.moc"
