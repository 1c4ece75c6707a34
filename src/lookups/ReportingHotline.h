#pragma once

#include <QString>

// The ministry's reporting hotline: the number as the page shows it and as it is dialled with
// its area prefix, the settings "reporting-hotline" and "reporting-hotline-dialled", digits only.
// The defaults are made up: no telephone network routes them.
class ReportingHotline
{
public:
    static inline const QString defaultShown = QStringLiteral("00000000");
    static inline const QString defaultDialled = QStringLiteral("00000000000");

    static QString shown();
    static QString dialled();
};
