#include "TestRegistry.h"
#include "Touch.h"
#include "ViewStage.h"

#include "widgets/TopView.h"

#include "platform/ui/Font.h"
#include "platform/ui/Image.h"

#include <QSignalSpy>

#include <optional>

using namespace platform;

using Name = std::optional<QString>;
Q_DECLARE_METATYPE(Name)

class TopViewTest : public QObject
{
    Q_OBJECT

private slots:
    void placesItsPartsByTheScreenWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<Name>("right");
        QTest::addColumn<Name>("extra");
        QTest::addColumn<double>("rightX");
        QTest::addColumn<double>("extraX");

        const Name refresh = QStringLiteral("toolBar_original.png");
        const Name user = QStringLiteral("home_right_image.png");
        QTest::newRow("320, right and extra") << 320 << refresh << user << 226.0 << 260.0;
        QTest::newRow("375, right and extra") << 375 << refresh << user << 281.0 << 315.0;
        QTest::newRow("375, extra only") << 375 << Name() << user << -1.0 << 315.0;
        QTest::newRow("320, right only") << 320 << refresh << Name() << 226.0 << -1.0;
        QTest::newRow("320, neither") << 320 << Name() << Name() << -1.0 << -1.0;
    }

    void placesItsPartsByTheScreenWidth()
    {
        QFETCH(int, width);
        QFETCH(Name, right);
        QFETCH(Name, extra);
        QFETCH(double, rightX);
        QFETCH(double, extraX);
        ViewStage stage(QSize(width, 568));
        QVERIFY(stage.ready());

        auto *bar = new TopView(std::nullopt, QStringLiteral("backButton.png"), right, extra);
        stage.view->addSubview(bar);

        QCOMPARE(bar->frame(), QRectF(0, 0, width, 64));
        QCOMPARE(bar->background()->frame(), QRectF(0, 0, width, 64));
        QCOMPARE(bar->background()->backgroundColor(), QColor(0, 0, 0, 0));
        // The title keeps its place whatever the width: centred on 320 points only.
        QCOMPARE(bar->titleLabel()->frame(), QRectF(60, 19, 200, 40));
        QCOMPARE(bar->leftButton()->frame(), QRectF(0, 20, 60, 44));
        QVERIFY(!bar->leftButton()->imageForState(Button::State::Normal).isNull());
        QCOMPARE(bar->rightButton() != nullptr, right.has_value());
        QCOMPARE(bar->extraButton() != nullptr, extra.has_value());
        if (right)
            QCOMPARE(bar->rightButton()->frame(), QRectF(rightX, 20, 44, 44));
        if (extra)
            QCOMPARE(bar->extraButton()->frame(), QRectF(extraX, 20, 60, 44));

        // Where the two overlap, the extra button lies on top and takes the touch.
        if (right && extra) {
            QSignalSpy rightTapped(bar->rightButton(), &Button::touchUpInside);
            QSignalSpy extraTapped(bar->extraButton(), &Button::touchUpInside);
            Touch::tap(bar, QPoint(width - 55, 40));
            QCOMPARE(extraTapped.size(), 1);
            QCOMPARE(rightTapped.size(), 0);
            Touch::tap(bar, QPoint(width - 80, 40));
            QCOMPARE(rightTapped.size(), 1);
        }
    }

    void looksLikeTheSystemBar()
    {
        ViewStage stage;
        QVERIFY(stage.ready());
        TopView bar(std::nullopt, std::nullopt, std::nullopt, std::nullopt);

        Label *title = bar.titleLabel();
        QCOMPARE(Font::pointSize(title->font()), 20.0);
        QCOMPARE(title->textColor(), QColor(Qt::white));
        QCOMPARE(title->textAlignment(), Qt::AlignHCenter);
        QCOMPARE(title->backgroundColor().alpha(), 0);
        QVERIFY(!bar.leftButton() && !bar.rightButton() && !bar.extraButton());
        // The shadow falls one point below the bar onto the screen.
        QCOMPARE(bar.layer()->shadowColor(), QColor(Qt::black));
        QCOMPARE(bar.layer()->shadowOffset(), QSizeF(0, 1));
        QCOMPARE(bar.layer()->shadowOpacity(), 0.2);
        QCOMPARE(bar.layer()->shadowRadius(), 1.0);
        QVERIFY(!bar.layer()->masksToBounds());
    }

    void aBarImageOrAnUnknownNameStillMakesItsPart()
    {
        ViewStage stage;
        QVERIFY(stage.ready());
        auto *bar = new TopView(QStringLiteral("toolBar_background.png"), QStringLiteral("noSuchPicture.png"), std::nullopt, std::nullopt);
        stage.view->addSubview(bar);

        QVERIFY(!bar->background()->image().isNull());
        Button *left = bar->leftButton();
        QVERIFY(left);
        QVERIFY(left->imageForState(Button::State::Normal).isNull());
        QSignalSpy tapped(left, &Button::touchUpInside);
        Touch::tap(left);
        QCOMPARE(tapped.size(), 1);
    }

    void installedPicturesFitTheirButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("back") << "backButton.png" << QSizeF(60, 44);
        QTest::newRow("home menu") << "home_left_image.png" << QSizeF(60, 44);
        QTest::newRow("user menu") << "home_right_image.png" << QSizeF(60, 44);
        for (const char *name : {"toolBar_sback", "toolBar_sbackSelecred", "toolBar_comment", "toolBar_commentSelected",
                                 "toolBar_fontSet", "toolBar_fontSetSelected", "toolBar_collect", "toolBar_after_collect",
                                 "toolBar_intransit", "toolBar_intransitSelected", "toolBar_original", "toolBar_originalSelected"})
            QTest::newRow(name) << QString::fromLatin1(name) + QStringLiteral(".png") << QSizeF(34, 34);
        QTest::newRow("toolbar background") << "toolBar_background.png" << QSizeF(320, 44);
    }

    void installedPicturesFitTheirButtons()
    {
        QFETCH(QString, name);
        QFETCH(QSizeF, size);
        const QPixmap picture = Image::named(name);
        QVERIFY(!picture.isNull());
        QCOMPARE(Image::pointSize(picture), size);
    }
};

PORTAL_TEST(TopViewTest)
#include "TopViewTest.moc"
