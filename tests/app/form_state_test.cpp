// The remembered form entries: the settings file written at close and read back at the next start.
#include "app/form_state.h"
#include "app/lunar_date_edit.h"
#include "app/profile_file.h"
#include "app/script_view.h"
#include "window_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <dlfcn.h>
#include <grp.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

using xichen::app::LunarDateEdit;
using xichen::app::testing::WindowFixture;

namespace {

// Gives an empty array when the file cannot be opened, so a test that expects content checks that
// it is not empty, as filesWrittenBeforeComeBackByteForByte does.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Truncates, so a shorter write leaves no tail of the old bytes. On a failed open QVERIFY only
// returns from this helper: the failure is recorded and the calling test goes on.
void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Decodes the file from GBK with the window's own converter, so expected texts can be written as
// plain Chinese literals.
QString utf8OfFile(const QString& path) {
    return QString::fromStdString(xichen::app::utf8FromGbk(readAll(path).toStdString()));
}

// Encodes with the same converter the window uses, so the test files are written the way the
// window writes them.
QByteArray gbk(const QString& text) {
    return QByteArray::fromStdString(xichen::app::gbkFromUtf8(text.toStdString()));
}

// With follow false, lstat describes a symbolic link itself and not its target. The call's result
// is ignored, so a path that cannot be examined gives an all-zero struct.
struct stat statOf(const QString& path, bool follow = true) {
    struct stat info {};
    const QByteArray name = QFile::encodeName(path);
    (follow ? ::stat(name.constData(), &info) : ::lstat(name.constData(), &info));
    return info;
}

/// A file of the first keys, as the window writes them for its first values with 美丽 as the bride's name.
const QString kFirstKeys =
    QStringLiteral("[zh]\r\nnanm=\r\nnvm=美丽\r\nxlgnl=公历(阳历)\r\nxngnl=公历(阳历)\r\nfxrgnl=公历(阳历)\r\n"
                   "[bz]\r\nscbzrq=1980年6月14日23时59分59秒\r\nscbzsj=9\r\nscbzfz=30\r\nscbzxb=男\r\n"
                   "[xn]\r\nn=1980\r\ny=6\r\nr=14\r\ns=3\r\nnf=狗\r\nnm=猴\r\n"
                   "[xl]\r\nn=1990\r\ny=4\r\nr=5\r\ns=10\r\nnf=龙\r\nnm=蛇\r\n"
                   "[xz]\r\nn=2024\r\ny=5\r\nr=1\r\n"
                   "[tx]\r\nn=2024\r\nys=1\r\nyz=12\r\n"
                   "[xs]\r\nwz=简体\r\n"
                   "[zt]\r\nxl=\r\nxn=\r\nbz=\r\n");

/// While set, the system has no GBK converter (the window's calls of iconv_open come here first).
bool g_noConverter = false;

} // namespace

// While g_noConverter is set, this fails the way iconv_open fails for a conversion it does not
// support, with errno EINVAL and (iconv_t)-1. Otherwise it forwards to the next iconv_open in link
// order.
extern "C" iconv_t iconv_open(const char* to, const char* from) {
    if (g_noConverter) {
        errno = EINVAL;
        return reinterpret_cast<iconv_t>(-1);
    }
    using Open = iconv_t (*)(const char*, const char*);
    // RTLD_NEXT skips this definition, so the call reaches the library's iconv_open and does not
    // recurse. The address is looked up on the first forwarded call and kept in the static.
    static const auto real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "iconv_open"));
    return real(to, from);
}

