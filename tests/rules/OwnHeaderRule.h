#pragma once

#include "SourceTree.h"

#include <QList>
#include <QString>

// Every source with a header of its name includes that header before anything else, by its path
// from the root as every include of the tree is written. Compiled without the fast build's
// headers set and unity batches, the source then compiles the header on its own, so the header
// check need only compile the headers that have no source.
class OwnHeaderRule
{
public:
    // Every source under the root that breaks the rule, at its first directive: the path its
    // first include names, the directive that comes before it, or line 0 and "no include".
    static QList<SourceFinding> breaches(const QString &root);
};
