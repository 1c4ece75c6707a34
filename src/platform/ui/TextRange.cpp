#include "platform/ui/TextRange.h"

namespace platform {

TextRange TextRange::changed(const QString &before, const QString &after, QString *replacement)
{
    int prefix = 0;
    const int shorter = int(qMin(before.size(), after.size()));
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < shorter - prefix && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    if (replacement)
        *replacement = after.mid(prefix, after.size() - prefix - suffix);
    return {prefix, int(before.size()) - prefix - suffix};
}

} // namespace platform
