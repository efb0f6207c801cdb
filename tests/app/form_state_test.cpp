// The remembered form entries: the settings file written at close and read back at the next start.
#include "app/form_state.h"
#include "app/lunar_date_edit.h"
#include "app/profile_file.h"
#include "window_fixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

using xichen::app::LunarDateEdit;
using xichen::app::testing::WindowFixture;

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QString utf8OfFile(const QString& path) {
    return QString::fromStdString(xichen::app::utf8FromGbk(readAll(path).toStdString()));
}

} // namespace

class FormStateTest : public QObject {
    Q_OBJECT
private slots:
    void init() { m_fixture = std::make_unique<WindowFixture>(); }
    void cleanup() { m_fixture.reset(); }

    void noFileAtStart() {
        m_fixture->open();
        QVERIFY(!QFile::exists(m_fixture->settingsPath()));
        QCOMPARE(m_fixture->text("年"), QStringLiteral("1990"));
        m_fixture->close();
        QVERIFY(QFile::exists(m_fixture->settingsPath()));
    }

    void everyKeyInOrderInGbk() {
        m_fixture->open();
        m_fixture->control<QLineEdit>("编辑框7")->setText(QStringLiteral("美丽"));
        m_fixture->control<LunarDateEdit>("农历日期框2")->setByDate(1980, 6, 14);
        m_fixture->close();
        const QString text = utf8OfFile(m_fixture->settingsPath());
        const QString expected =
            QStringLiteral("[zh]\r\nnanm=\r\nnvm=美丽\r\nxlgnl=公历(阳历)\r\nxngnl=公历(阳历)\r\nfxrgnl=公历(阳历)\r\n"
                           "[bz]\r\nscbzrq=1980年6月14日23时59分59秒\r\nscbzsj=9\r\nscbzfz=30\r\nscbzxb=男\r\n"
                           "[xn]\r\nn=1980\r\ny=6\r\nr=14\r\ns=3\r\nnf=狗\r\nnm=猴\r\n"
                           "[xl]\r\nn=1990\r\ny=4\r\nr=5\r\ns=10\r\nnf=龙\r\nnm=蛇\r\n"
                           "[xz]\r\nn=2024\r\ny=5\r\nr=1\r\n"
                           "[tx]\r\nn=2024\r\nys=1\r\nyz=12\r\n");
        QCOMPARE(text, expected);
        // GBK: 美 is C3 C0.
        QVERIFY(readAll(m_fixture->settingsPath()).contains("nvm=\xC3\xC0"));
        // Nothing is left beside the file (the temporary file was renamed over it).
        QCOMPARE(QDir(QFileInfo(m_fixture->settingsPath()).path()).entryList(QDir::Files), QStringList{"jrsj.ini"});
    }

    void roundTrip() {
        m_fixture->open();
        m_fixture->choose("年", QStringLiteral("1985"));
        m_fixture->choose("挑选结婚月", QStringLiteral("3"));
        m_fixture->choose("挑选结婚月至", QStringLiteral("5"));
        m_fixture->choose("结婚年", QStringLiteral("2021"));
        m_fixture->choose("男父属相", QStringLiteral("虎"));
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
        QCOMPARE(m_fixture->text("合婚男公农历2"), QStringLiteral("农历(阴历)"));
        QCOMPARE(m_fixture->text("时2"), QStringLiteral("7"));
        QCOMPARE(m_fixture->text("性别"), QStringLiteral("女"));
        QCOMPARE(m_fixture->text("编辑框6"), QStringLiteral("张伟"));
        QCOMPARE(m_fixture->control<LunarDateEdit>("农历日期框2")->box().shownDay(),
                 (xichen::calendar::Date{1988, 8, 8}));
        // Not remembered: the minute boxes and the compatibility page.
        QCOMPARE(m_fixture->text("分"), QStringLiteral("16"));
        QCOMPARE(m_fixture->text("分1"), QStringLiteral("19"));
        QCOMPARE(m_fixture->text("合婚男年"), QStringLiteral("1980"));
        // Every year list still offers the calendar's years, 1901 to 2048.
        auto* years = m_fixture->control<QComboBox>("结婚年");
        QCOMPARE(years->count(), 148);
        QCOMPARE(years->itemText(0), QStringLiteral("1901"));
        QCOMPARE(years->itemText(147), QStringLiteral("2048"));
    }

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

    void longValueIsCut() {
        QString name;
        for (int i = 0; i < 6000; ++i)
            name += QStringLiteral("张"); // 12000 bytes in GBK
        writeAll(m_fixture->settingsPath(),
                 QByteArray::fromStdString(xichen::app::gbkFromUtf8(("[zh]\r\nnanm=" + name + "\r\n").toStdString())));
        m_fixture->open();
        QCOMPARE(m_fixture->text("编辑框6"), name.left(5119)); // 10238 bytes: the buffer holds 10239 and a zero
    }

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

    void garbageDoesNotCrash_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("binary") << QByteArray("\x00\xFF\xFE[\x00]\r\r\n=\n[xl\nn=\x81", 20);
        QTest::newRow("no line breaks") << QByteArray(100000, '[');
        QTest::newRow("only equals") << QByteArray(5000, '=');
        QRandomGenerator random(20240501);
        for (int i = 0; i < 20; ++i) {
            QByteArray bytes(static_cast<int>(random.bounded(1, 4096)), Qt::Uninitialized);
            for (char& c : bytes)
                c = static_cast<char>(random.bounded(256));
            // Real section and key names among the noise.
            bytes.insert(static_cast<int>(random.bounded(bytes.size())), "\r\n[xl]\r\nn=");
            QTest::newRow(qPrintable(QStringLiteral("random %1").arg(i))) << bytes;
        }
    }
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

    void unwritableFileIsPassedOver() {
        m_fixture->open();
        QVERIFY(!xichen::app::SaveFormState(&m_fixture->window(), QFileInfo(m_fixture->settingsPath()).path() +
                                                                      QStringLiteral("/missing/jrsj.ini")));
    }

private:
    std::unique_ptr<WindowFixture> m_fixture;
};

QTEST_MAIN(FormStateTest)
#include "form_state_test.moc"
