#pragma once

#include <QString>

#include <functional>

// The writer of a comment as the personal centre knows them: the signed-in account's login id.
// Reading does not reach into the personal centre; the shell hands over where the id is read.
class CommentWriter
{
public:
    using LoginIdSource = std::function<QString()>;

    // "" when nobody is signed in, or before the shell has handed a source over.
    static QString loginId();
    static void setLoginIdSource(LoginIdSource source);
};
