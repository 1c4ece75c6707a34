#include "TestRegistry.h"
#include "Touch.h"
#include "WindowedTest.h"

#include "platform/ui/BlurredBackgroundView.h"
#include "platform/ui/Font.h"
#include "platform/ui/IndexedLetterTableView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressPopUpView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewAnimation.h"

#include <QAbstractAnimation>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTest>

using namespace platform;

namespace {

QPixmap weatherStripes()
{
    QPixmap picture(64, 64);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    for (int x = 0; x < 64; x += 8)
        painter.fillRect(x, 0, 4, 64, Qt::black);
    return picture;
}

// Letters with a few rows each, for the indexed table.
class WeatherLetterRows : public IndexedLetterTableViewDelegate
{
public:
    QStringList letters{"A", "B", "C", "D", "E", "F", "G", "H"};
    int asked = 0;

    QStringList sectionIndexTitlesForIndexedLetterTable(IndexedLetterTableView *) override
    {
        ++asked;
        return letters;
    }
    int numberOfSectionsInTableView(TableView *) override { return int(letters.size()); }
    int numberOfRowsInSection(TableView *, int) override { return 5; }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath) override
    {
        TableViewCell *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("row"));
        if (!cell)
            cell = new TableViewCell(TableViewCell::Style::Default, QStringLiteral("row"));
        cell->textLabel()->setText(letters.at(indexPath.section) + QString::number(indexPath.row));
        return cell;
    }
    double heightForHeaderInSection(TableView *, int) override { return 25; }
};

} // namespace

