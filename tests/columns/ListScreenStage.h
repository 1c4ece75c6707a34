/*
 * Sets up the surroundings of a list-screen test: a 320 by 568 screen, a shown window with an
 * empty view, and portal routes for article lists and pictures. The article route reads flag and
 * items when a request arrives, so a test steers a load by changing them beforehand. cache()
 * writes rows straight into the table through TitleDao, while item() builds what a reply brings,
 * so together they fix the state before a load and the change it makes. The data source is reset
 * on the way in and on the way out.
 */
#pragma once

#include "TestHarness.h"

#include "columns/TitleDao.h"
#include "util/JdbcDataSource.h"

#include "platform/core/Screen.h"
#include "platform/ui/DeviceWindow.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/View.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

#include <functional>
#include <memory>

// A device window with a plain screen in it, in a fresh test world whose portal answers the
// article lists ("infolist.do") from the test and serves pictures under /pic/.
struct ListScreenStage
{
    using Items = std::function<QVariantList(const PostedRequest &request)>;

    // The members are built before this body runs, so the harness already exists when the data
    // source is reset and the routes are added.
    ListScreenStage()
    {
        platform::Screen::setSize(QSize(320, 568));
        JdbcDataSource::resetForTests();
        window = std::make_unique<platform::DeviceWindow>();
        view = new platform::View(QRectF(0, 0, 320, 568));
        view->setBackgroundColor(QColor(241, 241, 241));
        window->setRootView(view);
        window->show();
        // The route keeps the stage's address and looks at flag and items anew for each request.
        // While items is unset, the reply has one group with no rows.
        harness.portal().addRoute(QStringLiteral("/app/interfaces/infolist.do"), [this](const PostedRequest &request) {
            // Echoed back in the group, so the reply fits whichever column asked.
            const QString resourceId = request.field(QStringLiteral("resourceid"));
            const QVariantMap group{{"resourceid", resourceId},
                                    {"resname", QStringLiteral("要闻动态")},
                                    {"flag", flag},
                                    {"resourcetitle", items ? items(request) : QVariantList()}};
            return RouteReply::json(QVariantMap{{"resource", QVariantList{group}}});
        });
        harness.portal().addPrefixRoute(QStringLiteral("/pic/"), [](const PostedRequest &request) {
            return RouteReply::file(picture(request.path), "image/png");
        });
    }

    // Runs before the members are destroyed, so the harness and the window still exist during the
    // reset.
    ~ListScreenStage() { JdbcDataSource::resetForTests(); }

    // The window is waited for only once the harness reports ready.
    bool ready() const { return harness.isReady() && QTest::qWaitForWindowExposed(window.get()); }

    // The screen on top of a fresh side-menu frame, as the routers push it.
    platform::SideMenuController *push(platform::ViewController *screen)
    {
        auto *root = new platform::SideMenuController(new platform::ViewController);
        window->setRootViewController(root);
        root->pushViewController(screen, false);
        return root;
    }

    // picture() takes its tint from the last path segment, so the same name gives the same colours
    // within a run.
    QString pictureUrl(const QString &name) const { return harness.portalUrl() + QStringLiteral("/pic/source/") + name; }

    QList<PostedRequest> posted() { return harness.portal().posted(QStringLiteral("/app/interfaces/infolist.do")); }

    // A list item as the portal sends it.
    static QVariantMap item(const QString &id, int orderId, const QString &title, const QString &listType = {},
                            const QString &pictures = {}, const QString &infoType = QStringLiteral("1"))
    {
        // Each step of orderId makes the item 37 minutes older: 3 gives 111 minutes before now.
        // The qint64 cast keeps the product in range, since as an int it would overflow from
        // orderId 968 on.
        return {{"titleid", id},
                {"titletext", title},
                {"time", QString::number(QDateTime::currentMSecsSinceEpoch() - qint64(orderId) * 37 * 60 * 1000)},
                {"imageurl", pictures},
                {"topid", "0"},
                {"orderid", QString::number(orderId)},
                {"source", QStringLiteral("自然资源部")},
                {"titlesubtext", QStringLiteral("各地要结合实际认真贯彻落实。")},
                {"infotype", infoType},
                {"listtype", listType}};
    }

    // Rows already cached for the resource.
    static void cache(const QString &resourceId, int count, int firstOrderId = 1, const QString &infoType = QStringLiteral("1"))
    {
        TitleDao dao;
        for (int i = 0; i < count; ++i) {
            TitleEntity record;
            const int orderId = firstOrderId + i;
            // The id is the resource id followed by the order number padded to three digits:
            // resource 11 and order 5 give "11005".
            record.strInfoId = QStringLiteral("%1%2").arg(resourceId).arg(orderId, 3, 10, QLatin1Char('0'));
            record.strInfoResourceId = resourceId;
            record.strInfoTitle = QStringLiteral("缓存的新闻 %1").arg(orderId);
            record.strOrderId = QString::number(orderId);
            record.strTopId = QStringLiteral("0");
            // One minute older per order number, so higher orders are older rows.
            record.strInfoTime = QString::number(QDateTime::currentMSecsSinceEpoch() - qint64(orderId) * 60000);
            record.infoType = infoType;
            dao.doInsert(record);
        }
    }

    // A soft landscape: sky, hills and a sun, tinted by the file name so pictures differ.
    static QByteArray picture(const QString &path)
    {
        // The remainder is taken before the cast to int, so the hue stays within 0 to 359 and
        // cannot turn negative.
        const int hue = int(qHash(path.section('/', -1)) % 360);
        QImage image(240, 160, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, 160);
        sky.setColorAt(0, QColor::fromHsv(hue, 90, 235));
        // Wrapped at 360 because an HSV hue has to stay below it: hue 345 gives 15 here.
        sky.setColorAt(1, QColor::fromHsv((hue + 30) % 360, 40, 250));
        painter.fillRect(image.rect(), sky);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 236, 180));
        painter.drawEllipse(QPointF(180, 45), 18, 18);
        painter.setBrush(QColor::fromHsv((hue + 120) % 360, 120, 150));
        painter.drawEllipse(QRectF(-60, 100, 220, 140));
        painter.setBrush(QColor::fromHsv((hue + 140) % 360, 140, 120));
        painter.drawEllipse(QRectF(90, 110, 220, 120));
        // Painting has to be finished before the image is saved.
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return png;
    }

    // Declared first, so it is built before the window and destroyed after it.
    TestHarness harness;
    std::unique_ptr<platform::DeviceWindow> window;
    platform::View *view = nullptr;
    // Sent as the group's flag in article replies; a test changes it to make the next reply look
    // new.
    QString flag = QStringLiteral("f1");
    // Called with the request, so a test can answer a refresh and a more differently.
    Items items;
};
