/*
 * Declares a class without members, included by the source beside it.
 */
#pragma once

class Beside
{
};
