#pragma once

#include <QString>
#include <QStringList>

// The command line of portal-client. Every option may also come from the settings file or
// from PORTAL_<NAME>; the command line wins.
class ClientOptions
{
public:
    enum class Outcome { Run, ShowHelp, Error };

    // Parses the arguments into the command-line layer of the settings.
    Outcome parse(const QStringList &arguments);
    QString helpText() const { return m_helpText; }
    QString errorText() const { return m_errorText; }
    // Whether a switch's setting ("catalogue") turns it on: "1", "true", "yes" or "on".
    static bool isOn(const QString &value);

private:
    QString m_helpText;
    QString m_errorText;
};
