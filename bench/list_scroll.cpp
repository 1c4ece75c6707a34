// Scrolls an article list of 200 rows stored in TITLE, in all nine list cell styles with their
// pictures already loaded, from top to bottom in steps of 2 points; each step moves the table and
// paints the whole device window, so it times the layout of the rows that come into view and the
// paint. Against it: a bare QListWidget of 200 text rows at the same place, scrolled the same way.
// Prints the worst, median and 95th-percentile step of each. Pictures come from the
// sample-portal executable beside this build.
#include "BenchSupport.h"

#include "columns/BaseInfoTableViewController.h"
#include "columns/InfoTableService.h"
#include "columns/ListCell.h"
#include "columns/ScreenMakers.h"
#include "columns/TitleDao.h"
#include "platform/core/AppHome.h"
#include "platform/core/Screen.h"
#include "platform/net/ImageLoader.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/View.h"
#include "util/BaseDAO.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QListWidget>
#include <QProcess>
#include <QScrollBar>
#include <QSet>
#include <QTemporaryDir>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Also serves as the page size of the query and as the count the loaded list is checked against,
// so these change together.
constexpr int rowCount = 200;
// Must be a whole number of at least 1: the bare list advances by int(step), which would differ
// from the article list's step for a fraction and never advance for a value below 1.
constexpr double step = 2;
// A column's list sits below the status bar and the screen's top bar.
constexpr double listTop = 64;
const QString resourceId = QStringLiteral("960");
const QStringList pictureNames = {QStringLiteral("city"),     QStringLiteral("disaster"), QStringLiteral("farmland"),
                                  QStringLiteral("geology"),  QStringLiteral("meeting"),  QStringLiteral("mine"),
                                  QStringLiteral("ocean"),    QStringLiteral("registry"), QStringLiteral("scenery"),
                                  QStringLiteral("science"),  QStringLiteral("survey"),   QStringLiteral("wetland")};

// Titles of one to three lines.
QString titleFor(int row)
{
    // Four places and six topics give a pair that repeats after 12 rows; the number at the end
    // keeps the titles distinct. Row 12 has the place and topic of row 0, but number 13 instead of
    // 1.
    static const QStringList places = {QStringLiteral("霞岭"), QStringLiteral("青岚"), QStringLiteral("云溪"), QStringLiteral("石屏")};
    static const QStringList topics = {
        QStringLiteral("山河资源部召开例行新闻发布会"),
        QStringLiteral("部署开展年度土地卫片执法检查"),
        QStringLiteral("耕地保护和节约集约用地工作取得新进展，相关部门将继续加强统筹协调"),
        QStringLiteral("地质灾害防治工作会议召开"),
        QStringLiteral("海洋生态修复项目通过验收，沿海湿地面积稳步增加，候鸟栖息环境明显改善"),
        QStringLiteral("不动产登记便民服务再提速"),
    };
    return QStringLiteral("%1%2（第%3期）").arg(places.at(row % places.size()), topics.at(row % topics.size())).arg(row + 1);
}

QString pictureUrl(const QString &base, int index, const QString &size)
{
    // The index wraps around the twelve names, so callers may pass row + 1 or row + 2 without a
    // bound check: index 12 is the first name again.
    return QStringLiteral("%1/pictures/%2/%3.jpg").arg(base, size, pictureNames.at(index % pictureNames.size()));
}

// Apart from the time, which counts back from now, a row's content depends only on its number and
// the portal's address.
TitleEntity recordFor(int row, const QString &base)
{
    static const QStringList sources = {QStringLiteral("晨风通讯社"), QStringLiteral("远川日报"), QStringLiteral("山河资源导报")};
    TitleEntity record;
    record.strInfoId = QString::number(960001 + row);
    record.strInfoResourceId = resourceId;
    record.strInfoTitle = titleFor(row);
    record.strInfoSubtext = QStringLiteral("近日，有关工作取得新进展，相关部门将继续加强统筹协调，确保各项任务落到实处。");
    // Each row is 37 minutes older than the one before, so row 199 lies about five days back. The
    // cast makes the whole product 64-bit.
    record.strInfoTime = QString::number(QDateTime::currentMSecsSinceEpoch() - qint64(row) * 37 * 60 * 1000);
    // Three pictures joined by commas, the row's own and the next two: row 11 takes names 11, 0
    // and 1.
    record.strInfoPic = QStringList{pictureUrl(base, row, QStringLiteral("source")), pictureUrl(base, row + 1, QStringLiteral("source")),
                                    pictureUrl(base, row + 2, QStringLiteral("source"))}
                            .join(QLatin1Char(','));
    record.strSource = sources.at(row % sources.size());
    record.strOrderId = QString::number(row + 1);
    record.strTopId = QStringLiteral("0");
    // Every ninth row a badge (web page, video, located item, column list) stands for the time.
    record.infoType = row % 9 == 4 ? QString::number(5 + (row / 9) % 4) : QStringLiteral("1");
    record.strPoiType = QStringLiteral("1");
    // Styles cycle from 1 to 9, row 8 having 9 and row 9 having 1 again; scrollArticleList insists
    // on seeing nine kinds of cell. The badge rows, 4, 13, 22 and so on, therefore all fall on
    // list type 5, with info types 5, 6, 7, 8 and then 5 again.
    record.listType = QString::number(1 + row % 9);
    return record;
}

