// Choosing the shared server: the command-line options, the data folder's server file, station names.
#include "core/server/ServerChoice.h"
#include "core/server/ServerNames.h"

#include <QTest>

using namespace Server;

class TestServerChoice : public QObject
{
    Q_OBJECT
private slots:
    void optionsAnywhereOnTheLine();
    void malformedOptions();
    void stationNames_data();
    void stationNames();
    void fileLines();
    void fileFaultsNameTheLine_data();
    void fileFaultsNameTheLine();
    void commandLineOverFile();
};

void TestServerChoice::optionsAnywhereOnTheLine()
{
    const Options o = takeOptions({"--station", "Kab3", "exam", "--worker", "5", "--server=service=zorvek", "x.txt"});
    QVERIFY(o.error.isEmpty());
    QCOMPARE(o.choice.conninfo, QStringLiteral("service=zorvek"));
    QCOMPARE(o.choice.station, QStringLiteral("kab3"));  // station names are case-insensitive
    QCOMPARE(o.rest, (QStringList{"exam", "--worker", "5", "x.txt"}));

    const Options spaced = takeOptions({"server", "init", "--server", "host=db1 dbname=zorvek user=admin"});
    QCOMPARE(spaced.choice.conninfo, QStringLiteral("host=db1 dbname=zorvek user=admin"));
    QCOMPARE(spaced.rest, (QStringList{"server", "init"}));
    // Other options that merely begin alike are left to the command.
    QCOMPARE(takeOptions({"--servers", "2"}).rest, (QStringList{"--servers", "2"}));
}

void TestServerChoice::malformedOptions()
{
    QVERIFY(!takeOptions({"exam", "--server"}).error.isEmpty());
    QVERIFY(!takeOptions({"--station="}).error.isEmpty());
    QVERIFY(!takeOptions({"--server", "  "}).error.isEmpty());
}

void TestServerChoice::stationNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("good");
    QTest::newRow("plain") << "kab3" << true;
    QTest::newRow("underscore") << "room_2b" << true;
    QTest::newRow("longest") << QString(MaxStationName, QLatin1Char('a')) << true;
    QTest::newRow("too long") << QString(MaxStationName + 1, QLatin1Char('a')) << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("digit first") << "3kab" << false;
    QTest::newRow("hyphen") << "kab-3" << false;
    QTest::newRow("Cyrillic") << "каб3" << false;
    QTest::newRow("quote") << "a\"; drop schema main; --" << false;
    QTest::newRow("dot") << "a.b" << false;
}

void TestServerChoice::stationNames()
{
    QFETCH(QString, name);
    QFETCH(bool, good);
    QCOMPARE(stationNameProblem(name).isEmpty(), good);
    // A schema name is made of a checked name only.
    QCOMPARE(ServerNames::stationSchema(name).isEmpty(), !good);
    if (good)
        QCOMPARE(ServerNames::stationOfSchema(ServerNames::stationSchema(name)), name);
}

void TestServerChoice::fileLines()
{
    const FileContents f = parseFile(QStringLiteral("\uFEFF# общий сервер\r\n\r\nserver = host=db1 dbname=zorvek sslmode=require\r\n"
                                                    "  station=Kab3  \r\n"));
    QVERIFY2(f.error.isEmpty(), qPrintable(f.error));
    QCOMPARE(f.choice.conninfo, QStringLiteral("host=db1 dbname=zorvek sslmode=require"));
    QCOMPARE(f.choice.station, QStringLiteral("kab3"));
    // What the program writes, it reads back.
    QCOMPARE(parseFile(formatFile(f.choice)).choice, f.choice);
}

void TestServerChoice::fileFaultsNameTheLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("words");
    QTest::newRow("no equals sign") << "server = service=z\nstation kab3\n" << "строка 2";
    QTest::newRow("unknown key") << "# x\nsrever = service=z\n" << "«srever»";
    QTest::newRow("repeated") << "station = a\nstation = b\n" << "повторяется";
    QTest::newRow("empty value") << "server =\n" << "пусто";
    QTest::newRow("password") << "server = host=db1 password=secret\n" << "пароль";
    QTest::newRow("password in a URI") << "server = postgresql://u:secret@db1/zorvek\n" << "пароль";
}

void TestServerChoice::fileFaultsNameTheLine()
{
    QFETCH(QString, text);
    QFETCH(QString, words);
    const FileContents f = parseFile(text);
    QVERIFY2(f.error.contains(words) && f.error.contains(FileName), qPrintable(f.error));
}

void TestServerChoice::commandLineOverFile()
{
    const Choice file{QStringLiteral("service=zorvek"), QStringLiteral("kab1")};
    QCOMPARE(merged({}, file), file);
    QCOMPARE(merged({QString(), QStringLiteral("kab2")}, file), (Choice{QStringLiteral("service=zorvek"), QStringLiteral("kab2")}));
    QCOMPARE(merged({QStringLiteral("service=other"), QString()}, file).conninfo, QStringLiteral("service=other"));

    QVERIFY(choiceProblem({}, true).isEmpty());  // the data folder's files
    QVERIFY(!choiceProblem({QString(), QStringLiteral("kab1")}, true).isEmpty());  // a station without a server
    QVERIFY(!choiceProblem({QStringLiteral("service=zorvek"), QString()}, true).isEmpty());
    QVERIFY(choiceProblem({QStringLiteral("service=zorvek"), QString()}, false).isEmpty());  // administration
}

QTEST_GUILESS_MAIN(TestServerChoice)
#include "test_server_choice.moc"
