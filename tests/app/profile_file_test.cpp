// The settings file's reader and writer: encodings, Windows profile rules, the value buffer.
#include "app/profile_file.h"

#include <QTest>

using xichen::app::ProfileFile;

namespace {

// Converts a UTF-8 literal to GBK bytes with the code under test, so the rows below can build GBK
// files from readable text.
std::string gbk(const char* utf8) {
    return xichen::app::gbkFromUtf8(utf8);
}

// The same GBK bytes as a QByteArray, for data columns of that type.
QByteArray gbkBytes(const char* utf8) {
    return QByteArray::fromStdString(gbk(utf8));
}

} // namespace

class ProfileFileTest : public QObject {
    Q_OBJECT
private slots:
    void gbkRoundTrip() {
        // 男 is C4 D0 and 龙 C1 FA in GBK.
        QCOMPARE(gbk("男"), std::string("\xC4\xD0"));
        QCOMPARE(gbk("龙"), std::string("\xC1\xFA"));
        // Going back, the four GBK bytes decode to two characters, six bytes of UTF-8.
        QCOMPARE(xichen::app::utf8FromGbk("\xC4\xD0\xC1\xFA"), std::string("男龙"));
        // A character GBK cannot hold, and bytes that start no GBK character.
        QCOMPARE(gbk("a😀b"), std::string("a?b"));
        // The literal is split so that "b" is not taken into the hex escape; the lone 0xFF decodes
        // to one U+FFFD (EF BF BD in UTF-8), and the ASCII around it is kept.
        QCOMPARE(xichen::app::utf8FromGbk("a\xFF"
                                          "b"),
                 std::string("a\xEF\xBF\xBD"
                             "b"));
    }

