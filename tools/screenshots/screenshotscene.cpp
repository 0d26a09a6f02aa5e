#include "screenshotscene.h"

#include "app/appcontext.h"
#include "app/applock.h"
#include "app/splashscreenmodel.h"
#include "quickdriver.h"
#include "tourseen.h"
#include "ui/theme.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

const QString dataPath = QStringLiteral("/api/data");
const QString positionPath = QStringLiteral("/api/position");
// The rig's address: the saved data belong to it.
const QString server = QStringLiteral("https://dash.test");

StoreRig::Options rigOptions() {
    StoreRig::Options options;
    options.baseURL = server;
    options.begin = false;
    return options;
}

// Handles events until the window has drawn a frame of what they changed.
void drawFrame(QQuickWindow& window) {
    // Deleted sheets and views go too, as they would between a person's taps.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    if (!window.isExposed())
        return;
    std::atomic<bool> drawn = false;
    const auto connection = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, [&drawn] { drawn = true; },
        Qt::DirectConnection);
    window.update();
    while (!drawn)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    QObject::disconnect(connection);
    QCoreApplication::processEvents();
}

// A one-off timer this short ends something on screen (a delay before a transition, a change
// held back for the clock's tick); a longer one is the app's own business (a grace period).
constexpr int shortTimerMs = 1500;

// Why `object` is still under way, or nothing.
QString underWay(QObject* object) {
    const auto named = [object](const char* what) {
        const QString name = object->objectName();
        return QLatin1String(what) + u' ' +
               (name.isEmpty() ? QLatin1String(object->metaObject()->className()) : name);
    };
    if (object->inherits("QQuickAbstractAnimation")) {
        // A group runs its members; one that loops for ever (a spinner) is its steady state.
        if (object->parent() && object->parent()->inherits("QQuickAbstractAnimation"))
            return {};
        if (object->property("running").toBool() && object->property("loops").toInt() > 0)
            return named("animation");
    } else if (object->inherits("QQuickTransition")) {
        if (object->property("running").toBool())
            return named("transition");
    } else if (object->inherits("QQuickFlickable")) {
        if (object->property("moving").toBool())
            return named("scrolling");
    } else if (object->inherits("QQuickLoader") || object->inherits("QQuickImageBase")) {
        if (object->property("status").toInt() == 2) // Loading
            return named("loading");
    } else if (object->inherits("QQuickStackView")) {
        if (object->property("busy").toBool())
            return named("stack transition");
    } else if (object->inherits("QQmlTimer")) {
        if (object->property("running").toBool() && !object->property("repeat").toBool() &&
            object->property("interval").toInt() <= shortTimerMs)
            return named("timer");
    } else if (const auto* timer = qobject_cast<QTimer*>(object)) {
        if (timer->isActive() && timer->isSingleShot() && timer->interval() <= shortTimerMs)
            return named("timer");
    } else if (object->inherits("TutorialSettle")) {
        if (!object->property("stepKey").toString().isEmpty() &&
            !object->property("settled").toBool())
            return named("tour step");
    }
    return {};
}

void collectObjects(QObject* object, QSet<QObject*>& seen, QList<QObject*>& out) {
    if (!object || seen.contains(object))
        return;
    seen.insert(object);
    out.append(object);
    for (QObject* child : object->children())
        collectObjects(child, seen, out);
    if (auto* item = qobject_cast<QQuickItem*>(object))
        for (QQuickItem* child : item->childItems())
            collectObjects(child, seen, out);
}

// What in the window is still under way, or nothing: the first few found.
QString underWay(QQuickWindow& window) {
    QSet<QObject*> seen;
    QList<QObject*> objects;
    collectObjects(&window, seen, objects);
    collectObjects(window.contentItem(), seen, objects);
    QStringList found;
    for (QObject* object : std::as_const(objects))
        if (QString why = underWay(object); !why.isEmpty() && found.size() < 3)
            found.append(why);
    return found.join(QStringLiteral(", "));
}

ScreenshotScene::Look& currentLook() {
    static ScreenshotScene::Look look;
    return look;
}

} // namespace

void ScreenshotScene::setLook(const Look& look) {
    currentLook() = look;
}

const ScreenshotScene::Look& ScreenshotScene::look() {
    return currentLook();
}

ScreenshotScene::ScreenshotScene(const Setup& setup) : m_rig(rigOptions()) {
    Theme::instance()->setTextRatio(look().textScale);
    if (setup.savedData)
        storeSavedData();
    if (!setup.token)
        m_rig.keychain.items.clear();
    // The application's own settings file: connection settings and preferences share it, as the
    // one object in the running app.
    auto preferences =
        std::make_unique<Preferences>(m_rig.dir.filePath(QStringLiteral("app.json")));
    m_preferences = preferences.get();
    m_settings = std::make_unique<SettingsStore>(std::move(preferences), m_rig.keychain);
    m_settings->setBaseURL(server);
    until([this] { return m_settings->keychainLoaded(); });
    if (setup.lockOn)
        m_preferences->setValue(AppLock::preferenceKey, true);
    if (setup.tourSeen)
        markTourSeen(*m_preferences);
    m_context = std::make_unique<AppContext>(*m_settings, *m_rig.store, m_auth, *m_preferences);
    AppContext::setInstance(m_context.get());
    const QString theme = look().theme.isEmpty() ? setup.theme : look().theme;
    if (!theme.isEmpty())
        m_context->setTheme(theme);
}

