#pragma once

#include "HarnessTest.h"

#include "util/JdbcDataSource.h"

// A test class whose every test function gets a fresh harness and starts and ends with no
// database open, so that each opens (and sets up) its own file.
class DatabaseTest : public HarnessTest
{
    Q_OBJECT

protected slots:
    void init()
    {
        HarnessTest::init();
        JdbcDataSource::resetForTests();
    }

    void cleanup()
    {
        JdbcDataSource::resetForTests();
        HarnessTest::cleanup();
    }
};
