#include "shell/MenuRoute.h"

QString MenuRoute::Setter::describe() const
{
    switch (kind) {
    case Kind::Yes:
        return name + QStringLiteral(":YES");
    case Kind::ApplicationDelegate:
        return name + QStringLiteral(":<application delegate>");
    case Kind::TheMenu:
        return name + QStringLiteral(":<the menu>");
    case Kind::TheItem:
        return name + QStringLiteral(":<the item>");
    case Kind::TheCatalogue:
        return name + QStringLiteral(":<the catalogue>");
    case Kind::CatalogueBounds:
        return name + QStringLiteral(":<the catalogue's bounds>");
    case Kind::SampleArticles:
        return name + QStringLiteral(":<the sample article>");
    case Kind::Text:
        break;
    }
    return name + QLatin1Char(':') + text;
}

QStringList MenuRoute::describeSetters() const
{
    QStringList described;
    for (const Setter &setter : setters)
        described.append(setter.describe());
    return described;
}
