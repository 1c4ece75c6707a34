#pragma once

#include "ListScreenStage.h"

#include <QObject>

#include <memory>

// A test class whose every test function gets a fresh, ready list-screen stage. Qt Test finds
// init() and cleanup() through the meta-object, so a subclass inherits them; one that needs
// more set-up declares its own and calls these (init first, cleanup last).
class ListScreenTest : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<ListScreenStage> m_stage;

protected slots:
    void init();
    void cleanup();
};
