#include "util/SqlTemplate.h"

#include "platform/core/Values.h"
#include "util/StringUtil.h"

SqlTemplate::SqlTemplate(const QString &tableName, int mode)
    : m_tableName(tableName)
    , m_mode(mode)
{
}

void SqlTemplate::addField(const QString &field, const QVariant &value)
{
    if (StringUtil::isEmpty(field, true) || StringUtil::isEmpty(m_tableName, true))
        return;
    if (m_mode == UpdateMode) {
        m_fields.append(field + QStringLiteral("=?"));
    } else if (m_mode == InsertMode) {
        m_fields.append(field);
        m_flags.append(QStringLiteral("?"));
    }
    m_values.append(value.isValid() ? value : platform::Values::nullMarker());
}

void SqlTemplate::addField(const QString &field, const QString &value)
{
    addField(field, QVariant(value));
}

void SqlTemplate::addField(const QString &field, const std::optional<QString> &value)
{
    addField(field, platform::Values::orNil(value));
}

void SqlTemplate::addWhere(const QString &where, const QVariantList &whereValues)
{
    m_where = where;
    m_whereValues = whereValues;
}

QString SqlTemplate::sql() const
{
    const QString joinedFields = m_fields.join(QLatin1Char(','));
    if (m_mode == InsertMode)
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(m_tableName, joinedFields, m_flags.join(QLatin1Char(',')));
    if (m_mode == UpdateMode) {
        QString text = QStringLiteral("UPDATE %1 SET %2").arg(m_tableName, joinedFields);
        if (!StringUtil::isEmpty(m_where, true))
            text += QStringLiteral(" WHERE ") + m_where;
        return text;
    }
    return QString();
}

QVariantList SqlTemplate::values() const
{
    if (m_mode == UpdateMode && !StringUtil::isEmpty(m_where, true))
        return m_values + m_whereValues;
    return m_values;
}

QString SqlTemplate::idListPlaceholders(const QString &commaSeparatedIds, QVariantList &values)
{
    QStringList marks;
    for (const QString &piece : commaSeparatedIds.split(QLatin1Char(','))) {
        const QString id = piece.trimmed();
        if (id.isEmpty())
            continue;
        marks.append(QStringLiteral("?"));
        values.append(id);
    }
    return marks.join(QLatin1Char(','));
}
