#pragma once

#include "platform/ui/Label.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// The lookup pages' filled texts ("帐户余额%@元", "%@月份缴纳%@元", "%@日"): the lead through its
// marker in one colour, the amount after it in another, and the closing unit in the first
// colour again. A value missing from a reply fills its "%@" as "".
class ColoredAmount
{
public:
    struct Look
    {
        QString marker; // the amount starts after the first marker; empty: at the start
        QString unit;   // the amount ends before the first unit after it
        QColor leadColor;
        QColor amountColor;
        QColor unitColor;
    };

    // The colour ranges of the text; none when it lacks the marker or the unit.
    static QList<platform::Label::ColorRange> changeTextColor(const QString &text, const Look &look);
    // The text between the marker and the unit, or nothing when either is missing.
    static std::optional<QString> amountOf(const QString &text, const QString &marker, const QString &unit);
    static void show(platform::Label *label, const QString &text, const Look &look);
};
