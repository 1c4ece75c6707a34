#include "ViewQuery.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

QString ViewQuery::textOf(const QWidget *view)
{
    if (const auto *label = qobject_cast<const QLabel *>(view))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(view))
        return button->text();
    if (const auto *field = qobject_cast<const QLineEdit *>(view))
        return field->text();
    if (const auto *edit = qobject_cast<const QTextEdit *>(view))
        return edit->toPlainText();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(view))
        return plain->toPlainText();
    const QVariant text = view->property("text");
    return text.canConvert<QString>() ? text.toString() : QString();
}

QWidget *ViewQuery::byText(QWidget *root, const QString &text)
{
    const QList<QWidget *> views = allOf<QWidget>(root);
    for (QWidget *view : views) {
        if (textOf(view) == text)
            return view;
    }
    return nullptr;
}

QWidget *ViewQuery::byTag(QWidget *root, int tag)
{
    const QList<QWidget *> views = allOf<QWidget>(root, false);
    for (QWidget *view : views) {
        const QVariant value = view->property("tag");
        if (value.isValid() && value.toInt() == tag)
            return view;
    }
    return nullptr;
}

QStringList ViewQuery::visibleTexts(QWidget *root)
{
    QStringList texts;
    const QList<QWidget *> views = allOf<QWidget>(root);
    for (QWidget *view : views) {
        const QString text = textOf(view);
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}