// The weather column's views on the platform: the blurred background, the progress bar with a
// pop-up, the indexed letter table, the table's fixed background view, the eased cross-fade
// and the thin face.
class WeatherViewsTest : public WindowedTest
{
    Q_OBJECT

private slots:
    void init()
    {
        WindowedTest::init();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // The blurred copy is made once per picture; its opacity follows the table's offset up to
    // half the view's height, and the tint lies over both.
    void blurFollowsTheScrolling()
    {
        auto *table = new TableView(QRectF(0, 0, 320, 400));
        m_root->addSubview(table);
        auto *background = new BlurredBackgroundView(QRectF(0, 0, 320, 400), weatherStripes(), true);
        background->setScrollView(table);
        table->setBackgroundView(background);
        QCOMPARE(table->backgroundView(), background);
        QCOMPARE(background->geometry(), table->rect());
        QCOMPARE(background->blurAlpha(), 0.0);
        const QImage blurred = background->blurredImage();
        QCOMPARE(blurred.size(), QSize(64, 64));
        // Black and white weatherStripes smear into greys.
        QVERIFY(qAbs(QColor(blurred.pixel(10, 32)).lightness() - QColor(blurred.pixel(14, 32)).lightness()) < 120);

        table->setContentSize(QSizeF(320, 2000));
        table->setContentOffset(QPointF(0, 100));
        QVERIFY(qAbs(background->blurAlpha() - 0.5) < 1e-9);
        // The background stays where it is as the rows move.
        QCOMPARE(background->geometry(), table->rect());
        table->setContentOffset(QPointF(0, 600));
        QCOMPARE(background->blurAlpha(), 1.0);
        table->setContentOffset(QPointF(0, -50));
        QCOMPARE(background->blurAlpha(), 0.0);
        QVERIFY(background->hasGlassEffect());
        const QImage shot = m_window->grab().toImage().scaled(m_window->size());
        QVERIFY(shot.pixelColor(30, 300) != QColor(Qt::white));

        QPointer<BlurredBackgroundView> replaced(background);
        table->setBackgroundView(new View);
        QTRY_VERIFY(!replaced);
    }

    // The pop-up asks its data source on every change, and its colour moves along the colours.
    void popUpFollowsTheProgress()
    {
        auto *bar = new ProgressPopUpView(QRectF(20, 100, 200, 20));
        m_root->addSubview(bar);
        int asked = 0;
        bar->setDataSource({[&asked](ProgressPopUpView *, float progress) {
            ++asked;
            return progress < 0.5f ? QStringLiteral("低") : QStringLiteral("高");
        }});
        bar->setPopUpViewAnimatedColors({Qt::green, Qt::yellow, Qt::red});
        bar->showPopUpViewAnimated(false);
        QVERIFY(bar->isPopUpShown());
        QCOMPARE(bar->popUpColor(), QColor(Qt::green));
        QCOMPARE(bar->popUpText(), QStringLiteral("低"));

        const int before = asked;
        bar->setProgress(0.75f);
        QCOMPARE(asked, before + 1);
        QCOMPARE(bar->popUpText(), QStringLiteral("高"));
        const QColor between = bar->popUpColor();
        QCOMPARE(between.red(), 255);
        QVERIFY(between.green() > 100 && between.green() < 155);
        // Over the end of the bar, above it.
        const QRectF popUp = bar->popUpFrame();
        QVERIFY(qAbs(popUp.center().x() - 170) < 1e-6);
        QVERIFY(popUp.bottom() <= 100);

        bar->setProgress(3);
        QCOMPARE(bar->progress(), 1.0f);
        QCOMPARE(bar->popUpColor(), QColor(Qt::red));
        bar->setProgress(-1);
        QCOMPARE(bar->progress(), 0.0f);
        bar->hidePopUpViewAnimated(false);
        QVERIFY(bar->popUpFrame().isEmpty());
    }

    // Touching a letter scrolls to its section without animation and floats the letter while
    // the finger stays; sliding along the strip goes from letter to letter.
    void lettersJumpToTheirSection()
    {
        WeatherLetterRows rows;
        auto *indexed = new IndexedLetterTableView(QRectF(0, 0, 320, 400));
        m_root->addSubview(indexed);
        indexed->setDelegate(&rows);
        QCOMPARE(rows.asked, 1);
        QCOMPARE(indexed->indexTitles(), rows.letters);
        QCOMPARE(indexed->indexStrip()->geometry(), QRect(300, 0, 20, 400));
        rows.letters.append(QStringLiteral("Z"));
        indexed->reloadData();
        QCOMPARE(rows.asked, 2);
        QCOMPARE(indexed->indexTitles().size(), 9);

        QWidget *strip = indexed->indexStrip();
        const double top = (400 - IndexedLetterTableView::letterHeight * 9) / 2;
        const QPoint onD(10, int(top + IndexedLetterTableView::letterHeight * 3.5));
        QTest::mousePress(strip, Qt::LeftButton, {}, onD);
        TableView *table = indexed->tableView();
        QCOMPARE(table->contentOffset().y(), table->rectForRowAtIndexPath(IndexPath::forRow(0, 3)).top());
        QVERIFY(indexed->floatingLetter()->isVisible());
        QCOMPARE(indexed->floatingLetter()->text(), QStringLiteral("D"));
        // The finger slides down the strip, past the slop, and the letters follow it.
        const QPoint onF(10, int(top + IndexedLetterTableView::letterHeight * 5.5));
        QTest::mouseMove(strip, onF);
        QCOMPARE(indexed->floatingLetter()->text(), QStringLiteral("F"));
        QTest::mouseRelease(strip, Qt::LeftButton, {}, onF);
        QVERIFY(!indexed->floatingLetter()->isVisible());
        indexed->setDelegate(nullptr);
    }

    // The cross-fade runs with the curve it is given.
    void crossFadeTakesItsCurve()
    {
        auto *view = new View(QRectF(0, 0, 100, 100));
        m_root->addSubview(view);
        QAbstractAnimation *fade = ViewAnimation::fadeTransition(view, 0.8, QEasingCurve::InQuad);
        auto *property = qobject_cast<QPropertyAnimation *>(fade);
        QVERIFY(property);
        QCOMPARE(property->easingCurve().type(), QEasingCurve::InQuad);
        QCOMPARE(property->duration(), 800);
        QVERIFY(view->findChild<QLabel *>());
        QTRY_VERIFY(!view->findChild<QLabel *>());
    }

    // A face name asks for a weight of the system face when the face is not installed.
    void faceNamesGiveWeights_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("weight");
        QTest::newRow("thin") << "AppleSDGothicNeo-Thin" << int(QFont::Thin);
        QTest::newRow("light") << "HelveticaNeue-Light" << int(QFont::Light);
        QTest::newRow("bold") << "HelveticaNeue-Bold" << int(QFont::Bold);
        QTest::newRow("plain") << "HelveticaNeue" << int(QFont::Normal);
    }

    void faceNamesGiveWeights()
    {
        QFETCH(QString, name);
        QFETCH(int, weight);
        const QFont font = Font::fontWithName(name, 100);
        QCOMPARE(font.family(), Font::systemFamily());
        QCOMPARE(int(font.weight()), weight);
        QCOMPARE(Font::pointSize(font), 100.0);
    }
};

PORTAL_TEST(WeatherViewsTest)
#include "WeatherViewsTest.moc"
