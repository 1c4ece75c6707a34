#pragma once

#include "HarnessTest.h"
#include "LaunchedApp.h"

#include <memory>

// A test class whose every test function gets a fresh test world and, in it, a client not yet
// launched, so that a test can change settings or the portal before it launches. A subclass
// that needs more set-up declares its own init() and calls this one.
class LaunchedAppTest : public HarnessTest
{
    Q_OBJECT

protected:
    std::unique_ptr<LaunchedApp> m_client;

protected slots:
    void init();
    void cleanup();
};
