#pragma once

#include "columns/TitleEntity.h"
#include "util/BaseDAO.h"
#include "util/SqlTemplate.h"

#include <QList>
#include <QString>

// The twenty list-item columns that TITLE shares with the other tables of list items (MESSAGE):
// one record written as a row, and rows read back as records. Values are always bound.
class TitleRows
{
public:
    // "SELECT" and the twenty columns in the order records() reads them.
    static QString selectColumns();
    // Every column but the read mark.
    static SqlTemplate insertOf(const QString &table, const TitleEntity &entity);
    // Every non-blank field but the sub-title, the read mark included, into the row of the
    // record's id.
    static SqlTemplate updateOf(const QString &table, const TitleEntity &entity);
    // Rows selected with selectColumns(), optionally followed by downurl and originalurl.
    static QList<TitleEntity> records(const BaseDAO::Rows &rows);
};
