#include "TestRegistry.h"
#include "Touch.h"
#include "WindowedTest.h"

#include "platform/ui/FireworksButton.h"

#include <QSignalSpy>
#include <QTest>
#include <QVariantAnimation>

#include <functional>

using namespace platform;

// The animated praise button: its face pops past its bounds and settles, a burst of particles
// flies out and fades, and neither leaves anything behind or keeps touches from the button.
class FireworksButtonTest : public WindowedTest
{
    Q_OBJECT

private slots:
    void init()
    {
        WindowedTest::init();
        m_root->setBackgroundColor(Qt::white);
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    // Each effect is held at chosen moments of its run, so a busy machine sees the same frames.
    void theFacePopsPastTheButtonAndSettles()
    {
        FireworksButton *button = placedButton();
        button->popOutsideWithDuration(2.0);
        QVERIFY(button->isPopping());
        QAbstractAnimation *pop = heldEffect(button);
        QVERIFY(pop);

        // Largest two fifths in: drawn 3 points or more past each edge.
        pop->setCurrentTime(pop->duration() * 2 / 5);
        QCOMPARE(button->popScale(), 1.4);
        QVERIFY(isRed(shown().pixelColor(98, 210)));
        // Smallest seven tenths in: the button's own face gives way to the popping one.
        pop->setCurrentTime(pop->duration() * 7 / 10);
        QCOMPARE(button->popScale(), 0.9);
        QVERIFY(!isRed(shown().pixelColor(100, 210)));
        QVERIFY(isRed(shown().pixelColor(110, 210)));

        pop->setCurrentTime(pop->duration());
        QVERIFY(!button->isPopping());
        QCOMPARE(button->popScale(), 1.0);
        QCOMPARE(shown().pixelColor(98, 210), QColor(Qt::white));
        QCOMPARE(shown().pixelColor(100, 210), QColor(Qt::red));
        QCOMPARE(sheetsIn(m_root), 0);
    }

    void aBurstFliesPastTheButtonAndFades()
    {
        FireworksButton *button = placedButton();
        button->setParticleImage(filled(QSize(40, 40), Qt::green));
        button->setParticleScale(0.5);
        QSignalSpy touched(button, &Button::touchUpInside);
        button->animate();
        QVERIFY(button->isBursting());
        QCOMPARE(button->particleSizes(), QList<QSizeF>(FireworksButton::particlesPerBurst, QSizeF(20, 20)));
        QAbstractAnimation *burst = heldEffect(button);
        QVERIFY(burst);
        burst->setCurrentTime(burst->duration() / 2);
        QVERIFY(particlePixelsOutside(QRect(95, 195, 30, 30)) > 0);
        QCOMPARE(sheetsIn(m_root), 1);

        // The sheet over the button lets the finger through.
        Touch::tap(m_window.get(), button->mapTo(m_window.get(), QPoint(10, 10)));
        QCOMPARE(touched.count(), 1);

        burst->resume();
        QTRY_VERIFY_WITH_TIMEOUT(!button->isBursting(), 30000);
        QVERIFY(button->particleSizes().isEmpty());
        QCOMPARE(particlePixelsOutside(QRect()), 0);
        QCOMPARE(sheetsIn(m_root), 0);
    }

    void particleSizesFollowScaleAndRange_data()
    {
        QTest::addColumn<int>("imageSide");
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("range");
        QTest::addColumn<double>("smallest");
        QTest::addColumn<double>("largest");
        QTest::newRow("the praise button's") << 200 << 0.05 << 0.02 << 6.0 << 14.0;
        QTest::newRow("no range: all alike") << 200 << 0.05 << 0.0 << 10.0 << 10.0;
        QTest::newRow("a range past the scale: never below nothing") << 40 << 0.1 << 0.5 << 0.0 << 24.0;
    }

    void particleSizesFollowScaleAndRange()
    {
        QFETCH(int, imageSide);
        QFETCH(double, scale);
        QFETCH(double, range);
        QFETCH(double, smallest);
        QFETCH(double, largest);
        FireworksButton *button = placedButton();
        button->setParticleImage(filled(QSize(imageSide, imageSide), Qt::green));
        button->setParticleScale(scale);
        button->setParticleScaleRange(range);
        button->animate();
        const QList<QSizeF> sizes = button->particleSizes();
        QCOMPARE(sizes.size(), FireworksButton::particlesPerBurst);
        QSet<double> different;
        for (const QSizeF &size : sizes) {
            QCOMPARE(size.width(), size.height());
            QVERIFY2(size.width() >= smallest - 1e-9 && size.width() <= largest + 1e-9, qPrintable(QString::number(size.width())));
            different.insert(size.width());
        }
        QCOMPARE(different.size() > 1, range > 0);
    }

    void withoutAParticlePictureNothingBursts()
    {
        FireworksButton *button = placedButton();
        button->animate();
        QVERIFY(!button->isBursting());
        QVERIFY(button->particleSizes().isEmpty());
        QCOMPARE(sheetsIn(m_root), 0);
    }

    void theEffectsGoWithTheButton_data()
    {
        QTest::addColumn<bool>("inSuperview");
        QTest::newRow("in a superview") << true;
        QTest::newRow("on its own") << false;
    }

    void theEffectsGoWithTheButton()
    {
        QFETCH(bool, inSuperview);
        FireworksButton *button = inSuperview ? placedButton() : new FireworksButton(QRectF(0, 0, 20, 20));
        button->setImage(filled(QSize(20, 20), Qt::red));
        button->setParticleImage(filled(QSize(40, 40), Qt::green));
        button->popOutsideWithDuration(2.0);
        button->animate();
        const QList<QVariantAnimation *> effects = button->findChildren<QVariantAnimation *>();
        QCOMPARE(effects.size(), 2);
        for (QVariantAnimation *effect : effects) {
            effect->pause();
            effect->setCurrentTime(effect->duration() / 2);
        }
        QWidget *host = inSuperview ? static_cast<QWidget *>(m_root) : button;
        QCOMPARE(sheetsIn(host), 1);
        delete button;
        QCOMPARE(sheetsIn(m_root), 0);
    }

private:
    static QPixmap filled(const QSize &size, const QColor &colour)
    {
        QPixmap pixmap(size);
        pixmap.fill(colour);
        return pixmap;
    }

    // A 20-point button with a red face at (100, 200) of the root view.
    FireworksButton *placedButton()
    {
        auto *button = new FireworksButton(QRectF(100, 200, 20, 20));
        button->setImage(filled(QSize(20, 20), Qt::red));
        m_root->addSubview(button);
        return button;
    }

    // The button's one running effect, paused where it is; the test moves it on.
    static QAbstractAnimation *heldEffect(FireworksButton *button)
    {
        const QList<QVariantAnimation *> effects = button->findChildren<QVariantAnimation *>();
        if (effects.size() != 1)
            return nullptr;
        effects.first()->pause();
        return effects.first();
    }

    QImage shown() const { return m_root->grab().toImage(); }
    // Red, or nearly: a scaled edge may blend a little of the white around it in.
    static bool isRed(const QColor &colour) { return colour.red() > 200 && colour.green() < 60; }

    // Pixels of the root view outside the rectangle that a green particle tints.
    int particlePixelsOutside(const QRect &excluded) const
    {
        const QImage picture = shown();
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor colour = picture.pixelColor(x, y);
                if (!excluded.contains(x, y) && colour.green() > colour.red() + 80)
                    ++count;
            }
        }
        return count;
    }

    // The widgets an effect left in the view besides buttons.
    static int sheetsIn(QWidget *view)
    {
        int count = 0;
        for (QWidget *child : view->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<Button *>(child) && child->testAttribute(Qt::WA_TransparentForMouseEvents))
                ++count;
        }
        return count;
    }
};

PORTAL_TEST(FireworksButtonTest)
#include "FireworksButtonTest.moc"
