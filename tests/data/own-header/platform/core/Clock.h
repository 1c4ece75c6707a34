/*
 * Declares an empty class, with no state or behaviour.
 */
#pragma once

class Clock
{
};
