/*
 * A program that does nothing and exits with status 0.
 */
#include <QString>

int main()
{
    return 0;
}
