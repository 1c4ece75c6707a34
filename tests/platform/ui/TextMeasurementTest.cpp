#include "TestRegistry.h"

#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMeasurement.h"

#include <QFontMetricsF>
#include <QTest>

#include <cmath>

using platform::Font;
using platform::Label;
using platform::TextMeasurement;

class TextMeasurementTest : public QObject
{
    Q_OBJECT

private slots:
    void heightGrowsLineByLine_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        const QString sentence = QStringLiteral("部长主持召开专题会议研究部署下一阶段工作");
        QTest::newRow("short Chinese") << QStringLiteral("评论成功") << 1;
        QTest::newRow("two lines") << sentence + sentence.left(2) << 2;
        QTest::newRow("four full lines") << sentence.repeated(4).left(72) << 4;
        QTest::newRow("one more character") << sentence.repeated(4).left(73) << 5;
        QTest::newRow("hard break") << QStringLiteral("第一行\n第二行") << 2;
        QTest::newRow("Latin words wrap whole") << QStringLiteral("portal client measures words and wraps them at spaces well") << 2;
    }

    void heightGrowsLineByLine()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        const QFont font = Font::systemFontOfSize(16);
        const double line = QFontMetricsF(font).height();
        // 18 Chinese characters of 16 points fit a 300-point line.
        const double height = TextMeasurement::height(text, font, 300, 500);
        QCOMPARE(height, lines * line);
    }

    void longerTextNeverNeedsLessRoom()
    {
        const QFont font = Font::systemFontOfSize(17);
        double previous = 0;
        QString text;
        for (int i = 0; i < 60; ++i) {
            text += QStringLiteral("政务");
            const double height = TextMeasurement::height(text, font, 178, 500);
            QVERIFY(height >= previous);
            previous = height;
        }
        QVERIFY(previous > 4 * QFontMetricsF(font).height());
    }

    void limitsAndEmptyText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("heightLimit");
        QTest::addColumn<int>("lines");
        QTest::newRow("empty") << QString() << 500.0 << 0;
        QTest::newRow("cut at the limit") << QStringLiteral("政务公开").repeated(40) << 60.0 << 3;
        QTest::newRow("first line even under a low limit") << QStringLiteral("政务公开") << 5.0 << 1;
    }

    void limitsAndEmptyText()
    {
        QFETCH(QString, text);
        QFETCH(double, heightLimit);
        QFETCH(int, lines);
        const QFont font = Font::systemFontOfSize(12);
        QCOMPARE(TextMeasurement::height(text, font, 300, heightLimit), lines * QFontMetricsF(font).height());
    }

    void fontLeadingAddsToEveryLine()
    {
        const QFont font = Font::systemFontOfSize(17);
        const QString text = QStringLiteral("国家部委门户网站客户端").repeated(3);
        const auto plain = TextMeasurement::boundingSize(text, font, QSizeF(200, 500));
        const auto leading = TextMeasurement::boundingSize(
            text, font, QSizeF(200, 500), TextMeasurement::Option::UsesLineFragmentOrigin | TextMeasurement::Option::UsesFontLeading);
        const double lines = std::round(plain.height() / QFontMetricsF(font).height());
        QCOMPARE(leading.height(), lines * QFontMetricsF(font).lineSpacing());
        QVERIFY(plain.width() <= 200);
    }

    void labelCutsTheLastLineAtTheTail()
    {
        Label label(QRectF(0, 0, 200, 40));
        label.setFont(Font::systemFontOfSize(20));
        label.setText(QStringLiteral("一个很长很长的标题，超过了标题栏的宽度"));
        const QStringList oneLine = label.visibleLines();
        QCOMPARE(oneLine.size(), 1);
        QVERIFY(oneLine.first().endsWith(QChar(0x2026)));
        label.setNumberOfLines(0);
        label.setFrame(QRectF(0, 0, 200, 1000));
        QCOMPARE(label.visibleLines().join(QString()), label.text());
        QCOMPARE(label.sizeThatFits(200).height(), TextMeasurement::height(label.text(), label.font(), 200, 1000));
    }
};

PORTAL_TEST(TextMeasurementTest)
#include "TextMeasurementTest.moc"
