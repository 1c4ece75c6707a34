/*
 * Reads the hotline settings afresh on each call and drops every character but 0 to 9, so that
 * "12-34 5" comes out as "12345".
 */
#include "lookups/ReportingHotline.h"

#include "platform/core/Settings.h"

#include <QRegularExpression>

namespace {
QString digitsOf(const QString &key, const QString &fallback)
{
    static const QRegularExpression notDigit(QStringLiteral("[^0-9]"));
    return platform::Settings::instance().value(key, fallback).remove(notDigit);
}
} // namespace

QString ReportingHotline::shown()
{
    return digitsOf(QStringLiteral("reporting-hotline"), defaultShown);
}

QString ReportingHotline::dialled()
{
    return digitsOf(QStringLiteral("reporting-hotline-dialled"), defaultDialled);
}