ScreenshotScene::~ScreenshotScene() {
    m_engine.reset();
    // Views and the lock objects they bound go with deferred deletes; let them finish first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    AppContext::setInstance(nullptr);
    m_context.reset();
}

void ScreenshotScene::storeSavedData() {
    // An earlier run of the app received a day and a position and wrote them to the disk cache;
    // this start finds them there.
    m_rig.store->begin(m_rig.settings.get());
    m_rig.store->startLoops();
    answerEverything(day({}), position());
    m_rig.store->stopLoops();
    m_rig.cache->waitForDone();
    m_rig.store = m_rig.makeStore();
}

bool ScreenshotScene::load(QString* error) {
    m_engine = std::make_unique<QQmlApplicationEngine>();
    // The module is compiled in; its qmldir is found in the resources, not next to a binary.
    m_engine->addImportPath(QStringLiteral("qrc:/"));
    QStringList warnings;
    const auto collect = QObject::connect(m_engine.get(), &QQmlEngine::warnings, m_engine.get(),
                                          [&warnings](const QList<QQmlError>& list) {
                                              for (const QQmlError& e : list)
                                                  warnings.append(e.toString());
                                          });
    m_engine->load(QUrl(QStringLiteral("qrc:/Quillowmarsten/app/Main.qml")));
    QObject::disconnect(collect);
    if (!window()) {
        if (error)
            *error = QStringLiteral("the main window did not load: ") + warnings.join(u'\n');
        return false;
    }
    window()->resize(look().size);
    settle();
    return true;
}

QQuickWindow* ScreenshotScene::window() const {
    return m_engine ? QuickDriver::window(*m_engine) : nullptr;
}

QQuickItem* ScreenshotScene::find(const QString& objectName) const {
    return QuickDriver::find(window(), objectName);
}

void ScreenshotScene::reveal(QQuickItem* item) {
    settle(item ? item->window() : nullptr); // pages lay out at the next polish
    for (QQuickItem* page = item ? item->parentItem() : nullptr; page; page = page->parentItem()) {
        if (!page->inherits("QQuickFlickable"))
            continue;
        auto* content = page->property("contentItem").value<QQuickItem*>();
        if (!content)
            continue;
        const QRectF box =
            item->mapRectToItem(content, QRectF(0, 0, item->width(), item->height()));
        const double top = page->property("contentY").toDouble();
        const double maxTop =
            std::max(0.0, page->property("contentHeight").toDouble() - page->height());
        double wanted = top;
        if (box.bottom() > top + page->height())
            wanted = box.bottom() - page->height() + 16;
        if (box.top() < wanted)
            wanted = box.top() - 16;
        page->setProperty("contentY", std::clamp(wanted, 0.0, maxTop));
    }
    settle(item ? item->window() : nullptr);
}

bool ScreenshotScene::tap(const QString& objectName) {
    QQuickItem* item = find(objectName);
    reveal(item);
    return QuickDriver::click(item);
}

bool ScreenshotScene::typeInto(const QString& objectName, const QString& text) {
    QQuickItem* item = find(objectName);
    reveal(item);
    return QuickDriver::type(item, text);
}

void ScreenshotScene::advance(double seconds) {
    m_rig.advance(seconds);
    settle();
}

void ScreenshotScene::settle() {
    settle(window(), [this] {
        return m_rig.store && m_rig.store->decoding()
                   ? QStringLiteral("the store reading an answer")
                   : QString();
    });
}

void ScreenshotScene::settle(QQuickWindow* window, const std::function<QString()>& busy) {
    QElapsedTimer waited;
    waited.start();
    bool told = false;
    QHash<const QQuickItem*, QRectF> placed;
    // Two frames in a row that moved nothing, with nothing under way before either.
    int stillFrames = 0;
    while (stillFrames < 2) {
        QString why = busy ? busy() : QString();
        if (!why.isEmpty()) {
            // Work off the main thread posts its result when it is done.
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents,
                                            20);
        } else if (!window) {
            return;
        } else {
            drawFrame(*window);
            const auto now = QuickDriver::placement(window->contentItem());
            why = underWay(*window);
            if (why.isEmpty() && now != placed)
                why = QStringLiteral("items still moving: ") +
                      QuickDriver::moved(placed, now).mid(0, 3).join(QStringLiteral(", "));
            placed = now;
        }
        stillFrames = why.isEmpty() ? stillFrames + 1 : 0;
        // Nothing is given up: a scene that never settles is a fault to see, not to hide.
        if (!why.isEmpty() && !told && waited.elapsed() > 20000) {
            told = true;
            std::fprintf(stderr, "quillowmarsten-screenshots: still waiting for %s\n",
                         qPrintable(why));
        }
    }
}

