#include "PhoneSizes.h"
#include "TestRegistry.h"
#include "VirtualDisplay.h"
#include "WindowStage.h"

#include "platform/ui/Button.h"
#include "platform/ui/View.h"

#include <QSignalSpy>
#include <QTest>

using namespace platform;

// The suite's own footing: the window opens on the suite's X server at the device size, the
// server's picture shows what is drawn there, and the pointer reaches the widget under it.
class WindowHarnessTest : public QObject
{
    Q_OBJECT

private slots:
    void windowShowsAndTakesThePointer_data()
    {
        PhoneSizes::addSizeRows("screenSize");
    }

    void windowShowsAndTakesThePointer()
    {
        QFETCH(QSize, screenSize);
        WindowStage stage(screenSize);
        QVERIFY2(stage.ready(), VirtualDisplay::failure().constData());
        QCOMPARE(stage.window->size(), screenSize);

        auto *view = new View(QRectF(QPointF(), QSizeF(screenSize)));
        view->setBackgroundColor(QColor(30, 90, 160));
        auto *button = new Button(QRectF(40, 300, 120, 60), view);
        button->setBackgroundColor(QColor(230, 120, 20));
        stage.window->setRootView(view);
        QVERIFY(ServerPicture::showsColor(button, QColor(230, 120, 20), 0.99));
        QVERIFY(ServerPicture::showsAsBelieved(stage.window.get()));

        QSignalSpy tapped(button, &Button::touchUpInside);
        QVERIFY(stage.tap(button));
        QTRY_COMPARE(tapped.count(), 1);
        // A tap beside the button leaves it alone.
        QVERIFY(stage.tap(view, QPoint(200, 100)));
        QVERIFY(stage.hand->drag(stage.pointOf(view, QPoint(20, 20)), stage.pointOf(view, QPoint(20, 200))));
        QCOMPARE(tapped.count(), 1);
    }
};

PORTAL_TEST(WindowHarnessTest)
#include "WindowHarnessTest.moc"
