#include "LaunchedAppTest.h"

void LaunchedAppTest::init()
{
    HarnessTest::init();
    m_client = std::make_unique<LaunchedApp>();
}

// The client goes first: it hands the shared application back before its app home goes.
void LaunchedAppTest::cleanup()
{
    m_client.reset();
    HarnessTest::cleanup();
}
