#include "LayoutCheck.h"
#include "TestRegistry.h"

#include "platform/core/Screen.h"
#include "platform/ui/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressPopUpView.h"
#include "weather/ANTableViewCell5.h"

#include <QFontMetricsF>
#include <QRegion>
#include <QTest>

#include <cmath>
#include <memory>

using namespace platform;

namespace {

// Drives the gauge tick by tick, as its timer would.
void tickGauge(ANTableViewCell5 &cell, int times)
{
    for (int tick = 0; tick < times; ++tick)
        cell.progress();
}

std::unique_ptr<ANTableViewCell5> weatherAirQualityCell()
{
    return std::make_unique<ANTableViewCell5>(TableViewCell::Style::Default, QStringLiteral("ANTableViewCell5"));
}

} // namespace

// The air-quality row's gauge: it climbs 0.02 a tick to the index over 500, rests there, drops
// at once to a lower index, and its pop-up names the rating.
class AirQualityRowTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Screen::setSize(QSize(320, 568)); }

    void aFreshCellRestsAtZero()
    {
        auto cell = weatherAirQualityCell();
        QCOMPARE(cell->progressView1()->progress(), 0.0f);
        QVERIFY(cell->progressView1()->isPopUpShown());
        QCOMPARE(cell->progressView1()->popUpText(), QStringLiteral("优"));
    }

    void gaugeRestsAtTheIndex_data()
    {
        QTest::addColumn<QString>("index");
        QTest::addColumn<float>("rest");
        QTest::addColumn<QString>("rating");
        QTest::newRow("85") << "85" << 0.17f << "优";
        QTest::newRow("99") << "99" << 0.198f << "优";
        QTest::newRow("100") << "100" << 0.2f << "良好";
        QTest::newRow("200") << "200" << 0.4f << "轻度污染";
        QTest::newRow("300") << "300" << 0.6f << "重度污染";
        QTest::newRow("650 fills the bar") << "650" << 1.0f << "重度污染";
        QTest::newRow("empty") << "" << 0.0f << "优";
        QTest::newRow("not a number") << "暂无" << 0.0f << "优";
        QTest::newRow("leading number") << " 120μg" << 0.24f << "良好";
    }

    void gaugeRestsAtTheIndex()
    {
        QFETCH(QString, index);
        QFETCH(float, rest);
        QFETCH(QString, rating);
        auto cell = weatherAirQualityCell();
        cell->quality1()->setText(index);
        tickGauge(*cell, 60);
        QCOMPARE(cell->progressView1()->progress(), rest);
        QCOMPARE(cell->progressView1()->popUpText(), rating);
    }

    void gaugeClimbsAndDrops()
    {
        auto cell = weatherAirQualityCell();
        cell->quality1()->setText(QStringLiteral("250"));
        tickGauge(*cell, 5);
        QVERIFY(qAbs(cell->progressView1()->progress() - 0.1f) < 1e-6f);
        // On the way up the pop-up passes through the lower ratings.
        tickGauge(*cell, 6);
        QCOMPARE(cell->progressView1()->popUpText(), QStringLiteral("良好"));
        tickGauge(*cell, 29);
        QCOMPARE(cell->progressView1()->progress(), 0.5f);
        QCOMPARE(cell->progressView1()->popUpText(), QStringLiteral("轻度污染"));
        // A lower index drops the gauge in one tick.
        cell->quality1()->setText(QStringLiteral("85"));
        tickGauge(*cell, 1);
        QCOMPARE(cell->progressView1()->progress(), 0.17f);
        QCOMPARE(cell->progressView1()->popUpText(), QStringLiteral("优"));
    }

    // The timer keeps ticking by itself while the cell lives.
    void theTimerDrivesTheGauge()
    {
        auto cell = weatherAirQualityCell();
        cell->quality1()->setText(QStringLiteral("30"));
        QTRY_COMPARE(cell->progressView1()->progress(), 0.06f);
    }

    void layoutFollowsTheScreenWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("gaugeWidth");
        QTest::newRow("320") << 320 << 260.0;
        QTest::newRow("375") << 375 << 315.0;
    }

    void layoutFollowsTheScreenWidth()
    {
        QFETCH(int, width);
        QFETCH(double, gaugeWidth);
        Screen::setSize(QSize(width, 667));
        auto cell = weatherAirQualityCell();
        cell->setFrame(0, 0, width, 300);
        cell->show();
        QTRY_COMPARE(cell->progressView1()->frame(), QRectF(15, 115, gaugeWidth, 20));
        QCOMPARE(cell->qualityLabel1()->frame(), QRectF(60, 135, 20, 20));
        QCOMPARE(cell->numDetails(5)->frame(), QRectF(65, 255, 55, 30));
        QCOMPARE(cell->numDetails(4)->frame(), QRectF(215, 210, 50, 30));
        Screen::setSize(QSize(320, 568));
    }

    // The six pollutant captions show whole on their two lines at 12 points, the last row's
    // too, which reaches past the panel's foot; the values beside them are not cut either.
    void captionsAndValuesShowWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("320") << 320;
        QTest::newRow("375") << 375;
    }

    void captionsAndValuesShowWhole()
    {
        QFETCH(int, width);
        Screen::setSize(QSize(width, 667));
        auto cell = weatherAirQualityCell();
        cell->setFrame(0, 0, width, 300);
        cell->show();
        QVERIFY(QTest::qWaitForWindowExposed(cell.get()));
        for (int number = 1; number <= 6; ++number)
            cell->numDetails(number)->setText(QStringLiteral("87"));
        QTRY_COMPARE(cell->numDetails(5)->frame(), QRectF(65, 255, 55, 30));
        const QStringList captions{"PM2.5\n细颗粒物", "PM10\n可吸入颗粒物", "NO2\n二氧化氮", "SO2\n二氧化硫", "CO\n一氧化碳", "O3\n臭氧"};
        for (int number = 1; number <= 6; ++number) {
            Label *caption = cell->pmDetails(number);
            QCOMPARE(caption->text(), captions.at(number - 1));
            QCOMPARE(caption->font(), Font::systemFontOfSize(12));
            const QStringList lines = caption->text().split(QLatin1Char('\n'));
            QCOMPARE(caption->visibleLines(), lines);
            const QFontMetricsF metrics(caption->font());
            const QRect visible = caption->visibleRegion().boundingRect();
            for (const QString &line : lines)
                QVERIFY2(metrics.horizontalAdvance(line) <= visible.width(), qPrintable(line));
            QVERIFY2(visible.height() >= std::floor(metrics.height() * 2), qPrintable(caption->text()));

            Label *value = cell->numDetails(number);
            QCOMPARE(value->visibleLines(), QStringList{QStringLiteral("87")});
            QCOMPARE(value->visibleRegion().boundingRect(), value->rect());
        }
        const QStringList found = LayoutCheck::findings(cell.get(), QStringLiteral("air-quality row"));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        Screen::setSize(QSize(320, 568));
    }
};

PORTAL_TEST(AirQualityRowTest)
#include "AirQualityRowTest.moc"
