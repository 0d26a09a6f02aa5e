/*
 * Puts one kind of thing after another at a path and checks what `RegularFile` makes of it. The
 * rows of `read_data` name what lies there, the bound and the wanted result; `read` builds it in a
 * fresh temporary folder, reads it once and compares outcome and bytes. The last test calls
 * `RegularFile::open` directly and checks the descriptor, the file status and the error it hands
 * back.
 */
#include "platform/regularfile.h"

#include "specialfiles.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

// `addColumn` and `QFETCH` carry these enums through `QVariant`, which needs them declared as
// metatypes.
Q_DECLARE_METATYPE(RegularFile::Outcome)
Q_DECLARE_METATYPE(RegularFile::Oversized)

namespace {

// Being 64-bit, it keeps `2048 * oneMiB` (2147483648) from overflowing an `int`.
constexpr qint64 oneMiB = 1024 * 1024;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

// Every file the app reads is opened without blocking and read only when the open descriptor
// is a regular file, never past the bound: a FIFO in the file's place (put there however late)
// cannot hold the thread, and a huge file cannot fill the memory.
class TestRegularFile : public QObject {
    Q_OBJECT

private slots:
    void read_data() {
        // A plain kind is made at the path itself; "link to " before a kind makes it elsewhere and
        // puts a link at the path.
        QTest::addColumn<QString>("what"); // see the set-up below
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<RegularFile::Oversized>("oversized");
        QTest::addColumn<RegularFile::Outcome>("outcome");
        QTest::addColumn<QByteArray>("bytes");
        using O = RegularFile::Outcome;
        // Over the bound, `unread` gives no bytes, while `head` gives as many as the bound:
        // "hello" with a bound of 4 gives "hell".
        const auto unread = RegularFile::Oversized::unread;
        const auto head = RegularFile::Oversized::head;
        QTest::newRow("a file within the bound")
            << "file" << qint64(5) << unread << O::read << QByteArray("hello");
        QTest::newRow("an empty file") << "empty" << qint64(5) << unread << O::read << QByteArray();
        QTest::newRow("a link to a file")
            << "link to file" << qint64(5) << unread << O::read << QByteArray("hello");
        QTest::newRow("a file one byte over the bound")
            << "file" << qint64(4) << unread << O::tooLarge << QByteArray();
        QTest::newRow("a file over the bound, its first bytes asked for")
            << "file" << qint64(4) << head << O::tooLarge << QByteArray("hell");
        QTest::newRow("2 GiB, sparse: never read")
            << "sparse" << oneMiB << unread << O::tooLarge << QByteArray();
        // The 5 bytes written come first and the hole after them reads as zeros: 5 + (1048576 - 5)
        // is exactly the bound.
        QTest::newRow("2 GiB, sparse: read up to the bound")
            << "sparse" << oneMiB << head << O::tooLarge
            << QByteArray("{\"a\":") + QByteArray(oneMiB - 5, '\0');
        QTest::newRow("nothing there")
            << "none" << qint64(5) << unread << O::absent << QByteArray();
        QTest::newRow("a link that leads nowhere")
            << "nowhere" << qint64(5) << unread << O::absent << QByteArray();
        // Something is there, though it cannot be resolved, so this is a failure and not an
        // absence.
        QTest::newRow("a link that leads to itself")
            << "loop" << qint64(5) << unread << O::failed << QByteArray();
        // `head` is asked for here so that the empty bytes prove nothing is read even when a
        // beginning is wanted.
        QTest::newRow("a FIFO") << "fifo" << qint64(5) << head << O::notRegular << QByteArray();
        QTest::newRow("a link to a FIFO")
            << "link to fifo" << qint64(5) << head << O::notRegular << QByteArray();
        QTest::newRow("a socket") << "socket" << qint64(5) << head << O::notRegular << QByteArray();
        QTest::newRow("a folder") << "folder" << qint64(5) << head << O::notRegular << QByteArray();
        QTest::newRow("a link to a device")
            << "link to device" << qint64(5) << head << O::notRegular << QByteArray();
    }
    void read() {
        QFETCH(QString, what);
        QFETCH(qint64, bound);
        QFETCH(RegularFile::Oversized, oversized);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("read.json"));
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        QLocalServer server;
        // "link to " is 8 characters long, so "link to fifo" leaves "fifo".
        const QString special = what.startsWith(QLatin1String("link to ")) ? what.mid(8) : what;
        const QString made = special == what ? path : elsewhere;
        int writer = -1;
        if (special == QLatin1String("file")) {
            writeFile(made, "hello");
        } else if (special == QLatin1String("empty")) {
            writeFile(made, "");
        } else if (special == QLatin1String("sparse")) {
            writeFile(made, "{\"a\":");
            QVERIFY(QFile::resize(made, 2048 * oneMiB));
        } else if (special == QLatin1String("nowhere")) {
            // Nothing is made at `elsewhere` in this case, so the link dangles.
            QVERIFY(QFile::link(elsewhere, path));
        } else if (special == QLatin1String("loop")) {
            QVERIFY(QFile::link(path, path));
        } else if (special == QLatin1String("device")) {
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), path));
        } else if (special != QLatin1String("none")) {
            QVERIFY(SpecialFiles::makeSpecial(special, made, server));
        }
        // The device link already stands at the path and points straight at `/dev/null`.
        if (made == elsewhere && special != QLatin1String("device"))
            QVERIFY(QFile::link(elsewhere, path));
        // A writer holds the FIFO open with a byte waiting: a blocking open would not wait
        // then, but a read would take the byte (and without it, wait for one for good).
        if (special == QLatin1String("fifo")) {
            // `O_RDWR` lets a FIFO open on Linux with no other end present; `O_WRONLY` with
            // `O_NONBLOCK` would fail with `ENXIO`.
            writer = ::open(QFile::encodeName(made).constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            QVERIFY(writer >= 0);
            QCOMPARE(::write(writer, "x", 1), ssize_t(1));
        }

        const RegularFile::Contents contents = RegularFile::read(path, bound, oversized);
        QTEST(contents.outcome, "outcome");
        QTEST(contents.bytes, "bytes");
        if (writer >= 0) {
            // The byte must still be in the pipe. Had it been taken, the non-blocking descriptor
            // would make this read fail at once instead of hanging.
            char byte = 0;
            QCOMPARE(::read(writer, &byte, 1), ssize_t(1));
            QCOMPARE(byte, 'x');
            ::close(writer);
        }
    }

    // The descriptor kept is the regular file's, opened as asked; anything else is closed again.
    void openKeepsOnlyARegularFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("made"));
        const RegularFile::Opened made =
            RegularFile::open(path, O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        QVERIFY(made.fd >= 0);
        QVERIFY(S_ISREG(made.status.st_mode));
        QCOMPARE(::write(made.fd, "ok", 2), ssize_t(2));
        ::close(made.fd);
        // The file now exists, so `O_EXCL` refuses it, and the system's error number comes back in
        // `error`.
        QCOMPARE(RegularFile::open(path, O_RDWR | O_CREAT | O_EXCL, 0600).error, EEXIST);

        const QString link = dir.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(path, link));
        // The link leads to a regular file, yet `O_NOFOLLOW` refuses the link itself.
        QCOMPARE(RegularFile::open(link, O_RDONLY | O_NOFOLLOW).error, ELOOP);
        const QString fifo = dir.filePath(QStringLiteral("fifo"));
        QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
        // A blocking open for reading alone would wait for a writer, and one for writing alone for
        // a reader. In each mode the result must be no descriptor and error 0, which tells "not a
        // regular file" from a failed system call.
        for (const int flags : {O_RDONLY, O_WRONLY, O_RDWR}) {
            const RegularFile::Opened opened = RegularFile::open(fifo, flags);
            QCOMPARE(opened.fd, -1);
            QCOMPARE(opened.error, 0);
        }
    }
};

QTEST_GUILESS_MAIN(TestRegularFile)
#include "tst_regularfile.moc"
