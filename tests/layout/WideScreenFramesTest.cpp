#include "TestRegistry.h"
#include "Touch.h"
#include "ViewStage.h"

#include "columns/BaseScrollNavigationBar.h"
#include "columns/BaseTableNavigationBar.h"
#include "columns/BaseTopicNavigationBar.h"
#include "columns/TopicNormalCell.h"
#include "letters/LdxxNavigationBar.h"
#include "lookups/LookupNavigationBar.h"
#include "reading/BasePhotoNavigationBar.h"
#include "reading/BaseWeiboNavigationBar.h"
#include "reports/RecorderToolBarView.h"
#include "weather/ANTableViewCell3.h"
#include "widgets/CustomActionSheet.h"
#include "widgets/CustomAlertController.h"
#include "widgets/TopView.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

#include <QMap>
#include <QTest>

#include <functional>

using namespace platform;

namespace {

// Where the parts of what a row builds stand: each part's frame as its owner laid it, and for a
// part named "… seen", the area of the window it draws in once every view around it has cut it.
using Parts = QMap<QString, QRectF>;
// Builds the thing on the stage's screen and reads where its parts stand.
using Build = std::function<Parts(ViewStage &)>;

QRectF seen(const QWidget *view)
{
    const QWidget *window = view->window();
    QRectF area(view->mapTo(window, QPoint()), view->size());
    for (const QWidget *holder = view->parentWidget(); holder && holder != window; holder = holder->parentWidget())
        area &= QRectF(holder->mapTo(window, QPoint()), holder->size());
    return area;
}

template <typename Bar>
Parts barParts(const Bar *bar)
{
    Parts parts{{"bar", bar->frame()}, {"background", bar->background()->frame()}, {"title", bar->titleLabel()->frame()}};
    const std::pair<const char *, const Button *> buttons[] = {{"left", bar->leftButton()}, {"right", bar->rightButton()}, {"extra", bar->extraButton()}};
    for (const auto &[name, button] : buttons) {
        if (button)
            parts.insert(QString::fromLatin1(name), button->frame());
    }
    return parts;
}

template <typename Bar>
Build bar()
{
    return [](ViewStage &stage) {
        auto *made = new Bar(QStringLiteral("BaseTopicnavigationBar.png"), QStringLiteral("backButton.png"),
                             QStringLiteral("toolBar_original.png"), QStringLiteral("home_right_image.png"));
        stage.view->addSubview(made);
        return barParts(made);
    };
}

// The frames of a 320-point screen that the fixed-width bars keep on any screen: the bar and its
// background alone take the screen's width.
Parts fixedWidthBar(double width, double buttonHeight)
{
    return {{"bar", QRectF(0, 0, width, 64)},
            {"background", QRectF(0, 0, width, 64)},
            {"title", QRectF(50, 31, 220, 21)},
            {"left", QRectF(0, 23, 40, 40)},
            {"right", QRectF(240, 23, 40, buttonHeight)},
            {"extra", QRectF(280, 23, 40, buttonHeight)}};
}

Parts fontSheetOnAlertController(ViewStage &stage)
{
    auto *navigation = new NavigationController(new ViewController);
    stage.window->setRootViewController(navigation);
    auto *sheet = new CustomAlertController(200, QStringLiteral("设置"));
    bool shown = false;
    navigation->presentViewController(sheet, true, [&] { shown = true; });
    if (!Touch::waitFor([&] { return shown; }))
        qWarning("the sheet never came up");
    return {{"toolbar", sheet->toolBar()->frame()},
            {"white area", sheet->cview()->frame()},
            {"toolbar seen", seen(sheet->toolBar())},
            {"white area seen", seen(sheet->cview())}};
}

Parts fontSheetOnActionSheet(ViewStage &stage)
{
    auto *sheet = new CustomActionSheet(200, QStringLiteral("设置"));
    sheet->showInView(stage.view);
    if (!Touch::waitFor([&] { return sheet->frame().bottom() <= stage.window->height(); }))
        qWarning("the sheet never came up");
    return {{"toolbar", sheet->toolBar()->frame()},
            {"white area", sheet->view()->frame()},
            {"toolbar seen", seen(sheet->toolBar())},
            {"white area seen", seen(sheet->view())}};
}

Parts topicRow(ViewStage &stage)
{
    auto *cell = new TopicNormalCell(TableViewCell::Style::Default, TopicNormalCell::identifier);
    cell->setFrame(0, 0, stage.window->width(), 90);
    TopicEntity topic;
    topic.strTopicName = QStringLiteral("湛湖湿地保护区第二期生态修复工程专题");
    cell->setCellData({topic}, 0);
    stage.view->addSubview(cell);
    // The title's height is what its text needs; its place and width are the row's.
    const QRectF title = cell->titleLabel()->frame();
    return {{"panel", cell->panel()->frame()}, {"title", QRectF(title.topLeft(), QSizeF(title.width(), 0))}, {"picture", cell->picture()->frame()}};
}

Parts recorderBar(ViewStage &stage)
{
    auto *made = new RecorderToolBarView(std::nullopt, QStringLiteral("voiceno"), QStringLiteral("svoice.png"), QStringLiteral("voiceyes"));
    stage.view->addSubview(made);
    return {{"bar", made->frame()},
            {"back", made->backButton()->frame()},
            {"record", made->recorderButton()->frame()},
            {"confirm", made->playButton()->frame()}};
}

Parts weatherDetailRow(ViewStage &stage)
{
    auto *cell = new ANTableViewCell3(TableViewCell::Style::Default, QStringLiteral("ANTableViewCell3"));
    stage.view->addSubview(cell);
    cell->setFrame(0, 0, stage.window->width(), 200);
    if (!Touch::waitFor([cell] { return !cell->bottom()->frame().isEmpty(); }))
        qWarning("the row was never laid out");
    return {{"panel", cell->bottom()->frame()},
            {"title", cell->titleLable()->frame()},
            {"picture", cell->imageView1()->frame()},
            {"first value", cell->label6()->frame()},
            {"last value", cell->label9()->frame()}};
}

} // namespace

