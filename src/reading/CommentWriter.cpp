/*
 * Keeps one process-wide function that supplies the login id and asks it afresh on each loginId()
 * call.
 */
#include "reading/CommentWriter.h"

namespace {

CommentWriter::LoginIdSource &loginIdSource()
{
    static CommentWriter::LoginIdSource source;
    return source;
}

} // namespace

QString CommentWriter::loginId()
{
    // Calling an empty std::function would throw, hence the test first.
    return loginIdSource() ? loginIdSource()() : QString();
}

void CommentWriter::setLoginIdSource(LoginIdSource source)
{
    loginIdSource() = std::move(source);
}
