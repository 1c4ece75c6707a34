/*
 * Declares an empty class; including it needs nothing defined first.
 */
#pragma once

class Defined
{
};
