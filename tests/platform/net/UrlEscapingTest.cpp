#include "TestRegistry.h"

#include "platform/net/UrlEscaping.h"

#include <QTest>

using platform::UrlEscaping;

class UrlEscapingTest : public QObject
{
    Q_OBJECT

private slots:
    void addPercentEscapes_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("escaped");

        QTest::newRow("plain address unchanged")
            << QStringLiteral("http://127.0.0.1:8080/app/interfaces/first.do")
            << QStringLiteral("http://127.0.0.1:8080/app/interfaces/first.do");
        QTest::newRow("delimiters and allowed marks kept")
            << QStringLiteral("http://u:p@h/a;b/c?x=1&y=$,+!*'()~_-.#top")
            << QStringLiteral("http://u:p@h/a;b/c?x=1&y=$,+!*'()~_-.#top");
        QTest::newRow("blank and Chinese as UTF-8 bytes")
            << QStringLiteral("http://h/pic.do?name=国土 资源")
            << QStringLiteral("http://h/pic.do?name=%E5%9B%BD%E5%9C%9F%20%E8%B5%84%E6%BA%90");
        QTest::newRow("characters an address may not hold")
            << QStringLiteral("a\"<>[\\]^`{|}\t") << QStringLiteral("a%22%3C%3E%5B%5C%5D%5E%60%7B%7C%7D%09");
        QTest::newRow("existing escapes kept, not doubled")
            << QStringLiteral("http://h/a%20b?q=%E5%9B%BD") << QStringLiteral("http://h/a%20b?q=%E5%9B%BD");
        QTest::newRow("empty") << QString() << QString();
    }

    void addPercentEscapes()
    {
        QFETCH(QString, address);
        QFETCH(QString, escaped);
        QCOMPARE(UrlEscaping::addPercentEscapes(address), escaped);
        QCOMPARE(UrlEscaping::addPercentEscapes(escaped), escaped);
    }
};

PORTAL_TEST(UrlEscapingTest)
#include "UrlEscapingTest.moc"