    // Each row holds raw file bytes, a section and key to look up, and the UTF-8 value expected;
    // an empty value stands for a missing key and for a missing section alike.
    void reads_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // One GBK file with CRLF line ends, shared by five rows.
        const QByteArray gbkFile = QByteArray::fromStdString(gbk("[xl]\r\nn=1985\r\nnf=虎\r\n[xn]\r\nn=1988\r\n"));
        QTest::newRow("gbk") << gbkFile << "xl"
                             << "nf"
                             << "虎";
        QTest::newRow("second section") << gbkFile << "xn"
                                        << "n"
                                        << "1988";
        // The key "n" is matched whole and gives its own value, not that of "nf".
        QTest::newRow("n is not nf") << gbkFile << "xl"
                                     << "n"
                                     << "1985";
        // xn holds only n, so nf is absent there although xl has it: a lookup stays inside the
        // named section.
        QTest::newRow("missing key") << gbkFile << "xn"
                                     << "nf"
                                     << "";
        QTest::newRow("missing section") << gbkFile << "tx"
                                         << "n"
                                         << "";
        // Names match regardless of case, and blanks are dropped around the brackets, inside them,
        // and around the key and the value.
        QTest::newRow("case and blanks") << QByteArray(" [ XL ] \nN = 1985 \n") << "xl"
                                         << "n"
                                         << "1985";
        QTest::newRow("lf line ends") << QByteArray("[zh]\nnanm=a\nnvm=b") << "zh"
                                      << "nvm"
                                      << "b";
        // A lone CR ends a line too, so this file is not read as a single line.
        QTest::newRow("cr line ends") << QByteArray("[zh]\rnanm=a\rnvm=b\r[xl]\rn=1985\r") << "zh"
                                      << "nvm"
                                      << "b";
        QTest::newRow("mixed line ends") << QByteArray("[zh]\rnanm=a\r\nnvm=b\n[xl]\rn=1985") << "xl"
                                         << "n"
                                         << "1985";
        // Of two equal keys the first one's value wins.
        QTest::newRow("first of two keys") << QByteArray("[zh]\nnvm=a\nnvm=b\n") << "zh"
                                           << "nvm"
                                           << "a";
        // Of two equal sections the first one's value wins.
        QTest::newRow("first of two sections") << QByteArray("[zh]\nnvm=a\n[zh]\nnvm=b\n") << "zh"
                                               << "nvm"
                                               << "a";
        // Only the first '=' splits the key from the value.
        QTest::newRow("value holds =") << QByteArray("[zh]\nnvm=a=b\n") << "zh"
                                       << "nvm"
                                       << "a=b";
        // A key above every header belongs to no section, not even to the one that follows it.
        QTest::newRow("key before any section") << QByteArray("nvm=a\n[zh]\n") << "zh"
                                                << "nvm"
                                                << "";
        // The byte order mark makes the file read as UTF-8 and does not become part of the first
        // header.
        QTest::newRow("utf-8 with bom") << QByteArray("\xEF\xBB\xBF[xl]\nnf=虎\n") << "xl"
                                        << "nf"
                                        << "虎";
        QTest::newRow("utf-8 with bom and crlf") << QByteArray("\xEF\xBB\xBF[xl]\r\nnf=虎\r\nn=1985\r\n") << "xl"
                                                 << "n"
                                                 << "1985";
        // The last line counts even without a line end.
        QTest::newRow("gbk, key on a last line without end")
            << QByteArray::fromStdString(gbk("[xl]\r\nn=1985\r\nnf=虎")) << "xl"
            << "nf"
            << "虎";
        // Valid UTF-8 without a mark is read as UTF-8 too, while the GBK rows above decode as GBK.
        QTest::newRow("utf-8 without bom") << QByteArray("[xl]\nnf=虎\n") << "xl"
                                           << "nf"
                                           << "虎";
        // Each byte that neither encoding accepts comes back as one U+FFFD, three in all.
        QTest::newRow("garbage bytes") << QByteArray("[xl]\nnf=\xFF\xFF\xFF\n") << "xl"
                                       << "nf"
                                       << "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD";
    }
    void reads() {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        // The value comes back as a UTF-8 std::string, which QString::fromStdString reads as UTF-8
        // for the comparison.
        const ProfileFile profile = ProfileFile::fromBytes(file.toStdString());
        QCOMPARE(QString::fromStdString(profile.value(section.toStdString(), key.toStdString())), value);
    }

    void valueIsCutToTheBuffer() {
        // 10240 bytes with the terminating zero: 10239 bytes of value, whole characters only.
        const std::string ascii(20000, 'x');
        ProfileFile file = ProfileFile::fromBytes("[zh]\r\nnanm=" + ascii + "\r\n");
        // The 20000 ASCII bytes are cut to 10239, one byte per character.
        QCOMPARE(file.value("zh", "nanm").size(), std::size_t{10239});

        std::string chinese;
        for (int i = 0; i < 6000; ++i)
            chinese += "张";
        // Worked: 6000 characters are 12000 GBK bytes; 10239 bytes hold 5119 whole two-byte
        // characters (10238 bytes), because the last odd byte would split a character.
        file = ProfileFile::fromBytes(gbk(("[zh]\r\nnanm=" + chinese + "\r\n").c_str()));
        // value() returns UTF-8, in which each of these characters takes three bytes.
        const std::string cut = file.value("zh", "nanm");
        QCOMPARE(cut.size(), std::size_t{5119 * 3}); // 5119 characters, 10238 GBK bytes
    }

    void writesKeyByKey() {
        ProfileFile file = ProfileFile::fromBytes("; kept\r\n[xl]\r\nn=1990\r\nother=1\r\n\r\n[tx]\r\nn=2012\r\n");
        file.setValue("xl", "n", "1985");     // rewritten in place
        file.setValue("xl", "nf", "虎");      // added at the end of its section, before the blank line
        file.setValue("xz", "y", "3");        // a new section at the end
        file.setValue("zh", "nvm", "a\r\nb"); // line breaks cannot stand in a value
        // The value's CR and LF each became a space; new sections follow the last line in the
        // order they were set, every written line ends with CRLF like the file's lines, and the
        // comment line is kept as it was.
        const std::string expected = gbk("; kept\r\n[xl]\r\nn=1985\r\nother=1\r\nnf=虎\r\n\r\n[tx]\r\nn=2012\r\n"
                                         "[xz]\r\ny=3\r\n[zh]\r\nnvm=a  b\r\n");
        // toBytes returns GBK, so the expected text also goes through gbk().
        QCOMPARE(file.toBytes(), expected);
    }

    // Lines the window does not own come back byte for byte, whatever their encoding and line ends;
    // the key it writes is GBK (美女 is C3 C0 C5 AE) and its line ends as the file's lines do.
    void keepsEveryByteItDoesNotOwn_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("written");
        // The line every row expects for the key, in GBK; each row adds the line end its rule
        // calls for.
        const QByteArray nvm = "nvm=\xC3\xC0\xC5\xAE";
        // Bytes that are neither UTF-8 nor GBK, in another key's line, come back unchanged while
        // the key after them is rewritten.
        QTest::newRow("bytes that are no GBK") << QByteArray("[zh]\r\nblob=\x80\xFF\xFE\x81\r\nnvm=a\r\n")
                                               << "[zh]\r\nblob=\x80\xFF\xFE\x81\r\n" + nvm + "\r\n";
        QTest::newRow("cr line ends") << QByteArray("; \xFF\r[zh]\rnvm=a\rother=1\r")
                                      << "; \xFF\r[zh]\r" + nvm + "\rother=1\r";
        // The new key goes after the section's last non-blank line, before the blank line, and
        // ends with LF like the first line.
        QTest::newRow("lf line ends, key added")
            << QByteArray("[zh]\nx = 1 \n\n[xl]\nn=1\n") << "[zh]\nx = 1 \n" + nvm + "\n\n[xl]\nn=1\n";
        QTest::newRow("mixed line ends") << QByteArray("a\r\nb\rc\n\r\n\r\r[zh]\nnvm=\r\n")
                                         << "a\r\nb\rc\n\r\n\r\r[zh]\n" + nvm + "\r\n";
        // A line end, taken from the first line, is supplied before the key is appended.
        QTest::newRow("no line end at the end") << QByteArray("[zh]\nx=1") << "[zh]\nx=1\n" + nvm + "\n";
        // A rewritten key on a last line that has no line end gets none either.
        QTest::newRow("the key on the last line, without end") << QByteArray("[zh]\r\nnvm=a") << "[zh]\r\n" + nvm;
        // A rewritten key keeps its own line's end, here LF, not the CRLF of the first line.
        QTest::newRow("the key's line ends unlike the first line")
            << QByteArray("[zh]\r\nnvm=a\nother=1\r\n") << "[zh]\r\n" + nvm + "\nother=1\r\n";
        QTest::newRow("the key's line ends in cr alone")
            << QByteArray("[zh]\nnvm=a\r[xl]\n") << "[zh]\n" + nvm + "\r[xl]\n";
        // An appended key ends as the first line does (LF), not as the line before it (CRLF).
        QTest::newRow("key added after a line ending unlike the first")
            << QByteArray("[zh]\nx=1\r\n") << "[zh]\nx=1\r\n" + nvm + "\n";
        // The mark stays at the start, and the key is still written in GBK although the rest of
        // the file is UTF-8.
        QTest::newRow("utf-8 mark and crlf, key rewritten")
            << QByteArray("\xEF\xBB\xBF[zh]\r\nnvm=王\r\n") << "\xEF\xBB\xBF[zh]\r\n" + nvm + "\r\n";
        QTest::newRow("utf-8 mark and crlf, section added")
            << QByteArray("\xEF\xBB\xBF; 注释\r\n[xl]\r\nn=1\r\n")
            << "\xEF\xBB\xBF; 注释\r\n[xl]\r\nn=1\r\n[zh]\r\n" + nvm + "\r\n";
        // A CRLF is supplied after the last line, which has none, before the new section is
        // appended.
        QTest::newRow("section added") << QByteArray("; x\r\n[xl]\r\nn=1")
                                       << "; x\r\n[xl]\r\nn=1\r\n[zh]\r\n" + nvm + "\r\n";
        QTest::newRow("utf-8 with a mark")
            << QByteArray("\xEF\xBB\xBF; 注释\n[zh]\nnvm=王\n") << "\xEF\xBB\xBF; 注释\n[zh]\n" + nvm + "\n";
        // As the row name states, the header's GBK bytes contain ']'; nvm under [乚] stays 1, and
        // the key is appended under the empty [zh].
        QTest::newRow("gbk name with ] as a byte") << gbkBytes("[xl]\r\n[乚]\r\nnvm=1\r\n[zh]\r\n")
                                                   << gbkBytes("[xl]\r\n[乚]\r\nnvm=1\r\n[zh]\r\n") + nvm + "\r\n";
        // The lengths are passed because the literals hold NUL bytes; the line with NULs comes
        // back unchanged and the key is rewritten under the second header.
        QTest::newRow("nul bytes") << QByteArray("\0[zh]\0\n[zh]\nnvm=\0\n", 18)
                                   << QByteArray("\0[zh]\0\n[zh]\n", 12) + nvm + "\n";
    }
    void keepsEveryByteItDoesNotOwn() {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, written);
        ProfileFile profile = ProfileFile::fromBytes(file.toStdString());
        // With nothing set, the bytes written equal the bytes read, even when they are valid in no
        // encoding.
        QCOMPARE(QByteArray::fromStdString(profile.toBytes()), file); // nothing set: every byte
        // An empty return means every character of the value fitted in GBK.
        QCOMPARE(profile.setValue("zh", "nvm", "美女"), std::string());
        QCOMPARE(QByteArray::fromStdString(profile.toBytes()), written);
        // Reading the written bytes back gives the UTF-8 value again.
        QCOMPARE(ProfileFile::fromBytes(profile.toBytes()).value("zh", "nvm"), std::string("美女"));
    }

    // Rows hold the typed text, the characters setValue reports as lost, and the line it writes.
    void charactersGbkCannotHold_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("lost");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("all held") << QStringLiteral("张伟") << QString() << QByteArray("nvm=\xD5\xC5\xCE\xB0");
        QTest::newRow("emoji") << QStringLiteral("王😀芳") << QStringLiteral("😀") << QByteArray("nvm=\xCD\xF5?\xB7\xBC");
        // Both lost characters are returned together in typed order, and each is written as a
        // single '?'.
        QTest::newRow("two") << QStringLiteral("😀a🎉") << QStringLiteral("😀🎉") << QByteArray("nvm=?a?");
    }
    void charactersGbkCannotHold() {
        QFETCH(QString, typed);
        QFETCH(QString, lost);
        QFETCH(QByteArray, line);
        // The file holds only a header, so the key is appended under it with CRLF.
        ProfileFile profile = ProfileFile::fromBytes("[zh]\r\n");
        QCOMPARE(QString::fromStdString(profile.setValue("zh", "nvm", typed.toStdString())), lost);
        QCOMPARE(QByteArray::fromStdString(profile.toBytes()), "[zh]\r\n" + line + "\r\n");
    }

    void writtenFileReadsBack() {
        // The file opens with bytes, a lone CR, an unclosed bracket, a line with '=' but no key,
        // and a key without '='; whatever the reader makes of them, keys written afterwards must
        // read back.
        ProfileFile file = ProfileFile::fromBytes("\xFF\xFE garbage \r\r\n[\n=\n[zh\nnvm");
        file.setValue("zh", "nvm", "美女");
        // The date value mixes digits with Chinese characters, all of them within GBK.
        file.setValue("bz", "scbzrq", "1980年6月14日23时59分59秒");
        const ProfileFile again = ProfileFile::fromBytes(file.toBytes());
        QCOMPARE(again.value("zh", "nvm"), std::string("美女"));
        QCOMPARE(again.value("bz", "scbzrq"), std::string("1980年6月14日23时59分59秒"));
    }
};

QTEST_GUILESS_MAIN(ProfileFileTest)
#include "profile_file_test.moc"
