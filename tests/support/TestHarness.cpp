#include "TestHarness.h"

#include "platform/core/AppHome.h"
#include "platform/core/Application.h"
#include "platform/core/Device.h"
#include "platform/core/Screen.h"
#include "platform/core/Settings.h"
#include "platform/core/UserDefaults.h"

#include <QFile>

TestHarness::TestHarness()
    : m_portal(std::make_unique<SamplePortal>())
{
    platform::Settings &settings = platform::Settings::instance();
    settings.reset();
    platform::Screen::setSize(QSize(320, 568));
    if (!m_home.isValid() || !platform::AppHome::setRoot(m_home.path()) || m_portal->start() == 0)
        return;
    // The device's state lives in the app home; a new home is a new device.
    platform::Device::currentDevice().reset();
    platform::Application::sharedApplication().reset();
    platform::UserDefaults::resetStandardUserDefaults();
    const QString base = m_portal->baseUrl().toString();
    for (const char *key : {"portal-url", "lookup-url", "interaction-url"})
        settings.setCommandLineValue(QString::fromLatin1(key), base);
    m_ready = true;
}

TestHarness::~TestHarness()
{
    platform::Settings::instance().reset();
}

QString TestHarness::homePath() const
{
    return m_home.path();
}

QString TestHarness::portalUrl() const
{
    return m_portal->baseUrl().toString();
}

QString TestHarness::dataPath(const QString &relativePath)
{
    return QStringLiteral(PORTAL_TEST_DATA_DIR "/") + relativePath;
}

QByteArray TestHarness::dataFile(const QString &relativePath)
{
    QFile file(dataPath(relativePath));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
