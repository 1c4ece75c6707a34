/*
 * Gives each test function a new stage and destroys it afterwards.
 */
#include "ListScreenTest.h"

#include <QTest>

void ListScreenTest::init()
{
    m_stage = std::make_unique<ListScreenStage>();
    QVERIFY(m_stage->ready());
}

void ListScreenTest::cleanup()
{
    m_stage.reset();
}