bool storeRows(const QString &base)
{
    // The callback returns false at the first insert that fails, which ends the loop; main goes on
    // only when the whole call reports success.
    return BaseDAO::inTransaction([&] {
        TitleDao dao;
        for (int row = 0; row < rowCount; ++row) {
            if (!dao.doInsert(recordFor(row, base)))
                return false;
        }
        return true;
    });
}

// Every picture the cells ask for, fetched into the loader's caches; false if one failed.
bool preloadPictures(const QString &base)
{
    int pending = 0;
    bool failed = false;
    for (int index = 0; index < pictureNames.size(); ++index) {
        // The records name the "source" size, but these two sizes are what gets fetched, 24 loads
        // in all. If a cell came to ask for another size, it would have to be added here, or the
        // placeholder check after scrolling would reject the run.
        for (const QString &size : {QStringLiteral("mini"), QStringLiteral("middle")}) {
            // Counted before the load starts, so the balance also holds if the callback runs at
            // once.
            ++pending;
            platform::ImageLoader::shared().load(nullptr, QUrl(pictureUrl(base, index, size)), [&](const QImage &image) {
                failed = failed || image.isNull();
                --pending;
            });
        }
    }
    return BenchSupport::spinUntil([&] { return pending == 0; }) && !failed;
}

// How many pictures of the cells on screen still show the placeholder.
int placeholdersShown(platform::TableView *table)
{
    // Copies that share one image's data have the same cacheKey, so the placeholder is recognised
    // without comparing pixels. This relies on the cells holding the same shared image that is
    // looked up here.
    const qint64 placeholder = platform::Image::named(QStringLiteral("infoDefalt.png")).cacheKey();
    int shown = 0;
    for (platform::TableViewCell *cell : table->visibleCells()) {
        for (platform::ImageView *picture : cell->findChildren<platform::ImageView *>()) {
            // Visibility is asked relative to the cell, so picture views that the cell itself
            // hides are not counted.
            if (picture->isVisibleTo(cell) && picture->image().cacheKey() == placeholder)
                ++shown;
        }
    }
    return shown;
}

// The step times of one scroll. An empty list means that the scroll could not be measured; main
// tests for that before printing.
struct Frames
{
    QList<double> ms;
    double worst() const { return ms.isEmpty() ? -1 : *std::max_element(ms.begin(), ms.end()); }
    // Takes the nearest rank and does not interpolate: for 0.5 and five samples, ceil(2.5) - 1 = 2
    // picks the third smallest; with four samples it is the second, the lower of the middle two.
    // The clamp covers a fraction of 0, which would give rank -1.
    double percentile(double fraction) const
    {
        if (ms.isEmpty())
            return -1;
        QList<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        const qsizetype rank = qsizetype(std::ceil(fraction * double(sorted.size()))) - 1;
        return sorted.at(std::clamp<qsizetype>(rank, 0, sorted.size() - 1));
    }
};

// Times one step: the move, the window's paint and whatever the move posted.
double timedStep(QWidget *window, const std::function<void()> &move)
{
    QElapsedTimer timer;
    timer.start();
    move();
    // repaint paints before it returns, whereas update would only schedule a paint and could leave
    // it outside the measured time.
    window->repaint();
    QCoreApplication::sendPostedEvents();
    const double ms = timer.nsecsElapsed() / 1e6;
    // Runs after the time is taken, so that other pending events are charged neither to this step
    // nor to the next.
    QCoreApplication::processEvents();
    return ms;
}

bool exposed(QWidget *window)
{
    window->show();
    // The window handle is null until the native window exists, hence the check before asking it.
    // Painting is timed only on an exposed window, as repaint does nothing on a hidden one.
    return BenchSupport::spinUntil([window] { return window->windowHandle() && window->windowHandle()->isExposed(); });
}