bool ScreenshotScene::until(const std::function<bool()>& condition, int ms) {
    const QDeadlineTimer deadline(ms < 0 ? QDeadlineTimer::Forever : QDeadlineTimer(ms));
    while (!condition() && !deadline.hasExpired())
        QuickDriver::wait(20);
    return condition();
}

void ScreenshotScene::answerEverything(const QJsonObject& dayBody, const QJsonObject& positionBody,
                                       std::optional<HttpTransport::RequestId> except) {
    // Answers can ask for more (a day names its files, a tab its feeds): a few rounds.
    for (int round = 0; round < 10; ++round) {
        bool answered = false;
        // A copy: an answer can send new requests, which changes the transport's list.
        const QList<FakeTransport::Pending> pending = m_rig.transport.pending();
        for (const auto& p : pending) {
            if (p.id == except)
                continue;
            const QString path = p.request.url.path();
            QByteArray body = "{}";
            if (path == dataPath)
                body = QJsonDocument(dayBody).toJson(QJsonDocument::Compact);
            else if (path == positionPath)
                body = QJsonDocument(positionBody).toJson(QJsonDocument::Compact);
            else if (path == QLatin1String("/api/files") || path == QLatin1String("/api/bars"))
                body = "[]";
            answered |= m_rig.transport.answer(p.id, FakeTransport::json(body));
            QCoreApplication::processEvents();
        }
        if (!answered)
            break;
    }
    settle();
}

std::optional<HttpTransport::RequestId> ScreenshotScene::pendingCheck() {
    // The check asks for the full day data; the store's own polling after a reset starts with
    // the narrow form.
    std::optional<HttpTransport::RequestId> check;
    until([&] {
        for (const auto& p : m_rig.pending(dataPath))
            if (QUrlQuery(p.request.url).hasQueryItem(QStringLiteral("file")))
                check = p.id;
        return check.has_value();
    });
    return check;
}

void ScreenshotScene::answerData(int status, const QByteArray& body, const HttpHeaders& headers) {
    for (const auto& p : m_rig.pending(dataPath))
        answer(p.id, FakeTransport::reply(status, body, headers));
}

void ScreenshotScene::answer(HttpTransport::RequestId id, const HttpAnswer& answer) {
    m_rig.transport.answer(id, answer);
    settle();
}

void ScreenshotScene::failData() {
    while (m_rig.failNetwork(dataPath)) {
    }
    settle();
}

void ScreenshotScene::openTabs(const QJsonObject& dayBody) {
    answerEverything(dayBody, position());
    // The splash stays at least 1.5 s and leaves at its next tick after that.
    advance(2);
    until([this] { return !m_context->splash()->shown(); });
    answerEverything(dayBody, position());
}

QImage ScreenshotScene::grab() {
    settle();
    return window() ? window()->grabWindow() : QImage();
}

QJsonObject ScreenshotScene::day(const QJsonArray& alarms) {
    QFile file(QStringLiteral(QM_TEST_DATA_DIR "/model/daydata_full.json"));
    QJsonObject o;
    if (file.open(QIODevice::ReadOnly))
        o = QJsonDocument::fromJson(file.readAll()).object();
    // The fixture's day moved to the timeline's moment, with only the given alarms.
    o.insert(QStringLiteral("nowUtc"), QStringLiteral("2024-05-01 10:00:00"));
    o.insert(QStringLiteral("nowTk"), QStringLiteral("05-01 15:00:00"));
    o.insert(QStringLiteral("tradingDay"), QStringLiteral("2024-05-01"));
    o.insert(QStringLiteral("lastHbTk"), QStringLiteral("05-01 14:59:58"));
    o.insert(QStringLiteral("liveSinceTk"), QStringLiteral("05-01 04:00"));
    o.insert(QStringLiteral("alarms"), alarms);
    o.insert(QStringLiteral("warns"), QJsonArray());
    // The answer to the app's default instrument: the fixture's day is an MGC day.
    QJsonObject live = o.value(QStringLiteral("live")).toObject();
    live.insert(QStringLiteral("instrument"), QStringLiteral("GC"));
    o.insert(QStringLiteral("live"), live);
    o.insert(QStringLiteral("instrument"), QStringLiteral("GC"));
    return o;
}

QJsonObject ScreenshotScene::position() {
    // With its open time, as the bot reports it: a position without one for six seconds
    // counts as closed.
    return StoreRig::positionJson(1, {{"price", 2988.4},
                                      {"openTk", "05-01 14:20"},
                                      {"openPnl", 33.0},
                                      {"avgPrice", 2985.1},
                                      {"dir", "LONG"},
                                      {"entry", 2985.1},
                                      {"sl", 2980.0},
                                      {"tp", 2995.0}});
}
