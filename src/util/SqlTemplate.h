#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <optional>

// Builds the text and the bound values of one INSERT (mode 0) or UPDATE (mode 1): a DAO adds
// its columns with addField() and hands the template to BaseDAO::doExecute(). Values never go
// into the text: an UPDATE's condition carries its own bound values.
class SqlTemplate
{
public:
    static constexpr int InsertMode = 0;
    static constexpr int UpdateMode = 1;

    SqlTemplate(const QString &tableName, int mode);

    // An empty or blank column name adds nothing. A nil value binds NULL (the null marker).
    void addField(const QString &field, const QVariant &value);
    void addField(const QString &field, const QString &value);
    void addField(const QString &field, const std::optional<QString> &value);
    // The UPDATE condition, replacing any earlier one; its "?" bind values, after the columns'.
    void addWhere(const QString &where, const QVariantList &whereValues = {});

    QString sql() const;
    // The columns' values in call order, then the condition's.
    QVariantList values() const;

    // "?,?,?" for the ids of a comma-separated list (blank pieces skipped), appending each id,
    // trimmed, to values: for the "in ( … )" lists of resource ids.
    static QString idListPlaceholders(const QString &commaSeparatedIds, QVariantList &values);

private:
    QString m_tableName;
    int m_mode;
    QStringList m_fields;
    QVariantList m_values;
    QStringList m_flags;
    QString m_where;
    QVariantList m_whereValues;
};
