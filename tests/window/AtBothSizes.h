#pragma once

#include "PhoneSizes.h"
#include "VirtualDisplay.h"
#include "WindowStage.h"

#include <QObject>
#include <QTest>

#include <memory>

// The footing of window cases that run at both of the phone's screen sizes: each case gets a
// fresh stage of its row's size, shown on the suite's server.
class AtBothSizes : public QObject
{
    Q_OBJECT

protected:
    QString sizeTag() const { return QStringLiteral("%1x%2").arg(m_stage->window->width()).arg(m_stage->window->height()); }

    std::unique_ptr<WindowStage> m_stage;

private slots:
    void initTestCase_data()
    {
        PhoneSizes::addSizeRows("screenSize");
    }

    void init()
    {
        QFETCH_GLOBAL(QSize, screenSize);
        m_stage = std::make_unique<WindowStage>(screenSize);
        QVERIFY2(m_stage->ready(), VirtualDisplay::failure().constData());
    }

    void cleanup() { m_stage.reset(); }
};
