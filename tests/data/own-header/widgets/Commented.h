/*
 * Declares an empty class and includes no headers itself.
 */
#pragma once

class Commented
{
};
