/*
 * Holds one empty class that has no members.
 */
#pragma once

class Header
{
};
