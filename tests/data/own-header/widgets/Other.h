/*
 * Declares an empty class, complete without any further include.
 */
#pragma once

class Other
{
};
