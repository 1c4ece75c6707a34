#pragma once

#include "TestHarness.h"

#include <QObject>

#include <memory>

// A test class whose every test function gets a fresh, ready TestHarness. Qt Test finds
// init() and cleanup() through the meta-object, so a subclass inherits them; one that needs
// more set-up declares its own and calls these first.
class HarnessTest : public QObject
{
    Q_OBJECT

protected:
    std::unique_ptr<TestHarness> m_harness;

protected slots:
    void init();
    void cleanup();
};