Frames scrollArticleList()
{
    platform::DeviceWindow window;
    auto *root = new platform::View(QRectF(QPointF(), platform::Screen::size()));
    root->setBackgroundColor(QColor(241, 241, 241));
    window.setRootView(root);
    if (!exposed(&window))
        return {};
    const QRectF frame(0, listTop, platform::Screen::width(), platform::Screen::height() - listTop);
    // No list address: the rows are the ones stored in TITLE, read the way the screen reads its cache.
    const ScreenMakers makers;
    // Declared after window and makers, so the controller is destroyed before either of them.
    BaseInfoTableViewController list(makers, frame, resourceId, QStringLiteral("1"), QString::number(rowCount), true, 2, QString(),
                                     std::nullopt, QStringLiteral("2"), BaseInfoTableViewControllerDelegate(), nullptr);
    root->addSubview(list.view());
    const QVariantMap params{{QStringLiteral("resourceid"), resourceId},
                             {QStringLiteral("ordertype"), QStringLiteral("1")},
                             {QStringLiteral("pagesize"), QString::number(rowCount)}};
    list.setDataList(InfoTableService::findInfoList(params));
    platform::TableView *table = list.tableView();
    table->reloadData();
    // Lets the events that the reload left behind run now, so that they do not weigh on the first
    // timed step.
    QCoreApplication::processEvents();
    if (list.tableDataList().size() != rowCount) {
        std::fprintf(stderr, "the list shows %d rows instead of %d\n", int(list.tableDataList().size()), rowCount);
        return {};
    }

    Frames frames;
    int placeholders = 0;
    QSet<QString> cellKinds;
    // Read after the reload, because the furthest offset depends on the rows the table holds.
    const double bottom = table->maximumContentOffset().y();
    // Offsets go 0, 2, 4 and so on up to bottom; when bottom is not a multiple of the step, the
    // last one stops less than a step short of it.
    for (double y = 0; y <= bottom; y += step) {
        frames.ms.append(timedStep(&window, [&] { table->setContentOffset(QPointF(0, y)); }));
        // The checks on the cells stand outside timedStep and cost no measured time. The count
        // adds up over the steps, so one placeholder visible for ten steps counts ten times.
        placeholders += placeholdersShown(table);
        for (platform::TableViewCell *cell : table->visibleCells())
            cellKinds.insert(cell->reuseIdentifier());
    }
    // Steps with missing pictures would paint something other than what is to be measured, so the
    // whole result is dropped.
    if (placeholders > 0) {
        std::fprintf(stderr, "cells showed the placeholder %d times: the pictures were not all loaded\n", placeholders);
        return {};
    }
    // Guards the claim of nine styles: if two list types shared a reuse identifier, or one never
    // came into view, the figures would stand for a different mix.
    if (cellKinds.size() != 9) {
        std::fprintf(stderr, "the rows were drawn by %d cell styles instead of nine\n", int(cellKinds.size()));
        return {};
    }
    return frames;
}

Frames scrollBareList()
{
    QWidget window;
    window.resize(platform::Screen::size());
    auto *list = new QListWidget(&window);
    list->setGeometry(0, int(listTop), platform::Screen::width(), platform::Screen::height() - int(listTop));
    // With per-pixel scrolling the bar's value is in pixels, so a step of 2 moves the list by 2;
    // per item it would jump two rows.
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setFont(platform::Font::systemFontOfSize(ListCell::titleFontSize));
    for (int row = 0; row < rowCount; ++row)
        list->addItem(titleFor(row));
    if (!exposed(&window))
        return {};
    Frames frames;
    QScrollBar *bar = list->verticalScrollBar();
    for (int y = 0; y <= bar->maximum(); y += int(step))
        frames.ms.append(timedStep(&window, [&] { bar->setValue(y); }));
    return frames;
}

void printRow(const char *name, const Frames &frames)
{
    std::printf("%-42s %9.2f %9.2f %9.2f\n", name, frames.worst(), frames.percentile(0.5), frames.percentile(0.95));
}

} // namespace

int main(int argc, char *argv[])
{
    // Has to be set before QApplication is constructed, which is when Qt chooses its platform
    // plugin. A value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir home;
    if (!home.isValid() || !platform::AppHome::setRoot(home.path()))
        return 1;

    QProcess portal;
    const std::optional<QString> started = BenchSupport::startSamplePortal(portal);
    if (!started)
        return 1;
    const QString base = *started;
    // The portal is needed only for this line. It is stopped before the scrolling, so a picture
    // that was not loaded here cannot arrive from it in the middle of a timed step.
    const bool ready = storeRows(base) && preloadPictures(base);
    portal.kill();
    portal.waitForFinished();
    if (!ready) {
        std::fprintf(stderr, "the rows could not be stored or the pictures not loaded\n");
        return 1;
    }

    const Frames list = scrollArticleList();
    const Frames bare = scrollBareList();
    // Either scroll failing ends the run, so the ratios below are not computed from the -1 that
    // empty frames return.
    if (list.ms.isEmpty() || bare.ms.isEmpty())
        return 1;

    std::printf("%d rows scrolled from top to bottom in %g-point steps, each step laid out and painted (ms)\n", rowCount, step);
    std::printf("%-42s %9s %9s %9s\n", "", "worst", "median", "p95");
    printRow(qPrintable(QStringLiteral("article list, nine styles (%1 steps)").arg(list.ms.size())), list);
    printRow(qPrintable(QStringLiteral("bare QListWidget (%1 steps)").arg(bare.ms.size())), bare);
    std::printf("%-42s %9.1f %9.1f %9.1f\n", "ratio article list / bare list", list.worst() / bare.worst(),
                list.percentile(0.5) / bare.percentile(0.5), list.percentile(0.95) / bare.percentile(0.95));
    // Only the worst and the median step decide; the 95th percentile is just printed. A missed
    // goal still exits with 0, as a non-zero code is kept for runs that could not be measured.
    const bool met = list.worst() <= 16 && list.percentile(0.5) <= 4;
    std::printf("article list: worst within 16 ms and median within 4 ms: %s\n", met ? "yes" : "no");
    return 0;
}
