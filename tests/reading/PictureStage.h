#pragma once

#include "SizedStage.h"
#include "Touch.h"
#include "ViewQuery.h"

#include "columns/TitleEntity.h"
#include "reading/PhotoEntity.h"

#include "platform/media/PhotoAlbum.h"
#include "platform/ui/AlertView.h"

#include <QDir>

// A device window whose side-menu frame holds a plain screen, in a fresh test world whose
// portal serves its own pictures and picture sets.
struct PictureStage : SizedStage
{
    explicit PictureStage(QSize points = usualSize)
        : SizedStage(points)
    {
    }

    // One of the portal's own pictures.
    QString picture(const QString &name) const { return harness.portalUrl() + QStringLiteral("/pictures/source/") + name; }

    // Captioned "说明 n" and "细节 n", from 1.
    static QList<PhotoEntity> photos(const QStringList &addresses)
    {
        QList<PhotoEntity> photos;
        for (const QString &address : addresses) {
            const QString number = QString::number(photos.size() + 1);
            photos.append({.strTitle = QStringLiteral("说明 ") + number, .strDetail = QStringLiteral("细节 ") + number, .strUrl = address});
        }
        return photos;
    }

    // A picture-set item of the portal's first column list.
    static TitleEntity pictureSet(const QString &id = QStringLiteral("101008"))
    {
        TitleEntity record;
        record.strInfoId = id;
        record.strInfoResourceId = QStringLiteral("101");
        record.strInfoTitle = QStringLiteral("山河图集");
        record.strInfoSubtext = QStringLiteral("一组示例图片");
        record.strInfoTime = QStringLiteral("1796977260000");
        record.strSource = QStringLiteral("山河资源部");
        record.infoType = QStringLiteral("4");
        record.listType = QStringLiteral("7");
        return record;
    }

    // The alert the window shows, once one has come; null if none came within 10 seconds.
    platform::AlertView *alert() const
    {
        platform::AlertView *shown = nullptr;
        Touch::waitFor([&] {
            shown = ViewQuery::first<platform::AlertView>(window.get(), false);
            return shown != nullptr;
        }, 10000);
        return shown;
    }

    static QStringList albumFiles() { return QDir(platform::PhotoAlbum::folderPath()).entryList(QDir::Files); }

    // The window as it shows now, kept among the journeys' pictures.
    void screenshot(const QString &fileName) const
    {
        const QString folder = QStringLiteral(PORTAL_BUILD_DIR "/journeys/reading");
        if (QDir().mkpath(folder))
            window->grab().save(folder + QLatin1Char('/') + fileName);
    }
};
