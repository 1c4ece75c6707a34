#include "TestRegistry.h"
#include "Touch.h"
#include "WindowedTest.h"

#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/LayerTransform.h"
#include "platform/ui/View.h"

#include <QImage>
#include <QTest>
#include <QVariantAnimation>

#include <cmath>

using namespace platform;

namespace {

// The share of the window's pixels within the rectangle that are red.
double transformedRedShare(const QImage &shot, const QRect &area)
{
    int red = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = shot.pixelColor(x, y);
            red += pixel.red() > 200 && pixel.green() < 60 ? 1 : 0;
        }
    }
    return double(red) / double(area.width() * area.height());
}

} // namespace

// A view's layer transform: painted through the transform about the view's centre, turned by
// key frames and back upright at the end, and left alone by the layer's own effects.
class LayerTransformTest : public WindowedTest
{
    Q_OBJECT

private:
    View *redSquare()
    {
        auto *view = new View(QRectF(60, 60, 100, 100));
        view->setBackgroundColor(Qt::red);
        m_root->addSubview(view);
        return view;
    }

    QImage shot() const { return m_window->grab().toImage().scaled(m_window->size()); }

private slots:
    void init()
    {
        WindowedTest::init();
        m_root->setBackgroundColor(Qt::white);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void scaleShrinksAboutTheCentre()
    {
        View *view = redSquare();
        LayerTransform *transform = LayerTransform::of(view);
        QCOMPARE(LayerTransform::of(view), transform);
        QCOMPARE(transform->scale(), 1.0);
        QVERIFY(transformedRedShare(shot(), QRect(62, 62, 8, 8)) > 0.9);

        transform->setScale(0.5);
        QCOMPARE(transform->scale(), 0.5);
        const QImage half = shot();
        // The corners are gone, the centre stays, the touch frame is unchanged.
        QVERIFY(transformedRedShare(half, QRect(62, 62, 8, 8)) < 0.1);
        QVERIFY(transformedRedShare(half, QRect(100, 100, 20, 20)) > 0.9);
        QCOMPARE(view->frame(), QRectF(60, 60, 100, 100));
    }

    // 0, π, π, 2π at even steps: edge-on a sixth of the way, resting turned over through the
    // middle third, upright again at the end.
    void turnsAboutTheVerticalAxisOnce()
    {
        View *view = redSquare();
        LayerTransform *transform = LayerTransform::of(view);
        QVariantAnimation *turn = transform->rotateYKeyFrames({0, M_PI, M_PI, 2 * M_PI}, 2.0);
        turn->pause();
        turn->setCurrentTime(333);
        QVERIFY(qAbs(transform->rotationY() - M_PI / 2) < 0.01);
        QVERIFY(transformedRedShare(shot(), QRect(62, 100, 30, 20)) < 0.1);
        turn->setCurrentTime(700);
        QVERIFY(qAbs(transform->rotationY() - M_PI) < 1e-6);
        turn->setCurrentTime(1300);
        QVERIFY(qAbs(transform->rotationY() - M_PI) < 1e-6);
        turn->setCurrentTime(1666);
        QVERIFY(qAbs(transform->rotationY() - 1.5 * M_PI) < 0.01);
        turn->resume();
        QTRY_VERIFY(transform->transform().isIdentity());
        QCOMPARE(transform->rotationY(), 0.0);
    }

    // The layer's fade and shadow come and go without taking the transform away.
    void layerEffectsLeaveTheTransform()
    {
        View *view = redSquare();
        LayerTransform *transform = LayerTransform::of(view);
        transform->setScale(0.8);
        view->layer()->setShadowOpacity(0);
        view->setAlpha(1);
        QCOMPARE(view->graphicsEffect(), transform);
    }
};

PORTAL_TEST(LayerTransformTest)
#include "LayerTransformTest.moc"
