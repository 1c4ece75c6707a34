#include "TestRegistry.h"
#include "Touch.h"

#include "platform/ui/Button.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NumberBadge.h"
#include "platform/ui/ScreenshotRecorder.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/TextMeasurement.h"
#include "platform/ui/View.h"

#include <QDir>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace platform;

namespace {

QPixmap arrowPicture()
{
    QPixmap picture(60, 44);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF({QPointF(30, 12), QPointF(20, 22), QPointF(30, 32)}));
    return picture;
}

// A small screen in the kit's own words: a blue top bar with a title and a back button, an
// article title measured to fit, and a row of buttons with a badge.
class SampleScreen : public ViewController
{
protected:
    void viewDidLoad() override
    {
        View *root = view();
        root->setBackgroundColor(QColor(241, 241, 241));

        auto *bar = new View(QRectF(0, 0, 320, 64), root);
        bar->setBackgroundColor(QColor(49, 104, 183));
        bar->layer()->setShadowColor(Qt::black);
        bar->layer()->setShadowOffset(QSizeF(0, 1));
        bar->layer()->setShadowOpacity(0.2);
        bar->layer()->setShadowRadius(1);
        auto *title = new Label(QRectF(60, 19, 200, 40), bar);
        title->setFont(Font::systemFontOfSize(20));
        title->setTextColor(Qt::white);
        title->setTextAlignment(Qt::AlignCenter);
        title->setText(QStringLiteral("要闻动态"));
        auto *back = new Button(QRectF(0, 20, 60, 44), bar);
        back->setImage(arrowPicture());
        back->setTag(1);

        auto *card = new View(QRectF(7, 74, 306, 150), root);
        card->setBackgroundColor(Qt::white);
        card->layer()->setCornerRadius(4);
        const QString headline = QStringLiteral("山河资源部新闻办举行新闻发布会，介绍深化改革、优化政务服务的最新进展和下一步工作安排");
        const QFont headlineFont = Font::systemFontOfSize(17);
        auto *headlineLabel = new Label(QRectF(10, 10, 286, TextMeasurement::height(headline, headlineFont, 286, 500)), card);
        headlineLabel->setFont(headlineFont);
        headlineLabel->setTextColor(QColor(0x33, 0x33, 0x33));
        headlineLabel->setNumberOfLines(0);
        headlineLabel->setText(headline);
        auto *source = new Label(QRectF(10, 120, 180, 20), card);
        source->setFont(Font::systemFontOfSize(12));
        source->setTextColor(QColor(0x80, 0x80, 0x80));
        source->setText(QStringLiteral("来源：晨风通讯社  10分钟前"));

        const QStringList titles = {QStringLiteral("评论"), QStringLiteral("收藏"), QStringLiteral("分享")};
        for (int i = 0; i < titles.size(); ++i) {
            auto *button = new Button(QRectF(20 + i * 100, 244, 80, 36), root);
            button->setBackgroundColor(QColor(49, 104, 183));
            button->layer()->setCornerRadius(5);
            button->setTitle(titles.at(i));
            button->setTitleColor(QColor(200, 215, 240), Button::State::Highlighted);
            if (i == 0) {
                auto *badge = new NumberBadge(QRectF(54, 2, 24, 16), button);
                badge->setHideWhenZero(true);
                badge->setShine(false);
                badge->setStrokeWidth(0);
                badge->setShadow(false);
                badge->setFillColor(QColor(248, 18, 52));
                badge->setFont(Font::systemFontOfSize(9));
                badge->setValue(12);
            }
        }
        auto *sizes = new SegmentedControl({QStringLiteral("小"), QStringLiteral("中"), QStringLiteral("大")}, root);
        sizes->setFrame(QRectF(80, 300, 160, 30));
        sizes->setSelectedSegmentIndex(1);
    }
};

} // namespace

class ScreenshotTest : public QObject
{
    Q_OBJECT

private slots:
    void writesAPictureOfTheScreenOnTop()
    {
        const QString folder = QStringLiteral(PORTAL_BUILD_DIR "/journeys/ui-kit");
        QDir(folder).removeRecursively();
        DeviceWindow window;
        ScreenshotRecorder recorder(&window, folder);
        QSignalSpy captured(&recorder, &ScreenshotRecorder::captured);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.setRootViewController(new NavigationController(new SampleScreen));
        QVERIFY(Touch::waitFor([&] { return !captured.isEmpty(); }));
        const QString path = captured.first().first().toString();
        QVERIFY(path.startsWith(folder));
        const QImage picture(path);
        QCOMPARE(picture.size(), QSize(320, 568));
        QCOMPARE(picture.pixelColor(160, 60), QColor(49, 104, 183));
        QCOMPARE(picture.pixelColor(300, 200), QColor(Qt::white));
        QCOMPARE(picture.pixelColor(5, 400), QColor(241, 241, 241));
    }
};

PORTAL_TEST(ScreenshotTest)
#include "ScreenshotTest.moc"
