#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

namespace platform {
class Label;
class View;
} // namespace platform

// What the rows of a weather page share: white one-line labels on a translucent dark panel,
// and a grey line under each panel's title.
class WeatherRowLook
{
public:
    static platform::View *darkPanel(QWidget *parent);
    // A clear label in the system font of that size.
    static platform::Label *label(QWidget *parent, double fontSize, const QColor &color = Qt::white,
                                  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    // Made once on the title; placeTitleLine() puts it along the title's bottom edge.
    static void addTitleLine(platform::Label *title);
    static void placeTitleLine(platform::Label *title);
    // "" for a blank value (absent, or only white space), else the value in the format.
    static QString unlessBlank(const std::optional<QString> &value, const QString &format = QStringLiteral("%1"));

    static QColor darkPanelColor() { return QColor(20, 20, 20, 128); }
};