// What the device lays for a 320-point screen and keeps on a wider one, next to what follows the
// width: on a 375-point screen the top bar's title sits left of centre, the fixed-width bars keep
// their title and buttons where they were, the font sheet stays 320 wide and shows whole from the
// screen's left edge, a topic row's panel grows while its parts keep their places, the recorder's
// buttons stay where they were on its wider bar, the weather details' panel and title grow while
// the values keep their places.
class WideScreenFramesTest : public QObject
{
    Q_OBJECT

private slots:
    void partsStandWhereTheDeviceLaysThem_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Build>("build");
        QTest::addColumn<Parts>("parts");

        for (const QSize size : {QSize(320, 568), QSize(375, 667)}) {
            const double w = size.width();
            const double h = size.height();
            const auto row = [&size](const char *name, const Build &build, const Parts &parts) {
                QTest::addRow("%s %dx%d", name, size.width(), size.height()) << size << build << parts;
            };
            row("top bar", bar<TopView>(),
                {{"bar", QRectF(0, 0, w, 64)},
                 {"background", QRectF(0, 0, w, 64)},
                 {"title", QRectF(60, 19, 200, 40)},
                 {"left", QRectF(0, 20, 60, 44)},
                 {"right", QRectF(w - 94, 20, 44, 44)},
                 {"extra", QRectF(w - 60, 20, 60, 44)}});
            row("topic list bar", bar<BaseTopicNavigationBar>(), fixedWidthBar(w, 36));
            row("table list bar", bar<BaseTableNavigationBar>(), fixedWidthBar(w, 36));
            row("scroll list bar", bar<BaseScrollNavigationBar>(), fixedWidthBar(w, 36));
            row("lookup bar", bar<GJJCXNavigationBar>(), fixedWidthBar(w, 36));
            row("micro-blog bar", bar<BaseWeiboNavigationBar>(), fixedWidthBar(w, 36));
            row("letters bar", bar<LdxxNavigationBar>(), fixedWidthBar(w, 40));
            row("photo browser bar", bar<BasePhotoNavigationBar>(), fixedWidthBar(w, 40));
            // The alert's box lies 8 points in from either side; the panel starts 8 points left
            // of it and is not cut there.
            row("font sheet from system 8", fontSheetOnAlertController,
                {{"toolbar", QRectF(-8, 0, 320, 44)},
                 {"white area", QRectF(-8, 44, 320, 156)},
                 {"toolbar seen", QRectF(0, h - 208, 320, 44)},
                 {"white area seen", QRectF(0, h - 164, 320, 156)}});
            row("font sheet before system 8", fontSheetOnActionSheet,
                {{"toolbar", QRectF(0, 0, 320, 44)},
                 {"white area", QRectF(0, 44, 320, 156)},
                 {"toolbar seen", QRectF(0, h - 200, 320, 44)},
                 {"white area seen", QRectF(0, h - 156, 320, 156)}});
            row("topic row", topicRow,
                {{"panel", QRectF(7, 5, w - 14, 85)}, {"title", QRectF(10, 20, 195, 0)}, {"picture", QRectF(206, 10, 88, 66)}});
            row("recorder bar", recorderBar,
                {{"bar", QRectF(0, h - 40, w, 40)},
                 {"back", QRectF(10, 0, 40, 40)},
                 {"record", QRectF(140, 0, 40, 40)},
                 {"confirm", QRectF(270, 0, 40, 40)}});
            row("weather detail row", weatherDetailRow,
                {{"panel", QRectF(15, 10, w - 30, 180)},
                 {"title", QRectF(15, 5, w - 60, 40)},
                 {"picture", QRectF(35, 70, 64, 64)},
                 {"first value", QRectF(159, 55, 90, 15)},
                 {"last value", QRectF(159, 130, 90, 15)}});
        }
    }

    void partsStandWhereTheDeviceLaysThem()
    {
        QFETCH(QSize, size);
        QFETCH(Build, build);
        QFETCH(Parts, parts);
        ViewStage stage(size);
        QVERIFY(stage.ready());
        const Parts found = build(stage);
        QCOMPARE(found.keys(), parts.keys());
        for (auto part = parts.cbegin(); part != parts.cend(); ++part)
            QVERIFY2(found.value(part.key()) == part.value(), qPrintable(QStringLiteral("%1 stands at %2, %3, %4 × %5")
                                                                             .arg(part.key())
                                                                             .arg(found.value(part.key()).x())
                                                                             .arg(found.value(part.key()).y())
                                                                             .arg(found.value(part.key()).width())
                                                                             .arg(found.value(part.key()).height())));
    }
};

PORTAL_TEST(WideScreenFramesTest)
#include "WideScreenFramesTest.moc"
