#include "HarnessTest.h"

#include <QTest>

void HarnessTest::init()
{
    m_harness = std::make_unique<TestHarness>();
    QVERIFY(m_harness->isReady());
}

void HarnessTest::cleanup()
{
    m_harness.reset();
}