// init gives each test function a new WindowFixture and cleanup drops it; noFileAtStart relies on
// a new fixture having no settings file yet.
class FormStateTest : public QObject {
    Q_OBJECT
private slots:
    // The journals of in-place saves go into a folder of the test's own, not the user's.
    void initTestCase() {
        // Set once for the whole run, before any fixture exists, so every window opened later sees
        // the test's folder.
        QVERIFY(m_data.isValid());
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_data.path()));
    }
    void init() { m_fixture = std::make_unique<WindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    // Opening neither reads nor creates the file, and the entries show their first values, such as
    // 1990 for 年; only the close writes the file.
    void noFileAtStart() {
        m_fixture->open();
        QVERIFY(!QFile::exists(m_fixture->settingsPath()));
        QCOMPARE(m_fixture->text("年"), QStringLiteral("1990"));
        m_fixture->close();
        QVERIFY(QFile::exists(m_fixture->settingsPath()));
    }

    // Only the bride's name and the date box are changed, so every other value in the expectation
    // is a first value. Every line ends in CR LF.
    void everyKeyInOrderInGbk() {
        m_fixture->open();
        m_fixture->control<QLineEdit>("编辑框7")->setText(QStringLiteral("美丽"));
        m_fixture->control<LunarDateEdit>("农历日期框2")->setByDate(1980, 6, 14);
        m_fixture->close();
        const QString text = utf8OfFile(m_fixture->settingsPath());
        const QString expected =
            kFirstKeys +
            // The later keys, in sections of their own after the first ones.
            QStringLiteral("[fz]\r\nxl=16\r\nxn=19\r\n"
                           "[hh]\r\nnanm=帅哥\r\nnangnl=公历（阳历）\r\nnann=1980\r\nnany=4\r\n"
                           "nanr=5\r\nnans=10\r\nnanf=26\r\nnancsd=\r\nnvm=美女\r\n"
                           "nvgnl=公历（阳历）\r\nnvn=1980\r\nnvy=6\r\nnvr=14\r\nnvs=4\r\nnvf=26\r\n"
                           "nvcsd=\r\n"
                           "[xlsj]\r\nfx=0\r\nhh=0\r\nbz=0\r\n"
                           "[hl]\r\nyjq=0\r\n");
        // The whole text is compared, so adding, dropping or moving a key must be matched in
        // kFirstKeys or in the later keys here.
        QCOMPARE(text, expected);
        // GBK: 美 is C3 C0.
        QVERIFY(readAll(m_fixture->settingsPath()).contains("nvm=\xC3\xC0"));
        // Nothing is left beside the file (the temporary file was renamed over it).
        QCOMPARE(QDir(QFileInfo(m_fixture->settingsPath()).path()).entryList(QDir::Files), QStringList{"jrsj.ini"});
    }

    // Sets controls of each kind the window remembers (lists, typed texts, birthplaces, the date
    // box) and checks each one after reopening, so a key that is written but not read back shows
    // up here.
    void roundTrip() {
        m_fixture->open();
        m_fixture->choose("年", QStringLiteral("1985"));
        m_fixture->choose("挑选结婚月", QStringLiteral("3"));
        m_fixture->choose("挑选结婚月至", QStringLiteral("5"));
        m_fixture->choose("结婚年", QStringLiteral("2021"));
        m_fixture->choose("男父属相", QStringLiteral("虎"));
        // The birthplaces of true solar time: a place of the list and a typed longitude.
        m_fixture->control<QComboBox>("出生地")->setCurrentText(QStringLiteral("乌鲁木齐"));
        // The typed longitude comes back as the same text. 新郎出生地 was left empty and stays empty.
        m_fixture->control<QComboBox>("新娘出生地")->setCurrentText(QStringLiteral("87.6"));
        m_fixture->choose("合婚男公农历2", QStringLiteral("农历(阴历)"));
        m_fixture->choose("时2", QStringLiteral("7"));
        m_fixture->choose("性别", QStringLiteral("女"));
        m_fixture->control<QLineEdit>("编辑框6")->setText(QStringLiteral("张伟"));
        m_fixture->control<QLineEdit>("分")->setText(QStringLiteral("45"));
        m_fixture->control<QLineEdit>("分1")->setText(QStringLiteral("50"));
        m_fixture->control<QComboBox>("合婚男年")->setCurrentText(QStringLiteral("1999"));
        // The hour written into the box does not matter: the box keeps the day.
        m_fixture->control<LunarDateEdit>("农历日期框2")->setDate({1988, 8, 8, 15, 20, 0});
        m_fixture->close();

        m_fixture->open();
        QCOMPARE(m_fixture->text("年"), QStringLiteral("1985"));
        QCOMPARE(m_fixture->text("挑选结婚月"), QStringLiteral("3"));
        QCOMPARE(m_fixture->text("挑选结婚月至"), QStringLiteral("5"));
        QCOMPARE(m_fixture->text("结婚年"), QStringLiteral("2021"));
        QCOMPARE(m_fixture->text("男父属相"), QStringLiteral("虎"));
        QCOMPARE(m_fixture->text("出生地"), QStringLiteral("乌鲁木齐"));
        QCOMPARE(m_fixture->text("新娘出生地"), QStringLiteral("87.6"));
        QCOMPARE(m_fixture->text("新郎出生地"), QString());
        QCOMPARE(m_fixture->text("合婚男公农历2"), QStringLiteral("农历(阴历)"));
        QCOMPARE(m_fixture->text("时2"), QStringLiteral("7"));
        QCOMPARE(m_fixture->text("性别"), QStringLiteral("女"));
        QCOMPARE(m_fixture->text("编辑框6"), QStringLiteral("张伟"));
        QCOMPARE(m_fixture->control<LunarDateEdit>("农历日期框2")->box().shownDay(),
                 (xichen::calendar::Date{1988, 8, 8}));
        QCOMPARE(m_fixture->text("分"), QStringLiteral("45"));
        QCOMPARE(m_fixture->text("分1"), QStringLiteral("50"));
        QCOMPARE(m_fixture->text("合婚男年"), QStringLiteral("1999"));
        // Every year list still offers the calendar's years, 1901 to 2048.
        auto* years = m_fixture->control<QComboBox>("结婚年");
        // 148 is 2048 − 1901 + 1: selecting a saved year must not cut down or replace the list's
        // items.
        QCOMPARE(years->count(), 148);
        QCOMPARE(years->itemText(0), QStringLiteral("1901"));
        QCOMPARE(years->itemText(147), QStringLiteral("2048"));
    }

    // 不详 for the groom's parents is kept in their own keys as a value of its own; the next start shows it.
    void unknownParentAnimalsAreRemembered() {
        // The expectation pins the [xl] section from n to nm, so 不详 has to be written as that text
        // in nf.
        m_fixture->open();
        m_fixture->choose("男父属相", QStringLiteral("不详"));
        m_fixture->choose("男母属相", QStringLiteral("鸡"));
        m_fixture->close();
        QVERIFY(utf8OfFile(m_fixture->settingsPath())
                    .contains(QStringLiteral("[xl]\r\nn=1990\r\ny=4\r\nr=5\r\ns=10\r\n"
                                             "nf=不详\r\nnm=鸡\r\n")));
        m_fixture->open();
        QCOMPARE(m_fixture->text("男父属相"), QStringLiteral("不详"));
        QCOMPARE(m_fixture->text("男母属相"), QStringLiteral("鸡"));
    }

    // A file written before the minutes, the 合婚 page and the clock-time boxes were remembered: its lines
    // stay as they were, the entries it lacks keep their first values, and the added keys follow its end.
    void fileWithoutTheAddedKeys() {
        // The old file is kFirstKeys with one value changed in [zt], so it differs from what the
        // window would write for its first values.
        const QString old =
            QString(kFirstKeys).replace(QStringLiteral("[zt]\r\nxl="), QStringLiteral("[zt]\r\nxl=乌鲁木齐"));
        writeAll(m_fixture->settingsPath(), gbk(old));
        m_fixture->open();
        // With no [fz] section in the file, the minutes keep their first values, which the close
        // then writes as [fz] xl=16 and xn=19.
        QCOMPARE(m_fixture->text("分"), QStringLiteral("16"));
        QCOMPARE(m_fixture->text("分1"), QStringLiteral("19"));
        QCOMPARE(m_fixture->text("男方姓名"), QStringLiteral("帅哥"));
        QCOMPARE(m_fixture->text("合婚男公农历"), QStringLiteral("公历（阳历）"));
        QCOMPARE(m_fixture->text("合婚女月"), QStringLiteral("6"));
        QVERIFY(!m_fixture->control<QCheckBox>("夏令时选择框1")->isChecked());
        m_fixture->close();
        const QString text = utf8OfFile(m_fixture->settingsPath());
        // The old text must come back unchanged at the start of the file, with the added sections
        // after it; QVERIFY2 prints the whole file if it does not.
        QVERIFY2(text.startsWith(old + QStringLiteral("[fz]\r\nxl=16\r\nxn=19\r\n[hh]\r\n")), qPrintable(text));
    }

    // Files the window wrote before each page kept its own keys: one with every key set amid lines of the
    // user's own (a comment, a blank line, a section of another program), and one of an old program with the
    // first keys only, beside what the window wrote of it. Read and written back, each comes out byte for byte
    // as the window wrote it: the same keys, lines, order and GBK.
    void filesWrittenBeforeComeBackByteForByte_data() {
        // For the file with every key set, the expected output is the input itself; for the
        // first-keys file it is a separate file of what the window writes.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("written");
        QTest::newRow("every key") << QStringLiteral("every_key.ini") << QStringLiteral("every_key.ini");
        QTest::newRow("first keys") << QStringLiteral("first_keys.ini") << QStringLiteral("first_keys_written.ini");
    }
    void filesWrittenBeforeComeBackByteForByte() {
        QFETCH(QString, file);
        QFETCH(QString, written);
        const QString data = QStringLiteral(XICHEN_SOURCE_DIR "/tests/app/data/");
        const QByteArray expected = readAll(data + written);
        QVERIFY(!expected.isEmpty());
        writeAll(m_fixture->settingsPath(), readAll(data + file));
        // Two rounds of open and close: the first rewrites the input and the second rewrites the
        // window's own output, so the saved bytes must stay the same from one save to the next.
        for (int start = 0; start < 2; ++start) {
            m_fixture->open();
            m_fixture->close();
            // The decoded texts are compared first because their difference is readable; the byte
            // comparison after it also catches changes of encoding or line ends.
            QCOMPARE(utf8OfFile(m_fixture->settingsPath()),
                     QString::fromStdString(xichen::app::utf8FromGbk(expected.toStdString())));
            QCOMPARE(readAll(m_fixture->settingsPath()), expected);
        }
        // The file of every key shows the window in 繁體（台灣）: the next tests start in 简体.
        QVERIFY(xichen::app::setShownScript(xichen::traditional::Script::Simplified).isEmpty());
    }

    // A summer-time correction holds for later runs and the next start, and can be undone.
    void clockTimeCorrectionIsRemembered_data() {
        // Each page has its own clock-time box, run button and notice label, and the three rows
        // run the same steps on each page.
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QByteArray>("notice");
        QTest::newRow("analysis") << QByteArray("夏令时选择框1") << QByteArray("超级按钮3") << QByteArray("提示标签1");
        QTest::newRow("合婚") << QByteArray("夏令时选择框2") << QByteArray("超级按钮6") << QByteArray("提示标签3");
        QTest::newRow("八字") << QByteArray("夏令时选择框3") << QByteArray("超级按钮5") << QByteArray("提示标签4");
    }
    void clockTimeCorrectionIsRemembered() {
        QFETCH(QByteArray, box);
        QFETCH(QByteArray, button);
        QFETCH(QByteArray, notice);
        // The same summer birth goes onto every page, so whichever page's button is clicked, that
        // page holds a date in summer time.
        const auto enterSummerBirths = [this] {
            // 1988-07-01 10:00 lies in the summer time of 1988.
            m_fixture->control<LunarDateEdit>("农历日期框2")->setByDate(1988, 7, 1);
            m_fixture->choose("时2", QStringLiteral("10"));
            for (const char* year : {"年", "合婚男年"})
                m_fixture->choose(year, QStringLiteral("1988"));
            for (const char* month : {"月", "合婚男月"})
                m_fixture->choose(month, QStringLiteral("7"));
            for (const char* day : {"日", "合婚男日"})
                m_fixture->choose(day, QStringLiteral("1"));
        };
        // Clicks the page's button and returns the page's notice label, whose text that run has
        // just set.
        const auto run = [&] {
            m_fixture->control<QPushButton>(button.constData())->click();
            return m_fixture->control<QLabel>(notice.constData());
        };
        m_fixture->open();
        enterSummerBirths();
        QLabel* line = run();
        QVERIFY2(line->text().contains(QStringLiteral("按当时的钟表时间（夏令时）改正")), qPrintable(line->text()));
        // Emitting linkActivated acts as a click on the notice's link. The fix link ticks the
        // page's box and the notice then says the time is read as clock time.
        emit line->linkActivated(QStringLiteral("fix"));
        QVERIFY(m_fixture->control<QCheckBox>(box.constData())->isChecked());
        QVERIFY(line->text().contains(QStringLiteral("按夏令时的钟表时间读")));
        m_fixture->close();

        // After reopening, the box is still ticked and the next run says at once that clock time
        // is used, offering 改回按北京时间. The same link now clears the box.
        m_fixture->open();
        QVERIFY(m_fixture->control<QCheckBox>(box.constData())->isChecked());
        line = run();
        QVERIFY2(line->text().contains(QStringLiteral("按夏令时的钟表时间读")), qPrintable(line->text()));
        QVERIFY(line->text().contains(QStringLiteral("改回按北京时间")));
        emit line->linkActivated(QStringLiteral("fix"));
        QVERIFY(!m_fixture->control<QCheckBox>(box.constData())->isChecked());
        QVERIFY(line->text().contains(QStringLiteral("按当时的钟表时间（夏令时）改正")));
    }

    // The bride's name and the groom's year are cut out of the saved file. Within the sections
    // still present, a missing key gives an empty text, unlike the absent [fz] section in
    // fileWithoutTheAddedKeys. Keys left in place, such as 年1's, are still read.
    void missingKeysGiveTheEmptyText() {
        m_fixture->open();
        m_fixture->control<QLineEdit>("编辑框7")->setText(QStringLiteral("王芳"));
        m_fixture->close();
        QString text = utf8OfFile(m_fixture->settingsPath());
        text.remove(QStringLiteral("nvm=王芳\r\n"));
        text.replace(QStringLiteral("[xl]\r\nn=1990\r\n"), QStringLiteral("[xl]\r\n"));
        writeAll(m_fixture->settingsPath(), QByteArray::fromStdString(xichen::app::gbkFromUtf8(text.toStdString())));

        m_fixture->open();
        QCOMPARE(m_fixture->text("编辑框7"), QString());
        QCOMPARE(m_fixture->text("年"), QString());
        QCOMPARE(m_fixture->text("年1"), QStringLiteral("1980"));
    }

    // The window is shown and made active so the box can take the focus. The box is empty while it
    // has the focus, yet the save must still write the text it held before.
    void nameBeingEditedIsSaved() {
        auto& window = m_fixture->open();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* name = m_fixture->control<QLineEdit>("编辑框6");
        name->setText(QStringLiteral("张伟"));
        name->setFocus(Qt::MouseFocusReason); // the box is emptied while it has the focus
        QCOMPARE(name->text(), QString());
        m_fixture->close();
        QVERIFY(utf8OfFile(m_fixture->settingsPath()).contains(QStringLiteral("nanm=张伟\r\n")));
    }

    // A second top-level widget takes the activation while the window's focus widget stays the
    // emptied box, as the check on focusWidget confirms; the close must still save the earlier
    // text.
    void nameBeingEditedIsSavedFromAnInactiveWindow() {
        // The user has moved to another window (or the session ends) while the emptied box still
        // has the window's focus.
        auto& window = m_fixture->open();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* name = m_fixture->control<QLineEdit>("编辑框7");
        name->setText(QStringLiteral("王芳"));
        name->setFocus(Qt::MouseFocusReason);
        QCOMPARE(name->text(), QString());
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QCOMPARE(window.focusWidget(), name);
        m_fixture->close();
        QVERIFY(utf8OfFile(m_fixture->settingsPath()).contains(QStringLiteral("nvm=王芳\r\n")));
    }

    // The key is read through a fixed buffer. With two bytes for each character, the text is cut
    // at a whole character and a half character never gets through.
    void longValueIsCut() {
        QString name;
        for (int i = 0; i < 6000; ++i)
            name += QStringLiteral("张"); // 12000 bytes in GBK
        writeAll(m_fixture->settingsPath(),
                 QByteArray::fromStdString(xichen::app::gbkFromUtf8(("[zh]\r\nnanm=" + name + "\r\n").toStdString())));
        m_fixture->open();
        QCOMPARE(m_fixture->text("编辑框6"), name.left(5119)); // 10238 bytes: the buffer holds 10239 and a zero
    }

    // Each value must leave the date box on its first day: an empty value, another date format, a
    // date just outside the calendar's range at either end, and a day that February 2023 does not
    // have.
    void scbzrqThatIsNoDateKeepsTheBox_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << QString();
        QTest::newRow("malformed") << QStringLiteral("1980-06-14");
        QTest::newRow("before the range") << QStringLiteral("1901年2月18日23时59分59秒");
        QTest::newRow("after the range") << QStringLiteral("2049年1月1日23时59分59秒");
        QTest::newRow("no such day") << QStringLiteral("2023年2月29日23时59分59秒");
    }
    void scbzrqThatIsNoDateKeepsTheBox() {
        QFETCH(QString, value);
        writeAll(m_fixture->settingsPath(), QByteArray::fromStdString(xichen::app::gbkFromUtf8(
                                                ("[bz]\r\nscbzrq=" + value + "\r\n").toStdString())));
        m_fixture->open();
        QCOMPARE(m_fixture->control<LunarDateEdit>("农历日期框2")->box().shownDay(),
                 (xichen::calendar::Date{1980, 6, 14}));
    }

    // A UTF-8 file with LF line ends is read as well, and the close writes it back in GBK, checked
    // here by its bytes.
    void utf8FileIsRead() {
        writeAll(m_fixture->settingsPath(), QStringLiteral("[xl]\nn=1985\nnf=虎\n[zh]\nnvm=美女\n").toUtf8());
        m_fixture->open();
        QCOMPARE(m_fixture->text("年"), QStringLiteral("1985"));
        QCOMPARE(m_fixture->text("男父属相"), QStringLiteral("虎"));
        QCOMPARE(m_fixture->text("编辑框7"), QStringLiteral("美女"));
        m_fixture->close();
        // Written back in GBK.
        QVERIFY(readAll(m_fixture->settingsPath()).contains("nvm=\xC3\xC0\xC5\xAE"));
    }

    // Files that must neither crash nor hang the reader: NUL bytes, no line break at all, nothing
    // but equals signs, and 20 random files. The fixed seed gives the same random rows on every
    // run.
    void garbageDoesNotCrash_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("binary") << QByteArray("\x00\xFF\xFE[\x00]\r\r\n=\n[xl\nn=\x81", 20);
        QTest::newRow("no line breaks") << QByteArray(100000, '[');
        QTest::newRow("only equals") << QByteArray(5000, '=');
        QRandomGenerator random(20240501);
        for (int i = 0; i < 20; ++i) {
            // Each random file is 1 to 4095 bytes long, since the upper bound of bounded is
            // exclusive.
            QByteArray bytes(static_cast<int>(random.bounded(1, 4096)), Qt::Uninitialized);
            for (char& c : bytes)
                c = static_cast<char>(random.bounded(256));
            // Real section and key names among the noise.
            bytes.insert(static_cast<int>(random.bounded(bytes.size())), "\r\n[xl]\r\nn=");
            QTest::newRow(qPrintable(QStringLiteral("random %1").arg(i))) << bytes;
        }
    }
    // Each list must show one of its own items or nothing, never an index past its end, and the
    // close must still write a file.
    void garbageDoesNotCrash() {
        QFETCH(QByteArray, bytes);
        writeAll(m_fixture->settingsPath(), bytes);
        m_fixture->open();
        // Each list shows one of its items or nothing.
        for (const char* name : {"年", "月", "挑选结婚年", "性别", "女母属相"}) {
            auto* list = m_fixture->control<QComboBox>(name);
            QVERIFY(list->currentIndex() >= -1 && list->currentIndex() < list->count());
        }
        m_fixture->close();
        QVERIFY(QFile::exists(m_fixture->settingsPath()));
    }

    // Over 5 MiB of comment lines with a section at the very end: the save keeps every byte of
    // that and adds the window's keys after it, so the size of the file cuts nothing off.
    void largeFileKeepsItsEnd() {
        QByteArray bytes;
        for (int i = 0; bytes.size() < 5 * 1024 * 1024; ++i)
            bytes += "; line " + QByteArray::number(i) + " of a large file\r\n";
        bytes += "[tail]\r\nlast=1\r\n";
        writeAll(m_fixture->settingsPath(), bytes);
        m_fixture->open();
        m_fixture->close();
        const QByteArray saved = readAll(m_fixture->settingsPath());
        QVERIFY(saved.startsWith(bytes));
        QVERIFY(saved.mid(bytes.size()).startsWith("[zh]\r\nnanm="));
    }

    // A file the window cannot read whole, or that is no regular file, is neither read nor written,
    // and the status line says why.
    void fileThatCannotBeUsed_data() {
        // Each kind turns the settings path into something the window cannot use, and the expected
        // status line names that cause.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("read fails") << "read fails"
                                    << "设置文件 jrsj.ini 无法完整读取（读写出错），本次不保存输入。";
        QTest::newRow("named pipe") << "named pipe"
                                    << "设置文件 jrsj.ini 不是普通文件，未读取，本次不保存输入。";
        QTest::newRow("folder") << "folder"
                                << "设置文件 jrsj.ini 不是普通文件，未读取，本次不保存输入。";
        QTest::newRow("no GBK converter")
            << "no GBK converter"
            << "设置文件 jrsj.ini 无法读取（系统没有 GBK 到 UTF-8 的转换），本次不保存输入。";
    }
    void fileThatCannotBeUsed() {
        QFETCH(QString, kind);
        QFETCH(QString, message);
        const QString path = m_fixture->settingsPath();
        const QByteArray name = QFile::encodeName(path);
        const QByteArray gbkFile = gbk(QStringLiteral("; 注释\r\n[zh]\r\nnvm=王芳\r\n"));
        if (kind == "read fails") // opens, but reading its first byte fails
            QVERIFY(QFile::link(QStringLiteral("/proc/self/mem"), path));
        else if (kind == "named pipe")
            QCOMPARE(::mkfifo(name.constData(), 0644), 0);
        else if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        else
            writeAll(path, gbkFile);
        // lstat is used so that a symbolic link is described itself: a replaced file, a replaced
        // link or a write through the link to its target all show as a change.
        const struct stat before = statOf(path, false);

        // The flag is set only around open and close, so the test's own calls of gbk above and of
        // readAll below use the real converter.
        g_noConverter = kind == "no GBK converter";
        m_fixture->open();
        QCOMPARE(m_fixture->control<QLabel>("提示标签1")->text(), message);
        m_fixture->control<QLineEdit>("编辑框7")->setText(QStringLiteral("李娜"));
        // A direct save fails as well, not only the save at close.
        QVERIFY(!m_fixture->window().saveSettings());
        m_fixture->close();
        g_noConverter = false;

        const struct stat after = statOf(path, false);
        // Each kind keeps its inode and mode. Beyond that, the link still points at
        // /proc/self/mem, the folder stays empty, and the GBK file keeps its exact bytes although
        // the bride's name was changed.
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mode, before.st_mode);
        if (kind == "read fails")
            QCOMPARE(QFile::symLinkTarget(path), QStringLiteral("/proc/self/mem"));
        if (kind == "folder")
            QVERIFY(QDir(path).isEmpty());
        if (kind == "no GBK converter")
            QCOMPARE(readAll(path), gbkFile);
    }

    // The file is read-only before the window opens. It is still read, the status line warns at
    // start, and after a failed save it says the entries were not saved; the file's bytes and 0444
    // mode stay as they were.
    void readOnlyFileIsNotWritten() {
        const QByteArray bytes = "[xl]\r\nn=1985\r\n";
        writeAll(m_fixture->settingsPath(), bytes);
        QVERIFY(
            QFile::setPermissions(m_fixture->settingsPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        m_fixture->open();
        QCOMPARE(m_fixture->text("年"), QStringLiteral("1985"));
        QCOMPARE(m_fixture->control<QLabel>("提示标签1")->text(),
                 QStringLiteral("设置文件 jrsj.ini 是只读的，本次不保存输入。"));
        m_fixture->choose("年", QStringLiteral("1990"));
        QVERIFY(!m_fixture->window().saveSettings());
        QCOMPARE(m_fixture->control<QLabel>("提示标签1")->text(),
                 QStringLiteral("设置文件 jrsj.ini 是只读的，未保存输入。"));
        m_fixture->close();
        QCOMPARE(readAll(m_fixture->settingsPath()), bytes);
        QCOMPARE(statOf(m_fixture->settingsPath()).st_mode & 07777, 0444u);
    }

    // A save keeps the file's mode and group and writes through its other names.
    void saveKeepsModeGroupAndLinks_data() {
        QTest::addColumn<QString>("names");
        QTest::newRow("one name") << "one name";
        QTest::newRow("hard link") << "hard link";
        QTest::newRow("symbolic link") << "symbolic link";
    }
    void saveKeepsModeGroupAndLinks() {
        QFETCH(QString, names);
        const QString dir = QFileInfo(m_fixture->settingsPath()).path();
        const QString file = names == "symbolic link" ? dir + QStringLiteral("/real.ini") : m_fixture->settingsPath();
        const QString other = dir + QStringLiteral("/other.ini");
        writeAll(file, "; kept\n[zh]\nnvm=a\n");
        // Another group than the process's: the superuser may pick any, others one of their own.
        gid_t group = ::getegid();
        gid_t groups[64];
        const int count = ::getgroups(64, groups);
        if (::geteuid() == 0)
            group = group == 1 ? 2 : 1;
        for (int i = 0; i < count; ++i)
            if (groups[i] != ::getegid())
                group = groups[i];
        // A uid of -1 leaves the owner as it is, so only the group changes.
        QCOMPARE(::chown(QFile::encodeName(file).constData(), static_cast<uid_t>(-1), group), 0);
        QCOMPARE(::chmod(QFile::encodeName(file).constData(), 0640), 0);
        // A hard link gives the file a second name, and a symbolic link makes the settings path
        // point at real.ini, so the save must reach the target.
        if (names == "hard link")
            QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
        if (names == "symbolic link")
            QVERIFY(QFile::link(file, m_fixture->settingsPath()));

        m_fixture->open();
        m_fixture->control<QLineEdit>("编辑框7")->setText(QStringLiteral("美女"));
        QVERIFY(m_fixture->window().saveSettings());
        m_fixture->close();

        const QByteArray saved = readAll(file);
        // The comment and the file's LF line ends stay, the bride's name is replaced in place, and
        // the added keys also end in LF.
        QVERIFY(saved.startsWith("; kept\n[zh]\nnvm=\xC3\xC0\xC5\xAE\nnanm=\n"));
        const struct stat info = statOf(file);
        QCOMPARE(info.st_mode & 07777, 0640u);
        QCOMPARE(info.st_gid, group);
        // Both names must show the saved bytes and the link count must stay 2, so with a hard link
        // the save writes the existing file and does not give the path a new one.
        if (names == "hard link") {
            QCOMPARE(info.st_nlink, nlink_t{2});
            QCOMPARE(readAll(other), saved);
        }
        if (names == "symbolic link")
            QCOMPARE(QFile::symLinkTarget(m_fixture->settingsPath()), file);
    }

    // The link points at a file that does not exist yet. The save creates real.ini and leaves the
    // link in place; it does not put a regular file there.
    void symbolicLinkToAFileNotYetThere() {
        const QString real = QFileInfo(m_fixture->settingsPath()).path() + QStringLiteral("/real.ini");
        QVERIFY(QFile::link(real, m_fixture->settingsPath()));
        m_fixture->open();
        QVERIFY(m_fixture->window().saveSettings());
        m_fixture->close();
        QCOMPARE(QFile::symLinkTarget(m_fixture->settingsPath()), real);
        QVERIFY(readAll(real).startsWith("[zh]\r\nnanm=\r\n"));
    }

    // setText does not emit textEdited, so it is emitted here by hand. The label is cleared before
    // the save to show that the save sets the message again.
    void lostCharactersAreNamed() {
        m_fixture->open();
        auto* name = m_fixture->control<QLineEdit>("编辑框7");
        name->setText(QStringLiteral("王😀芳"));
        emit name->textEdited(name->text());
        const QString message = QStringLiteral("新娘姓名中的“😀”不能以 GBK 存入设置文件，存入时换为“?”。");
        QCOMPARE(m_fixture->control<QLabel>("提示标签1")->text(), message);
        m_fixture->control<QLabel>("提示标签1")->clear();
        QVERIFY(m_fixture->window().saveSettings());
        QCOMPARE(m_fixture->control<QLabel>("提示标签1")->text(), message);
        m_fixture->close();
        // In the file the emoji becomes a question mark between the GBK bytes of the other two
        // characters.
        QVERIFY(readAll(m_fixture->settingsPath()).contains("\r\nnvm=\xCD\xF5?\xB7\xBC\r\n"));
    }

    // The program itself, sent the signal a desktop logout, a closed terminal or a key in it sends.
    void endSignalsSaveTheEntries_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGQUIT") << SIGQUIT;
    }
    // The program runs as a separate process on the fixture's file. After the signal, its save
    // keeps the comment and the first line, adds the remaining keys, and ends with the last two
    // sections. The [tx] values are expected empty when the program is started this way.
    void endSignalsSaveTheEntries() {
        QFETCH(int, signal);
        const QByteArray bytes = gbk(QStringLiteral("; 注释\r\n[zh]\r\nnvm=王芳\r\n"));
        writeAll(m_fixture->settingsPath(), bytes);
        runUntilSignal(signal);
        // runUntilSignal records its failures inside lambdas, which return only from the lambda,
        // so the test asks whether it has failed and stops.
        if (QTest::currentTestFailed())
            return;
        const QString saved = utf8OfFile(m_fixture->settingsPath());
        QVERIFY(saved.startsWith(QStringLiteral("; 注释\r\n[zh]\r\nnvm=王芳\r\nnanm=\r\nxlgnl=")));
        QVERIFY(saved.contains(
            QStringLiteral("[tx]\r\nn=\r\nys=\r\nyz=\r\n[xs]\r\nwz=简体\r\n[zt]\r\nxl=\r\nxn=\r\nbz=\r\n[fz]\r\n")));
        QVERIFY(saved.endsWith(QStringLiteral("[xlsj]\r\nfx=0\r\nhh=0\r\nbz=0\r\n[hl]\r\nyjq=0\r\n")));
    }

    // A name the file's GBK cannot hold is told once when a signal ends the program, as at closing.
    void lostCharactersAreToldOnceAtAnEndSignal() {
        // The file starts with a UTF-8 byte order mark and holds an emoji in the bride's name. The
        // warning must reach standard error exactly once although a signal, not a close, ends the
        // program.
        writeAll(m_fixture->settingsPath(), QStringLiteral("\uFEFF[zh]\r\nnvm=王😀芳\r\n").toUtf8());
        const QString errors = runUntilSignal(SIGTERM);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(errors.count(QStringLiteral("新娘姓名中的“😀”不能以 GBK 存入设置文件，存入时换为“?”。")), 1);
        QVERIFY(readAll(m_fixture->settingsPath()).contains("\r\nnvm=\xCD\xF5?\xB7\xBC\r\n"));
    }

    // The folder in the path does not exist, and the save must come back with ok false.
    void unwritableFileIsPassedOver() {
        m_fixture->open();
        QVERIFY(!xichen::app::SaveFormState(m_fixture->window().rememberedParts(),
                                            QFileInfo(m_fixture->settingsPath()).path() +
                                                QStringLiteral("/missing/jrsj.ini"))
                     .ok);
    }

private:
    /// Runs the program on the fixture's settings file until the signal ends it (normally, exit 0);
    /// returns what it wrote to its standard error.
    QString runUntilSignal(int signal) {
        // The offscreen platform lets the window run without a display.
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(XICHEN_WINDOW_PROGRAM), {QStringLiteral("--settings"), m_fixture->settingsPath()});
        // QVERIFY expands to a bare return, which would not compile in a function that returns
        // QString, so it is wrapped in a lambda that is called at once.
        [&] { QVERIFY(program.waitForStarted()); }();
        // Once the program catches the signal (its mask of caught signals in /proc), it may come.
        const auto catches = [&] {
            QFile status(QStringLiteral("/proc/%1/status").arg(program.processId()));
            if (!status.open(QIODevice::ReadOnly))
                return false;
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("SigCgt:"))
                    return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1) & 1) != 0;
            return false;
        };
        [&] {
            // Waits up to 20 s for the handler, sends the signal, and then requires a normal exit
            // with code 0, which a death by the signal would not give.
            QTRY_VERIFY_WITH_TIMEOUT(catches(), 20000);
            QCOMPARE(::kill(static_cast<pid_t>(program.processId()), signal), 0);
            QVERIFY(program.waitForFinished(20000));
            QCOMPARE(program.exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.exitCode(), 0);
        }();
        return QString::fromUtf8(program.readAllStandardError());
    }

    // Holds the folder that XDG_DATA_HOME points to for the whole run; QTemporaryDir removes it
    // when the test object is destroyed.
    QTemporaryDir m_data;
    // Made in init and reset in cleanup, so each test function works with a fixture of its own.
    std::unique_ptr<WindowFixture> m_fixture;
};

// QTEST_MAIN makes a full widget application, which these tests need because they show windows and
// wait for them to become active.
QTEST_MAIN(FormStateTest)
#include "form_state_test.moc"
