#include "ui/kittext.h"

#include <QStringList>

namespace KitText {

namespace {

constexpr QChar noBreak = QChar(0x00A0);

// The letters of a word, without the punctuation around it ("(вы.)" → "вы").
QStringView core(QStringView word) {
    while (!word.isEmpty() && !word.front().isLetterOrNumber() && word.front() != u'$' &&
           word.front() != u'%')
        word = word.mid(1);
    while (!word.isEmpty() && !word.back().isLetterOrNumber() && word.back() != u'$' &&
           word.back() != u'%')
        word.chop(1);
    return word;
}

bool isUnit(QStringView word) {
    static const QStringList units{
        QStringLiteral("с"),   QStringLiteral("сек"), QStringLiteral("мин"), QStringLiteral("ч"),
        QStringLiteral("мс"),  QStringLiteral("дн"),  QStringLiteral("$"),   QStringLiteral("%"),
        QStringLiteral("USD"), QStringLiteral("пт"),  QStringLiteral("Б"),   QStringLiteral("КБ"),
        QStringLiteral("МБ"),  QStringLiteral("ГБ")};
    return units.contains(word);
}

bool endsWithDigit(QStringView word) {
    const QStringView c = core(word);
    return !c.isEmpty() && c.back().isDigit();
}

// A dash or a "·" between two parts never begins a line: it stays with the word before it.
bool isSeparator(QStringView word) {
    return word == u"—" || word == u"–" || word == u"·";
}

// The last two words go to a line together, so none stands alone, unless together they are
// this long and might not fit a narrow line.
constexpr qsizetype longestJoin = 18;

QString keepLineTogether(const QString& line, bool lastTwo) {
    // Words between plain spaces; other blanks (already no-break ones) stay inside a word.
    const QStringList words = line.split(u' ');
    if (words.size() < 2)
        return line;
    QString out;
    for (qsizetype i = 0; i < words.size(); ++i) {
        out += words[i];
        if (i + 1 == words.size())
            break;
        const QStringView word = words[i];
        const QStringView next = words[i + 1];
        const QStringView letters = core(word);
        bool join = false;
        if (word.isEmpty() || next.isEmpty())
            join = false;
        else if (letters.size() == 1 && letters.front().isLetter() && letters == word)
            join = true; // a one-letter preposition or conjunction goes with what follows
        else if (endsWithDigit(word) && isUnit(core(next)))
            join = true;
        else if (isSeparator(next))
            join = true;
        else if (lastTwo && i + 2 == words.size() && word.size() + next.size() < longestJoin)
            join = true;
        out += join ? noBreak : QChar(u' ');
    }
    return out;
}

// Each line on its own: a line break already stands between two words.
QString keepLinesTogether(const QString& text, bool lastTwo) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        line = keepLineTogether(line, lastTwo);
    return lines.join(u'\n');
}

} // namespace

// QString::toUpper follows the Unicode default mapping and never the locale.
QString capitals(const QString& text) {
    return text.toUpper();
}

QString keepParts(const QString& text) {
    const QString separator = QStringLiteral(" · ");
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        QStringList parts = line.split(separator);
        if (parts.size() < 2)
            continue;
        for (QString& part : parts)
            part.replace(u' ', noBreak);
        line = parts.join(QString(noBreak) + QStringLiteral("· "));
    }
    return lines.join(u'\n');
}

QString longestWord(const QString& text) {
    QStringView longest;
    const QStringView all(text);
    qsizetype start = 0;
    for (qsizetype i = 0; i <= all.size(); ++i) {
        if (i < all.size() && all[i] != u' ' && all[i] != u'\n' && all[i] != u'\t' &&
            all[i] != u'-')
            continue;
        // A hyphen is a place to break too; it stays with the word before it.
        const qsizetype end = i < all.size() && all[i] == u'-' ? i + 1 : i;
        if (end - start > longest.size())
            longest = all.sliced(start, end - start);
        start = i + 1;
    }
    return longest.toString();
}

QString keepTogether(const QString& text) {
    return keepLinesTogether(text, true);
}

QString keepBound(const QString& text) {
    return keepLinesTogether(text, false);
}

} // namespace KitText
