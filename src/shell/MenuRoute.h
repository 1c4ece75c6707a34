#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Which screen a menu item opens and the values it is given, in the order they are set. An
// initialiser's keywords come first, each with its argument ("initWithUrl", "PageSize").
struct MenuRoute
{
    struct Setter
    {
        enum class Kind { Text, Yes, ApplicationDelegate, TheMenu, TheItem, TheCatalogue, CatalogueBounds, SampleArticles };
        QString name;
        Kind kind = Kind::Text;
        QString text;

        // "setIsFrom:侧边栏推出", "setDelegate:<application delegate>", "setDelegate:<the menu>", for reading and comparing.
        QString describe() const;
    };

    QString screen;
    QList<Setter> setters;

    QStringList describeSetters() const;
};
