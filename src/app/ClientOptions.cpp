#include "app/ClientOptions.h"

#include "platform/core/Settings.h"

#include <QCommandLineParser>

namespace {

// A switch has no value name; given on the command line it is on.
struct OptionSpec
{
    const char *name;
    const char *valueName;
    const char *description;
};

constexpr OptionSpec optionSpecs[] = {
    {"home", "DIR", "App home: Documents, Library/Caches and tmp (default: the user's data folder)."},
    {"portal-url", "URL", "Portal server base address (default: start the sample portal in-process)."},
    {"lookup-url", "URL", "Lookup server base address (default: the portal's)."},
    {"interaction-url", "URL", "Interaction server base address (default: the portal's)."},
    {"screen", "WxH", "Device screen in points (default: 320x568)."},
    {"system-version", "V", "Device system version (default: 8.0)."},
    {"screenshots", "DIR", "Write a PNG of the window each time the screen changes."},
    {"settings", "FILE", "Settings file of key=value lines (default: settings.ini in the app home)."},
    {"catalogue", nullptr, "Show the component catalogue instead of the home menu and its channel."},
    {"hotline", "NUMBER", "Number the home menu's hotline alert dials (default: 000-0000-0000)."},
    {"recorder-input", "FILE", "WAV file (16-bit PCM) the voice recorders hear, looped, when there is no microphone."},
    {"camera-photo", "FILE", "Picture the image picker's camera takes when there is no camera."},
    {"camera-movie", "FILE", "Video the image picker's camera records when there is no camera."},
};

} // namespace

ClientOptions::Outcome ClientOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "The mobile portal client in a device-sized window. Every option can also be set in the "
        "settings file or as PORTAL_<NAME> in the environment (PORTAL_PORTAL_URL)."));
    const QCommandLineOption help = parser.addHelpOption();
    for (const OptionSpec &spec : optionSpecs)
        parser.addOption({QString::fromLatin1(spec.name), QString::fromUtf8(spec.description),
                          spec.valueName ? QString::fromLatin1(spec.valueName) : QString()});
    m_helpText = parser.helpText();
    if (!parser.parse(arguments)) {
        m_errorText = parser.errorText();
        return Outcome::Error;
    }
    if (parser.isSet(help))
        return Outcome::ShowHelp;
    if (!parser.positionalArguments().isEmpty()) {
        m_errorText = QStringLiteral("Unexpected argument: ") + parser.positionalArguments().first();
        return Outcome::Error;
    }
    for (const OptionSpec &spec : optionSpecs) {
        const QString name = QString::fromLatin1(spec.name);
        if (parser.isSet(name))
            platform::Settings::instance().setCommandLineValue(name, spec.valueName ? parser.value(name) : QStringLiteral("1"));
    }
    return Outcome::Run;
}

bool ClientOptions::isOn(const QString &value)
{
    const QString switchValue = value.trimmed().toLower();
    return switchValue == QLatin1String("1") || switchValue == QLatin1String("true") || switchValue == QLatin1String("yes")
        || switchValue == QLatin1String("on");
}
