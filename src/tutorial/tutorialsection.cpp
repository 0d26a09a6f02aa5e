/*
 * Holds the whole content of the guided tour as one table in memory and hands it out by reference.
 * build() fills the table through step(), all() runs it on the first call and keeps the result,
 * and byID() picks a section by the numeric value of its id. The table is therefore tied to the
 * enum: its blocks must stand in the order of TutorialSectionID. The number of steps matters
 * outside too, since saved positions are checked against count().
 */
#include "tutorial/tutorialsection.h"

namespace {
// Makes one card by filling TutorialStep in the order its fields are declared, so a change to that
// order in the struct has to be followed here. The action may be left out: only the full-screen
// chart card passes one, and the other 29 get none.
TutorialStep step(const QString& title, const QString& text, const QStringList& anchors,
                  const QStringList& alt, const QString& missing,
                  std::optional<TutorialAction> action = std::nullopt) {
    // Title, text and missing share one type, and so do anchors and alt. A swapped pair would
    // still compile and would only be noticed on screen, as a wrong text or a spotlight on the
    // fallback element.
    return {title, text, anchors, alt, missing, action};
}

// Lists seven sections of 3, 11, 4, 3, 3, 2 and 4 steps, 30 in all. Saved progress knows a step
// only by its index, so position 10 in `now` means the eleventh and last card. With one card fewer
// there, count() would be 10 and TutorialProgress::sanitized() would turn that 10 into 0. A card
// inserted in the middle triggers no reset: a saved index after it simply stands for a different
// card.
std::vector<TutorialSection> build() {
    // Shared by six steps: four of `now` and both of `journal`. A fallback on screen is enough to
    // keep the note away, so the step on alarms and risk doesn't show it while now.next is
    // visible.
    const QString n1 =
        QStringLiteral("Данные бота ещё не пришли — элемент появится после обновления.");
    // Used by the position step and the trailing stop step. The second falls back to now.position,
    // which is the first one's own anchor, so it can still light the whole card when the trail
    // elements are absent.
    const QString n2 =
        QStringLiteral("Сейчас позиции нет — карточка появится, когда бот откроет сделку.");
    // Used by the four chart steps of `now`. The step about chips falls back to now.chartPlot: if
    // now.offscale is absent but the plot is there, the plot is lit and this note stays hidden.
    const QString n3 =
        QStringLiteral("Свечей 1м пока нет — график появится, когда сервер пришлёт свечи.");
    // Used by all four steps of `trades`. The first falls back to trades.empty and lights that
    // element instead of showing the note; the other three have no fallback and show it once none
    // of their own anchors is on screen.
    const QString n4 = QStringLiteral(
        "Сделок за этот торговый день пока нет — список появится после первой закрытой сделки.");
    // Used by all three steps of `signals`. The first can fall back to signals.empty and the last
    // to signals.segments, while the middle one depends on signals.list alone.
    const QString n5 = QStringLiteral("Сигналов за этот торговый день пока нет.");
    // Each block gives id, title, tab and steps. The introduction has no tab, and its cards have
    // neither anchors nor a note, so they point at nothing. The settings cards have anchors but an
    // empty note, and they belong to MainTab::More, the one tab not named like its section. Four
    // steps write their own note instead of sharing one: the three of `market`, and the one on
    // now.wait, whose card is absent in the opposite case to n2, while a position is open.
    return {
        {TutorialSectionID::intro,
         QStringLiteral("Вступление"),
         std::nullopt,
         {
             step(QStringLiteral("Монитор вашего бота"),
                  QStringLiteral("Velmorra показывает, что делает ваш бот: работает ли он, есть ли "
                                 "позиция, какой P&L и что на графике золота. Переключатель GC | "
                                 "MGC | Все в шапке выбирает инструмент."),
                  {}, {}, QString()),
             step(QStringLiteral("Только просмотр"),
                  QStringLiteral("Приложение не ставит и не отменяет ордера и не включает бота. "
                                 "Торговля идёт на ПК в ATAS. Счёт в шапке помечен как «Демо»."),
                  {}, {}, QString()),
             step(QStringLiteral("Данные с дашборда"),
                  QStringLiteral(
                      "Вы уже подключены. Приложение только читает дашборд на ПК (запросы GET). "
                      "Потяните экран вниз, чтобы обновить. Токен хранится в Связке ключей."),
                  {}, {}, QString()),
         }},
        {TutorialSectionID::now,
         QStringLiteral("Сейчас"),
         MainTab::Now,
         {
             step(QStringLiteral("ATAS и сверка"),
                  QStringLiteral(
                      "В шапке статуса — чипы «ATAS ✓ / ✗» и «Сверка ✓ / ✗»: запущена ли платформа "
                      "и сходится ли счёт. Нажмите карточку — откроется состояние системы."),
                  {QStringLiteral("now.status")}, {}, n1),
             step(
                 QStringLiteral("Состояния рынка"),
                 QStringLiteral(
                     "Нет позиции — карточка «Бот ждёт сигнал», «Рынок закрыт · выходные», "
                     "«Перерыв CME» или «Вне торговой сессии». В шапке короче: «Рынок закрыт», "
                     "«Перерыв», «Вне сессии». Отдельно: «Нет пульса от бота» и «Бот остановлен»."),
                 {QStringLiteral("now.wait")}, {},
                 QStringLiteral(
                     "Сейчас открыта позиция — эта карточка появится, когда позиции не будет.")),
             step(QStringLiteral("Позиция"),
                  QStringLiteral("Когда сделка открыта — нереализованный P&L, шкала вход / стоп / "
                                 "цель, R:R и риск до стопа. Если заявка ещё не исполнена, вместо "
                                 "P&L — «Заявка ждёт исполнения»."),
                  {QStringLiteral("now.position")}, {}, n2),
             step(QStringLiteral("Трейл и перенос стопа"),
                  QStringLiteral(
                      "Когда трейл активен, стоп переносится: под шкалой — число переносов и "
                      "«перенос HH:mm» (Ташкент). Пока ждёт — на шкале порог «+N п.». Безубыток в "
                      "этой же карточке: «Вооружён при…», «Перенесён в б/у» или «Выключен»."),
                  {QStringLiteral("now.trailBar"), QStringLiteral("now.trailLine")},
                  {QStringLiteral("now.position")}, n2),
             step(QStringLiteral("Окна и жесты"),
                  QStringLiteral("15м, 30м, 1ч, 4ч, 12ч, 24ч — длина видимого участка, свечи "
                                 "всегда 1-минутные. Щипок — масштаб, свайп — сдвиг, удержание — "
                                 "перекрестие, двойной тап — «Авто». «Авто» возвращает окно, «Все "
                                 "уровни» показывает уровни целиком."),
                  {QStringLiteral("now.chartPlot"), QStringLiteral("now.chartControls")}, {}, n3),
             step(QStringLiteral("Чипы за шкалой"),
                  QStringLiteral("Уровни и цена вне видимого диапазона собираются в чипы по краю; "
                                 "нажатие один раз добавляет уровень на график, «+N» — остальные."),
                  {QStringLiteral("now.offscale")}, {QStringLiteral("now.chartPlot")}, n3),
             step(QStringLiteral("Объём и дельта"),
                  QStringLiteral("«Объём» — столбики по минутам, «Дельта» — перевес покупок и "
                                 "продаж вокруг нуля. Поверх дельты — накопленная дельта окна "
                                 "(золотая линия). Режим запоминается на устройстве."),
                  {QStringLiteral("now.chartPlot"), QStringLiteral("now.chartControls")}, {}, n3),
             step(QStringLiteral("График на весь экран"),
                  QStringLiteral("Кнопка разворота открывает график в ландшафте. В шапке — окна, "
                                 "«Авто», «Уровни» и «Сделки» (метки входов на графике; этой "
                                 "кнопки на карточке «Сейчас» нет). Жесты те же."),
                  {QStringLiteral("now.chartExpand")}, {}, n3, TutorialAction::openChart),
             step(QStringLiteral("Сегодня и Всего"),
                  QStringLiteral("Под графиком — плитки «Сегодня» и «Всего», затем баланс, число "
                                 "сделок и винрейт (соотношение лонг / шорт)."),
                  {QStringLiteral("now.totals"), QStringLiteral("now.tiles")}, {}, n1),
             step(QStringLiteral("Кривая P&L"),
                  QStringLiteral("На «Сейчас» это кривая всех закрытых сделок: зажмите и ведите, "
                                 "чтобы увидеть сделку и накопительный итог. Дневная кривая с тем "
                                 "же жестом — на вкладке «Сделки»."),
                  {QStringLiteral("now.curve")}, {}, n1),
             step(QStringLiteral("Тревоги, лимиты, дальше"),
                  QStringLiteral("Ниже — баннер тревог (и предупреждения «Несколько экземпляров "
                                 "бота», «Запасной режим»), карточка дневных лимитов / риска и "
                                 "блок следующих сессий (время Ташкент)."),
                  {QStringLiteral("now.alarms"), QStringLiteral("now.risk")},
                  {QStringLiteral("now.next")}, n1),
         }},
        {TutorialSectionID::trades,
         QStringLiteral("Сделки"),
         MainTab::Trades,
         {
             step(QStringLiteral("День и список"),
                  QStringLiteral("Заголовок — торговый день и «все запуски бота». Ниже список "
                                 "закрытых сделок этого дня."),
                  {QStringLiteral("trades.list")}, {QStringLiteral("trades.empty")}, n4),
             step(QStringLiteral("Фильтры"),
                  QStringLiteral("Сегменты «Все», «Прибыль», «Убыток» и направление: все / только "
                                 "лонг / только шорт. Видны лучшая и худшая сделки."),
                  {QStringLiteral("trades.filters"), QStringLiteral("trades.dir"),
                   QStringLiteral("trades.best")},
                  {}, n4),
             step(QStringLiteral("Кривая P&L дня"),
                  QStringLiteral("Зажмите и ведите по кривой — под ней появятся номер, время и "
                                 "результат сделки."),
                  {QStringLiteral("trades.curve")}, {}, n4),
             step(QStringLiteral("Лист сделки"),
                  QStringLiteral("Короткий тап по точке или строке открывает лист: вход и выход, "
                                 "почему бот вошёл, дословно."),
                  {QStringLiteral("trades.list")}, {}, n4),
         }},
        {TutorialSectionID::signals_,
         QStringLiteral("Сигналы"),
         MainTab::Signals,
         {
             step(QStringLiteral("Каждый сигнал и его итог"),
                  QStringLiteral("Сегменты «Все», «Сделка», «Отказ» и «Ждёт». В строке — время, "
                                 "метод, результат в R и в долларах."),
                  {QStringLiteral("signals.segments"), QStringLiteral("signals.list")},
                  {QStringLiteral("signals.empty")}, n5),
             step(QStringLiteral("Лист сигнала"),
                  QStringLiteral(
                      "Нажмите строку: логика сигнала — дословно, как её сформулировал бот."),
                  {QStringLiteral("signals.list")}, {}, n5),
             step(QStringLiteral("Причина отказа"),
                  QStringLiteral("У отказа на листе — русская формулировка причины. Отдельно, если "
                                 "есть, блок «Отказы проверки счёта»."),
                  {QStringLiteral("signals.refusals")}, {QStringLiteral("signals.segments")}, n5),
         }},
        {TutorialSectionID::market,
         QStringLiteral("Рынок"),
         MainTab::Market,
         {
             step(QStringLiteral("Сессии дня"),
                  QStringLiteral("Шкала сессий текущих суток, время Ташкент; видно, какая сессия "
                                 "идёт и когда закроется."),
                  {QStringLiteral("market.sessions")}, {},
                  QStringLiteral("Сессии ещё не загрузились — шкала появится после обновления.")),
             step(
                 QStringLiteral("Уровни прошлой сессии"),
                 QStringLiteral(
                     "VAL, POC и VAH — профиль прошлой сессии, справа расстояние от текущей цены. "
                     "На графике те же линии. «Только LONG» и «только SHORT» — порог тренда вдали: "
                     "VAH + и VAL − max(40 п., 2×ATR), либо уровни, которые прислал сервер."),
                 {QStringLiteral("market.levels")}, {},
                 QStringLiteral("Бот ещё не построил VAL / POC / VAH прошлой сессии.")),
             step(QStringLiteral("Календарь и новости"),
                  QStringLiteral("Ниже на вкладке — календарь событий и новости регуляторов."),
                  {QStringLiteral("market.calendar")}, {QStringLiteral("market.news")},
                  QStringLiteral("Календарь и новости ещё не загрузились.")),
         }},
        {TutorialSectionID::journal,
         QStringLiteral("Журнал"),
         MainTab::Journal,
         {
             step(QStringLiteral("Лента без пульса"),
                  QStringLiteral(
                      "Фильтры «Все», «Входы», «Отказы», «Ошибки». Пульс бота (heartbeat) скрыт. "
                      "«Прогрев по истории» показывает записи загрузки."),
                  {QStringLiteral("journal.feed"), QStringLiteral("journal.hist")}, {}, n1),
             step(QStringLiteral("Запуски и CSV"),
                  QStringLiteral("Ниже — запуски бота и список CSV. Файл открывается только для "
                                 "чтения; содержимое не скачивается."),
                  {QStringLiteral("journal.csv")}, {}, n1),
         }},
        {TutorialSectionID::settings,
         QStringLiteral("Настройки"),
         MainTab::More,
         {
             step(QStringLiteral("Подключение и токен"),
                  QStringLiteral(
                      "Адрес дашборда, токен («•••• в Связке ключей», если задан) и статус связи."),
                  {QStringLiteral("settings.connection")}, {}, QString()),
             step(
                 QStringLiteral("Face ID и скрытие данных"),
                 QStringLiteral(
                     "«Защита» включается только после проверки владельца, по умолчанию выключена. "
                     "Когда включена: при входе — Face ID или код iPhone, в переключателе "
                     "приложений содержимое скрыто. Опрос данных не останавливается."),
                 {QStringLiteral("settings.lock")}, {}, QString()),
             step(QStringLiteral("Оформление"),
                  QStringLiteral(
                      "Темы «Золото», «Ночь», «День», «Графит». По умолчанию — «Золото»."),
                  {QStringLiteral("settings.theme")}, {}, QString()),
             step(QStringLiteral("Остальные разделы"),
                  QStringLiteral(
                      "«Обновление», «Свежесть данных», «Telegram-уведомления» (только просмотр), "
                      "«Дополнительно» и «О приложении». Здесь же — пункт «Обучение»."),
                  {QStringLiteral("settings.refresh")}, {QStringLiteral("settings.learn")},
                  QString()),
         }},
    };
}
} // namespace

// The reference stays valid until the program's statics are destroyed, and the table is const, so
// callers may keep references to sections or steps instead of copying the texts.
const std::vector<TutorialSection>& TutorialSection::all() {
    // A local static is built on the first call, not at program start, so other static objects can
    // use the table without depending on initialization order. The language also guarantees that
    // simultaneous first calls build it just once.
    static const std::vector<TutorialSection> sections = build();
    return sections;
}

// Uses the id as an index instead of searching: `intro` is 0 and `market` is 4, the fifth block of
// build(). The id must be one of the enumerators, because operator[] doesn't check its range.
const TutorialSection& TutorialSection::byID(TutorialSectionID id) {
    // If two blocks in build() changed places, this would return the wrong section without any
    // error. With `trades` and `signals_` swapped, for example, a saved `trades` position of 3
    // would be measured against 3 steps instead of 4 and reset to 0.
    return all()[static_cast<std::size_t>(id)];
}
