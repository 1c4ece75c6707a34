#pragma once

#include "SamplePortal.h"

#include <QTemporaryDir>

#include <memory>

// One test's world: its own app home in a temporary folder, fresh settings, and a sample
// portal on a free loopback port with every server address pointing at it.
class TestHarness
{
public:
    TestHarness();
    ~TestHarness();

    bool isReady() const { return m_ready; }
    QString homePath() const;
    SamplePortal &portal() { return *m_portal; }
    QString portalUrl() const;

    // A fixture under tests/data.
    static QString dataPath(const QString &relativePath);
    static QByteArray dataFile(const QString &relativePath);

private:
    QTemporaryDir m_home;
    std::unique_ptr<SamplePortal> m_portal;
    bool m_ready = false;
};
