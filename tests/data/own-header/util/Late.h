/*
 * Declares an empty class that needs no other header.
 */
#pragma once

class Late
{
};
