/*
 * Declares an empty class that keeps no data itself.
 */
#pragma once

class Store
{
};
