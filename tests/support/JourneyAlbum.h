#pragma once

#include "Touch.h"

#include <QDir>
#include <QList>
#include <QString>
#include <QWidget>

// The pictures of one journey, one numbered PNG a step, under build/journeys/<journey>/, so that
// anyone can look at what the test saw.
class JourneyAlbum
{
public:
    explicit JourneyAlbum(const QString &journey)
        : m_folder(QStringLiteral(PORTAL_BUILD_DIR) + QStringLiteral("/journeys/") + journey)
    {
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder);
    }

    bool shoot(QWidget *window, const QString &step)
    {
        ++m_count;
        const QString name = QStringLiteral("%1-%2.png").arg(m_count, 2, 10, QLatin1Char('0')).arg(step);
        return window->grab().save(m_folder + QLatin1Char('/') + name);
    }

    // Shoots once the window is still, so the picture shows where its animations end however
    // slowly the machine runs them; false when they never come to rest.
    bool shootWhenStill(QWidget *window, const QString &step) { return Touch::waitUntilStill(window) && shoot(window, step); }

    QString folder() const { return m_folder; }

private:
    QString m_folder;
    int m_count = 0;
};
