/*
 * Declares an empty class; its source file defines nothing.
 */
#pragma once

class Blank
{
};
