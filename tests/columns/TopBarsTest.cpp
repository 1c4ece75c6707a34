/*
 * Checks the three fixed-width bars at the top of the list screens: where their parts sit, which
 * font and colour each kind gives its title, and which buttons exist for which image names. The
 * bars are built through make(), which picks the class by a short name so that one test body can
 * serve them all. The screen size is shared state that a bar takes its width from, so it has to be
 * set before the bar is made and is put back after each test.
 */
#include "TestHarness.h"
#include "TestRegistry.h"

#include "columns/BaseScrollNavigationBar.h"
#include "columns/BaseTableNavigationBar.h"
#include "columns/BaseTopicNavigationBar.h"

#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

#include <QDir>
#include <QTest>

#include <memory>

using namespace platform;

namespace {
using Name = FixedWidthNavigationBar::Name;

// Any kind other than "topic" or "table" gives the scroll bar, so a misspelt name in a data row
// would test that one without a warning.
std::unique_ptr<FixedWidthNavigationBar> make(const QString &kind, const Name &bg, const Name &left, const Name &right,
                                              const Name &extra)
{
    if (kind == QLatin1String("topic"))
        return std::make_unique<BaseTopicNavigationBar>(bg, left, right, extra);
    if (kind == QLatin1String("table"))
        return std::make_unique<BaseTableNavigationBar>(bg, left, right, extra);
    return std::make_unique<BaseScrollNavigationBar>(bg, left, right, extra);
}
} // namespace

// The fixed-width top bars of the list screens: only the background follows the screen.
class TopBarsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, even when a check failed
    // halfway, so a width of 375 cannot leak into the next row.
    void cleanup() { Screen::setSize(QSize(320, 568)); }

    void partsKeepTheirPlacesOnAWideScreen_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<QColor>("titleColor");

        QTest::newRow("topic bar, 375 wide") << "topic" << 375 << 19.0 << QColor(Qt::black);
        QTest::newRow("table bar, 375 wide") << "table" << 375 << 20.0 << QColor(Qt::white);
        QTest::newRow("scroll bar, 320 wide") << "scroll" << 320 << 19.0 << QColor(Qt::black);
    }

    void partsKeepTheirPlacesOnAWideScreen()
    {
        QFETCH(QString, kind);
        QFETCH(int, screenWidth);
        QFETCH(double, fontSize);
        QFETCH(QColor, titleColor);
        Screen::setSize(QSize(screenWidth, 667));
        const auto bar = make(kind, QStringLiteral("BaseTopicnavigationBar.png"), QStringLiteral("BaseTopictoolBar_sback.png"),
                              QStringLiteral("backButton.png"), QStringLiteral("home_right_image.png"));
        QCOMPARE(bar->frame(), QRectF(0, 0, screenWidth, 64));
        QCOMPARE(bar->background()->frame(), QRectF(0, 0, screenWidth, 64));
        QVERIFY(!bar->background()->image().isNull());
        // The parts keep the places of a 320 point screen: the title spans 50 to 270, centred on
        // 160, and the extra button ends at 320. On a 375 wide screen the last 55 points show just
        // the background.
        QCOMPARE(bar->titleLabel()->frame(), QRectF(50, 31, 220, 21));
        QCOMPARE(Font::pointSize(bar->titleLabel()->font()), fontSize);
        QCOMPARE(bar->titleLabel()->textColor(), titleColor);
        // Only the horizontal part of the alignment is compared; the mask drops the vertical
        // flags.
        QCOMPARE(bar->titleLabel()->textAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(bar->leftButton()->frame(), QRectF(0, 23, 40, 40));
        QCOMPARE(bar->rightButton()->frame(), QRectF(240, 23, 40, 36));
        QCOMPARE(bar->extraButton()->frame(), QRectF(280, 23, 40, 36));
        QVERIFY(!bar->leftButton()->imageForState(Button::State::Normal).isNull());
        // Stacked in creation order: the background under everything, the extra button on top.
        const QList<QWidget *> parts = bar->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        // Qt keeps a widget's children in stacking order, so the first entry lies at the bottom
        // and the last on top.
        QCOMPARE(parts.first(), bar->background());
        QCOMPARE(parts.last(), bar->extraButton());
    }

    void absentNamesMakeNoButtons_data()
    {
        QTest::addColumn<Name>("background");
        QTest::addColumn<Name>("left");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("hasPicture");

        // An absent name and a name without an image are different cases: the first makes no
        // button at all, the second makes a button that has no picture.
        QTest::newRow("all absent") << Name() << Name() << 0 << false;
        QTest::newRow("names of no installed image") << Name(QStringLiteral("nothing.png")) << Name(QStringLiteral("none.png"))
                                                     << 1 << false;
    }

    void absentNamesMakeNoButtons()
    {
        QFETCH(Name, background);
        QFETCH(Name, left);
        QFETCH(int, buttons);
        QFETCH(bool, hasPicture);
        const auto bar = make(QStringLiteral("topic"), background, left, std::nullopt, std::nullopt);
        QCOMPARE(bar->frame().height(), 64.0);
        QCOMPARE(bar->findChildren<Button *>().size(), buttons);
        // The accessor returns null when no button was made, so callers have to check it before
        // use.
        QCOMPARE(bar->leftButton() != nullptr, buttons == 1);
        QVERIFY(!bar->rightButton());
        QVERIFY(!bar->extraButton());
        QCOMPARE(!bar->background()->image().isNull(), hasPicture);
    }

    void theTopicListBar()
    {
        TestHarness harness;
        QVERIFY(harness.isReady());
        // Declared after the harness and therefore destroyed before it, so the harness is still
        // there while the window goes down.
        DeviceWindow window;
        auto *root = new View(QRectF(0, 0, 320, 568));
        root->setBackgroundColor(QColor(238, 238, 238));
        window.setRootView(root);
        auto *bar = new BaseTopicNavigationBar(QStringLiteral("BaseTopicnavigationBar.png"),
                                               QStringLiteral("BaseTopictoolBar_sback.png"), std::nullopt, std::nullopt);
        bar->titleLabel()->setText(QStringLiteral("专题"));
        root->addSubview(bar);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(bar->leftButton());
        QVERIFY(!bar->rightButton());
        const QString folder = QStringLiteral(PORTAL_BUILD_DIR "/journeys/columns");
        // Saving an image does not create missing folders, so the folder is made first. mkpath()
        // also succeeds when it already exists, which lets the test run repeatedly.
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(window.grab().toImage().save(folder + QStringLiteral("/topic-top-bar.png")));
    }
};

PORTAL_TEST(TopBarsTest)
#include "TopBarsTest.moc"
