#pragma once

#include "Touch.h"
#include "ViewQuery.h"
#include "ViewStage.h"

#include "columns/ScreenMakers.h"
#include "columns/TitleDao.h"
#include "util/FlagDao.h"
#include "util/JdbcDataSource.h"
#include "widgets/TopView.h"

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SideMenuController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"

#include <QDir>
#include <QImage>
#include <QJsonDocument>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>

#include <functional>
#include <optional>

// A device window with a plain screen in it, in a fresh test world whose portal answers the
// article lists ("infolist.do") from the test and serves pictures under /pic/. Its makers hold
// only the columns' own screens until a test hands more in.
struct ListScreenStage : ViewStage
{
    using Items = std::function<QVariantList(const PostedRequest &request)>;

    ListScreenStage()
    {
        JdbcDataSource::resetForTests();
        harness.portal().addRoute(QStringLiteral("/app/interfaces/infolist.do"), [this](const PostedRequest &request) {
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

    // The window and the engine's renderers go while the list route's answers (items, flag)
    // are still here: the portal answers a request as late as its own end.
    ~ListScreenStage()
    {
        closeWindow();
        JdbcDataSource::resetForTests();
    }

    platform::SideMenuController *push(platform::ViewController *screen) { return pushOnNewFrame(screen); }

    QString pictureUrl(const QString &name) const { return harness.portalUrl() + QStringLiteral("/pic/source/") + name; }

    QList<PostedRequest> posted() { return harness.portal().posted(QStringLiteral("/app/interfaces/infolist.do")); }

    // The window as it shows now, kept among the journeys' pictures; a null image when it
    // could not be saved.
    QImage screenshot(const QString &fileName) const
    {
        const QString folder = QStringLiteral(PORTAL_BUILD_DIR "/journeys/columns");
        const QImage shot = window->grab().toImage();
        return QDir().mkpath(folder) && shot.save(folder + QLatin1Char('/') + fileName) ? shot : QImage();
    }

    // Waits until none of the pictures, asked for again on every look, shows the placeholder.
    static bool waitForPictures(const std::function<QList<platform::ImageView *>()> &pictures)
    {
        const QImage placeholder = platform::Image::named(QStringLiteral("infoDefalt.png")).toImage();
        return Touch::waitFor([&] {
            for (platform::ImageView *picture : pictures()) {
                if (picture->image().toImage() == placeholder)
                    return false;
            }
            return true;
        }, 8000);
    }

    static bool waitForPictures(platform::TableView *table)
    {
        return waitForPictures([table] {
            QList<platform::ImageView *> pictures;
            for (platform::TableViewCell *cell : table->visibleCells())
                pictures += cell->findChildren<platform::ImageView *>();
            return pictures;
        });
    }

    static bool waitForPictures(QWidget *root)
    {
        return waitForPictures([root] { return ViewQuery::allOf<platform::ImageView>(root); });
    }

    // One text of each row, in order; blank where a row has none.
    template<typename Row, typename Field>
    static QStringList texts(const QList<Row> &rows, Field field)
    {
        QStringList result;
        for (const Row &row : rows)
            result.append(std::invoke(field, row).value_or(QString()));
        return result;
    }

    // The top bar a list screen's opener calls for: its title and left picture, no right button,
    // and the extra button for the home menu only.
    static void checkTopBar(TopView *bar, const QString &title, const QString &leftImage, bool hasExtra)
    {
        QCOMPARE(bar->titleLabel()->text(), title);
        QCOMPARE(bar->leftButton()->imageForState(platform::Button::State::Normal).toImage(),
                 platform::Image::named(leftImage).toImage());
        QVERIFY(!bar->rightButton());
        QCOMPARE(bar->extraButton() != nullptr, hasExtra);
    }

    // A tap on the extra button, if any, reaches only an answering opener's user menu; one on the
    // left button then asks the opener for `leftTap` or, with "pop", takes the screen off.
    static void tapTopBar(TopView *bar, QStringList &calls, bool answers, const QString &leftTap,
                          platform::NavigationController *navigation)
    {
        if (bar->extraButton()) {
            Touch::tap(bar->extraButton());
            QCOMPARE(calls, answers ? QStringList{"user menu"} : QStringList{});
            calls.clear();
        }
        Touch::tap(bar->leftButton());
        if (leftTap == QLatin1String("pop"))
            QTRY_COMPARE(navigation->viewControllers().size(), 1);
        else
            QCOMPARE(calls, QStringList{leftTap});
    }

    // A list item as the portal sends it.
    static QVariantMap item(const QString &id, int orderId, const QString &title, const QString &listType = {},
                            const QString &pictures = {}, const QString &infoType = QStringLiteral("1"))
    {
        return {{"titleid", id},
                {"titletext", title},
                {"time", QString::number(QDateTime::currentMSecsSinceEpoch() - qint64(orderId) * 37 * 60 * 1000)},
                {"imageurl", pictures},
                {"topid", "0"},
                {"orderid", QString::number(orderId)},
                {"source", QStringLiteral("山河资源部")},
                {"titlesubtext", QStringLiteral("各地要结合实际认真贯彻落实。")},
                {"infotype", infoType},
                {"listtype", listType}};
    }

    // The stamp a list's cached rows were stored under, set or replaced.
    static void stamp(const QString &resourceId, const QString &flag)
    {
        FlagDao flags;
        const FlagEntity entity = FlagEntity::of(FlagKind::ArticleList, resourceId, flag);
        QVERIFY(flags.checkSame(entity) ? flags.doInsert(entity) : flags.doUpdate(entity));
    }

    // Rows already cached for the resource, under the stage's first stamp unless the list has one:
    // a merge stores rows and stamp together.
    static void cache(const QString &resourceId, int count, int firstOrderId = 1, const QString &infoType = QStringLiteral("1"))
    {
        if (count > 0 && FlagDao().checkSame(FlagEntity::of(FlagKind::ArticleList, resourceId, std::nullopt)))
            stamp(resourceId, firstFlag);
        TitleDao dao;
        for (int i = 0; i < count; ++i) {
            TitleEntity record;
            const int orderId = firstOrderId + i;
            record.strInfoId = QStringLiteral("%1%2").arg(resourceId).arg(orderId, 3, 10, QLatin1Char('0'));
            record.strInfoResourceId = resourceId;
            record.strInfoTitle = QStringLiteral("缓存的新闻 %1").arg(orderId);
            record.strOrderId = QString::number(orderId);
            record.strTopId = QStringLiteral("0");
            record.strInfoTime = QString::number(QDateTime::currentMSecsSinceEpoch() - qint64(orderId) * 60000);
            record.infoType = infoType;
            QVERIFY(dao.doInsert(record));
        }
    }

    // A soft landscape: sky, hills and a sun, tinted by the file name so pictures differ.
    static QByteArray picture(const QString &path)
    {
        const int hue = int(qHash(path.section('/', -1)) % 360);
        QImage image(240, 160, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient sky(0, 0, 0, 160);
        sky.setColorAt(0, QColor::fromHsv(hue, 90, 235));
        sky.setColorAt(1, QColor::fromHsv((hue + 30) % 360, 40, 250));
        painter.fillRect(image.rect(), sky);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(255, 236, 180));
        painter.drawEllipse(QPointF(180, 45), 18, 18);
        painter.setBrush(QColor::fromHsv((hue + 120) % 360, 120, 150));
        painter.drawEllipse(QRectF(-60, 100, 220, 140));
        painter.setBrush(QColor::fromHsv((hue + 140) % 360, 140, 120));
        painter.drawEllipse(QRectF(90, 110, 220, 120));
        painter.end();
        return RouteReply::png(image).body;
    }

    ScreenMakers makers;
    static inline const QString firstFlag = QStringLiteral("f1");
    QString flag = firstFlag;
    Items items;
};
