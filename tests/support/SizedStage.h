#pragma once

#include "LayoutCheck.h"
#include "SideMenuStage.h"

#include "util/JdbcDataSource.h"

#include "platform/core/Screen.h"
#include "platform/net/ImageLoader.h"

#include <QDir>
#include <QSize>
#include <QString>
#include <QStringList>

// A device of the given size whose side-menu frame holds a plain screen, in a fresh test world
// whose portal serves its own sample data: the screens are pushed on the root navigation as a
// new user reaches them. Header-only, since the support library does not link the app's code.
struct SizedStage : SideMenuStage
{
    explicit SizedStage(const QSize &points)
        : SideMenuStage(points)
    {
        JdbcDataSource::resetForTests();
        platform::ImageLoader::shared().clearMemory();
    }

    ~SizedStage()
    {
        window.reset();
        JdbcDataSource::resetForTests();
    }

    // What the layout check finds in the window as it shows now, or row by row down the list,
    // named by the screen and size.
    QStringList findings(const QString &screen, platform::TableView *list = nullptr) const
    {
        const QSize size = platform::Screen::size();
        return LayoutCheck::findingsRowByRow(window.get(), QStringLiteral("%1 at %2×%3").arg(screen).arg(size.width()).arg(size.height()), list);
    }

    // The window as it shows now, kept among the journeys' pictures under the folder, the
    // file named by the size.
    void shoot(const QString &folder, const QString &name) const
    {
        const QString path = QStringLiteral(PORTAL_BUILD_DIR "/journeys/") + folder;
        const QSize size = platform::Screen::size();
        if (QDir().mkpath(path))
            window->grab().save(QStringLiteral("%1/%2-%3x%4.png").arg(path, name).arg(size.width()).arg(size.height()));
    }
};
