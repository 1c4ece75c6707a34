#include "personal/LoginDao.h"

#include "platform/core/Values.h"
#include "platform/sdk/ShareType.h"
#include "util/Console.h"

using platform::Values;

bool LoginDao::doInsert(const LoginEntity &entity)
{
    SqlTemplate sqlTemplate(QStringLiteral("THELOGIN"), SqlTemplate::InsertMode);
    sqlTemplate.addField(QStringLiteral("LOGINID"), entity.loginid);
    sqlTemplate.addField(QStringLiteral("PASSWORD"), entity.password);
    sqlTemplate.addField(QStringLiteral("TYPE"), entity.type);
    sqlTemplate.addField(QStringLiteral("NAME"), entity.name);
    sqlTemplate.addField(QStringLiteral("HEADURL"), entity.headurl);
    sqlTemplate.addField(QStringLiteral("PHONE"), entity.phone);
    sqlTemplate.addField(QStringLiteral("EMAIL"), entity.email);
    sqlTemplate.addField(QStringLiteral("EXTRAATTRS"), entity.extraattrs);

    // A second row beside an old one would make the readers disagree on who is signed in.
    const bool replaced = inTransaction([&] { return cleanTheLogin() && doExecute(sqlTemplate); });
    if (!replaced)
        Console::write(QStringLiteral("LoginDao doInsert exception:%1").arg(QStringLiteral("the login record was not stored")));
    return replaced;
}

QString LoginDao::getLoginID()
{
    return lastValue(QStringLiteral("SELECT loginid FROM THELOGIN WHERE 1=1 "));
}

QString LoginDao::getUserName()
{
    return lastValue(QStringLiteral("SELECT NAME FROM THELOGIN WHERE 1=1 "));
}

bool LoginDao::cleanTheLogin()
{
    return executeUpdate(QStringLiteral("DELETE FROM THELOGIN WHERE 1=1 "), QVariantList());
}

QList<LoginEntity> LoginDao::findOfUserInfo()
{
    const Rows rows = executeQuery(QStringLiteral("SELECT LOGINID,NAME,TYPE,HEADURL,PASSWORD,EXTRAATTRS,EMAIL,PHONE FROM THELOGIN "),
                                   QVariantList());
    QList<LoginEntity> records;
    for (const Row &row : rows) {
        LoginEntity record;
        record.loginid = Values::text(row.value(0));
        record.name = Values::text(row.value(1));
        record.type = Values::text(row.value(2));
        record.headurl = Values::text(row.value(3));
        record.password = Values::text(row.value(4));
        record.extraattrs = Values::text(row.value(5));
        record.email = Values::text(row.value(6));
        record.phone = Values::text(row.value(7));
        records.append(record);
    }
    return records;
}

std::optional<int> LoginDao::getLoginPlatform()
{
    const QString type = lastValue(QStringLiteral("SELECT TYPE FROM THELOGIN WHERE 1=1 ")).trimmed();
    if (type == QLatin1String("2"))
        return platform::ShareTypeQQSpace;
    if (type == QLatin1String("3"))
        return platform::ShareTypeSinaWeibo;
    if (type == QLatin1String("4"))
        return platform::ShareTypeTencentWeibo;
    return std::nullopt;
}

QString LoginDao::lastValue(const QString &sql)
{
    // Empty text, never nil: callers test it with the emptiness rule.
    const QString none = QStringLiteral("");
    const Rows rows = executeQuery(sql, QVariantList());
    return rows.isEmpty() ? none : Values::text(rows.last().value(0)).value_or(none);
}
