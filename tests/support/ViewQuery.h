#pragma once

#include <QList>
#include <QString>
#include <QWidget>

// Finding views the way a person sees them: by class, by the text they show, by tag.
class ViewQuery
{
public:
    template<typename T>
    static QList<T *> allOf(QWidget *root, bool visibleOnly = true)
    {
        QList<T *> found;
        const QList<T *> candidates = root->findChildren<T *>();
        for (T *candidate : candidates) {
            if (!visibleOnly || candidate->isVisibleTo(root))
                found.append(candidate);
        }
        return found;
    }

    template<typename T>
    static T *first(QWidget *root, bool visibleOnly = true)
    {
        const QList<T *> found = allOf<T>(root, visibleOnly);
        return found.isEmpty() ? nullptr : found.first();
    }

    // The first visible view whose text (label, button, text field) equals the text.
    static QWidget *byText(QWidget *root, const QString &text);
    // The first view carrying the tag (the "tag" property that views set).
    static QWidget *byTag(QWidget *root, int tag);
    // The texts that visible views show, in tree order.
    static QStringList visibleTexts(QWidget *root);
    static QString textOf(const QWidget *view);
};
