#pragma once

#include "DatabaseTest.h"
#include "LdxxStage.h"

#include <QTest>

#include <memory>

// A test class whose every test function opens the letters' screens on a fresh stage, in a
// fresh harness with no database open.
class LettersScreenTest : public DatabaseTest
{
    Q_OBJECT

protected:
    std::unique_ptr<LdxxStage> m_stage;

protected slots:
    void init()
    {
        DatabaseTest::init();
        m_stage = std::make_unique<LdxxStage>(*m_harness);
        QVERIFY(m_stage->ready());
    }

    void cleanup()
    {
        m_stage.reset();
        DatabaseTest::cleanup();
    }
};
